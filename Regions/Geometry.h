// Exact predicates on points of the fill.
#pragma once

#include <cmath>

#include "MyFunc/Orientation.h"
#include "MyFunc/Tolerance.h"
#include "Regions/RegionTypes.h"

namespace geometry_detail {

// Whether a - b was computed without rounding (Knuth's two-sum error is zero).
inline bool ExactDifference(double a, double b, double difference) {
  const double bPart = difference - a;
  const double aPart = difference - bPart;
  return (a - aPart) + (-b - bPart) == 0.0;
}

// Whether a * b was computed without rounding: the product of the upper halves and the
// remainder (Dekker's split) adds up to it with nothing left over.
inline bool ExactProduct(double a, double b, double product) {
  const auto split = [](double v, double& high, double& low) {
    const double c = 134217729.0 * v;  // 2^27 + 1
    high = c - (c - v);
    low = v - high;
  };
  double aHigh, aLow, bHigh, bLow;
  split(a, aHigh, aLow);
  split(b, bHigh, bLow);
  const double error = ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow;
  return error == 0.0 && std::fabs(a) < 1e150 && std::fabs(b) < 1e150 && (product == 0.0 || std::fabs(product) > 1e-290);
}

}  // namespace geometry_detail

// The exact orientation. When the differences and products happen to be exact (integer and
// other short coordinates, as drawings mostly have), their comparison decides at once; this
// matters because points on one line, which the fill meets all the time, are exactly the case
// the general predicate must settle by its slow exact path.
inline int Orient(RegionPoint a, RegionPoint b, RegionPoint c) {
  using namespace geometry_detail;
  const double ux = b.X - a.X, uy = b.Y - a.Y, vx = c.X - a.X, vy = c.Y - a.Y;
  if (ExactDifference(b.X, a.X, ux) && ExactDifference(b.Y, a.Y, uy) && ExactDifference(c.X, a.X, vx) &&
      ExactDifference(c.Y, a.Y, vy)) {
    const double left = ux * vy, right = uy * vx;
    if (ExactProduct(ux, vy, left) && ExactProduct(uy, vx, right)) return (left > right) - (left < right);
  }
  return OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

inline bool SameCoordinates(RegionPoint a, RegionPoint b) { return a.X == b.X && a.Y == b.Y; }

inline bool LexLess(RegionPoint a, RegionPoint b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); }

// Both segments (each given from its lower to its upper end) straddle one horizontal line just
// above the lower ends and do not cross each other. True when s meets that line right of t.
inline bool MeetsRightOf(RegionPoint sLow, RegionPoint sHigh, RegionPoint tLow, RegionPoint tHigh) {
  const int o1 = Orient(tLow, tHigh, sLow), o2 = Orient(tLow, tHigh, sHigh);
  if (o1 <= 0 && o2 <= 0 && (o1 != 0 || o2 != 0)) return true;
  if (o1 >= 0 && o2 >= 0) return false;
  // s has ends on both sides of t's line, so t lies on one side of s's line.
  const int p1 = Orient(sLow, sHigh, tLow), p2 = Orient(sLow, sHigh, tHigh);
  return p1 >= 0 && p2 >= 0;
}

// True when the segment a-b comes within the point tolerance of p on both axes at once, that
// is when it meets the square of half-width kPointTolerance around p.
inline bool PassesNear(RegionPoint p, RegionPoint a, RegionPoint b) {
  const double x0 = p.X - kPointTolerance, x1 = p.X + kPointTolerance;
  const double y0 = p.Y - kPointTolerance, y1 = p.Y + kPointTolerance;
  if ((a.X < x0 && b.X < x0) || (a.X > x1 && b.X > x1)) return false;
  if ((a.Y < y0 && b.Y < y0) || (a.Y > y1 && b.Y > y1)) return false;
  const int s0 = Orient(a, b, RegionPoint{x0, y0}), s1 = Orient(a, b, RegionPoint{x1, y0});
  const int s2 = Orient(a, b, RegionPoint{x1, y1}), s3 = Orient(a, b, RegionPoint{x0, y1});
  return !((s0 > 0 && s1 > 0 && s2 > 0 && s3 > 0) || (s0 < 0 && s1 < 0 && s2 < 0 && s3 < 0));
}
