// ScaleLine with the reciprocals of the sixteen group scales formed once per search: the very
// same values, without a division for every line looked at.
#pragma once

#include <array>

#include "Unit1/SearchLines.h"
#include "Unit1/TriangleSearch.h"

class LineScaler {
 public:
  explicit LineScaler(const SearchInput& input) {
    for (std::int32_t group = 0; group < kLayerGroupCount; ++group) {
      factors_[static_cast<std::size_t>(group)] =
          input.BzSeen ? 1.0 : 1.0 / GroupScaleOf(input.GroupScale, group);
    }
  }

  ScaledLine operator()(const LineRec& line) const {
    const std::int32_t group = line.Attr.Group;
    const double factor =
        (group >= 0 && group < kLayerGroupCount) ? factors_[static_cast<std::size_t>(group)] : 1.0;
    return ScaledLine{line.X1 * factor, line.Y1 * factor, line.X2 * factor, line.Y2 * factor};
  }

 private:
  std::array<double, kLayerGroupCount> factors_;
};
