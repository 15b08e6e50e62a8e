/*
 * Maps quarter-scaled coordinates to clamped grid cells and sums the work ForEachNearPair will
 * charge.
 */
#include "Regions/SegmentGrid.h"

#include <algorithm>
#include <cmath>

std::int64_t SegmentGrid::ColumnOf(double x) const {
  const double cell = std::floor((x * 0.25 - originX_) / cellSize_);
  // A NaN or negative cell falls to column 0, and one past the grid clamps to the last column.
  if (!(cell > 0)) return 0;
  return cell >= static_cast<double>(columns_ - 1) ? columns_ - 1 : static_cast<std::int64_t>(cell);
}

std::int64_t SegmentGrid::RowOf(double y) const {
  const double cell = std::floor((y * 0.25 - originY_) / cellSize_);
  if (!(cell > 0)) return 0;
  return cell >= static_cast<double>(rows_ - 1) ? rows_ - 1 : static_cast<std::int64_t>(cell);
}

std::uint64_t SegmentGrid::PairWork() const {
  std::uint64_t work = 0;
  for (std::size_t cell = 0; cell + 1 < cellStart_.size(); ++cell) {
    const std::uint64_t held = cellStart_[cell + 1] - cellStart_[cell];
    // Each of the cell's segments spends 1 plus its count: 3 segments cost 3 × 4 = 12.
    const std::uint64_t cost = held * (1 + held);
    // Saturates rather than wrapping around.
    work = cost > UINT64_MAX - work ? UINT64_MAX : work + cost;
  }
  return work;
}
