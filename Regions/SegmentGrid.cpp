#include "Regions/SegmentGrid.h"

#include <algorithm>
#include <cmath>

std::int64_t SegmentGrid::ColumnOf(double x) const {
  const double cell = std::floor((x * 0.25 - originX_) / cellSize_);
  if (!(cell > 0)) return 0;
  return cell >= static_cast<double>(columns_ - 1) ? columns_ - 1 : static_cast<std::int64_t>(cell);
}

std::int64_t SegmentGrid::RowOf(double y) const {
  const double cell = std::floor((y * 0.25 - originY_) / cellSize_);
  if (!(cell > 0)) return 0;
  return cell >= static_cast<double>(rows_ - 1) ? rows_ - 1 : static_cast<std::int64_t>(cell);
}
