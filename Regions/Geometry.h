// Exact predicates on points of the fill.
#pragma once

#include <cmath>

#include "MyFunc/Orientation.h"
#include "MyFunc/Tolerance.h"
#include "Regions/RegionTypes.h"

// The rounded determinant where its sign is certain (the error bound of two rounded
// differences, two products and a subtraction, as in the exact function), which is almost
// always; the exact function only for the rest. The loops that ask millions of these then do
// not pay a call each.
inline int Orient(RegionPoint a, RegionPoint b, RegionPoint c) {
  const double left = (b.X - a.X) * (c.Y - a.Y), right = (b.Y - a.Y) * (c.X - a.X);
  const double determinant = left - right, magnitude = std::fabs(left) + std::fabs(right);
  constexpr double kBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
  if (magnitude >= 0x1p-900 && magnitude < 1e300 && std::fabs(determinant) > kBound * magnitude) {
    return determinant > 0 ? 1 : -1;
  }
  return OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

inline bool SameCoordinates(RegionPoint a, RegionPoint b) {
  return a.X == b.X && a.Y == b.Y;
}

inline bool LexLess(RegionPoint a, RegionPoint b) {
  return a.X < b.X || (a.X == b.X && a.Y < b.Y);
}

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
