// The point tolerance of the triangle search and the exchange of two reals.
#pragma once

#include <cmath>
#include <utility>

// Two points are one when both coordinates differ by at most this much (bound included).
inline constexpr double kPointTolerance = 1e-8;

inline bool SamePoint(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= kPointTolerance && std::fabs(y1 - y2) <= kPointTolerance;
}

inline void SwapReal(double& a, double& b) { std::swap(a, b); }
