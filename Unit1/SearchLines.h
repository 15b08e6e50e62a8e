// What the triangle search reads of a line: whether it takes part, and its endpoints in the
// common unit of all layer groups.
#pragma once

#include <array>
#include <cmath>

#include "JwwGaibu/DrawingState.h"

// Lines after "z1" or "z3" take no part in the search.
inline bool IsUsableLine(const LineRec& line) { return (line.Attr.ZFlags & (1 | 4)) == 0; }

// A layer group's scale as a divisor. A scale of 0, one that is not a finite number, or one so
// small that its reciprocal overflows would turn every coordinate of the group into an infinity
// or a NaN, so that none of its lines could meet; such a group is treated as unscaled.
inline double UsableScale(double scale) {
  return (scale == 0.0 || !std::isfinite(scale) || !std::isfinite(1.0 / scale)) ? 1.0 : scale;
}

inline double GroupScaleOf(const std::array<double, kLayerGroupCount>& groupScale, std::int32_t group) {
  if (group < 0 || group >= kLayerGroupCount) return 1.0;
  return UsableScale(groupScale[static_cast<std::size_t>(group)]);
}

struct ScaledLine {
  double X1, Y1, X2, Y2;
};

// The line's endpoints times the reciprocal of its group's scale (1 when "bz" was given).
// The reciprocal is formed first and each coordinate multiplied by it, so every search
// compares exactly the same rounded values.
inline ScaledLine ScaleLine(const LineRec& line, const std::array<double, kLayerGroupCount>& groupScale,
                            bool bzSeen) {
  const double factor = bzSeen ? 1.0 : 1.0 / GroupScaleOf(groupScale, line.Attr.Group);
  return ScaledLine{line.X1 * factor, line.Y1 * factor, line.X2 * factor, line.Y2 * factor};
}
