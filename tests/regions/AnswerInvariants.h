// What every answer of the region fill must satisfy, checked with the tests' own exact
// orientation: each triangle counter-clockwise with non-zero area, no two overlapping.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "ExactOrientation.h"
#include "Regions/RegionTypes.h"

namespace regions_test {

// The rounded determinant when its sign is certain (a bound four times the usual one), else
// the exact expansion.
inline int Orientation(const RegionPoint& a, const RegionPoint& b, const RegionPoint& c) {
  const double left = (b.X - a.X) * (c.Y - a.Y), right = (b.Y - a.Y) * (c.X - a.X);
  const double determinant = left - right, magnitude = std::fabs(left) + std::fabs(right);
  if (magnitude > 1e-280 && magnitude < 1e280 && std::fabs(determinant) > 0x1p-50 * magnitude) {
    return determinant > 0 ? 1 : -1;
  }
  return exact::OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

// Two counter-clockwise triangles have disjoint interiors exactly when one edge of either has
// the whole other triangle on its outer side (closed).
inline bool InteriorsMeet(const RegionTriangle& s, const RegionTriangle& t) {
  const auto separates = [](const RegionTriangle& edgeOwner, const RegionTriangle& other) {
    for (int e = 0; e < 3; ++e) {
      const RegionPoint& a = edgeOwner.Vertices[static_cast<std::size_t>(e)];
      const RegionPoint& b = edgeOwner.Vertices[static_cast<std::size_t>((e + 1) % 3)];
      bool allOutside = true;
      for (const RegionPoint& p : other.Vertices) allOutside = allOutside && Orientation(a, b, p) <= 0;
      if (allOutside) return true;
    }
    return false;
  };
  return !separates(s, t) && !separates(t, s);
}

inline double Area(const RegionTriangle& t) {
  const auto& v = t.Vertices;
  return 0.5 * ((v[1].X - v[0].X) * (v[2].Y - v[0].Y) - (v[1].Y - v[0].Y) * (v[2].X - v[0].X));
}

inline double TotalArea(const RegionAnswer& answer) {
  double sum = 0;
  for (const RegionTriangle& t : answer.Triangles) sum += Area(t);
  return sum;
}

inline void ExpectValidTriangles(const RegionAnswer& answer) {
  for (std::size_t i = 0; i < answer.Triangles.size(); ++i) {
    const auto& v = answer.Triangles[i].Vertices;
    EXPECT_GT(Orientation(v[0], v[1], v[2]), 0) << "triangle " << i << " is not counter-clockwise";
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(InteriorsMeet(answer.Triangles[i], answer.Triangles[j])) << "triangles " << j << " and " << i << " overlap";
    }
  }
}

// Whether p lies in the closed triangle.
inline bool Covers(const RegionTriangle& t, const RegionPoint& p) {
  const auto& v = t.Vertices;
  return Orientation(v[0], v[1], p) >= 0 && Orientation(v[1], v[2], p) >= 0 && Orientation(v[2], v[0], p) >= 0;
}

}  // namespace regions_test
