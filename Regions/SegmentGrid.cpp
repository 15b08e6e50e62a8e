#include "Regions/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kEpsilon = 0x1p-52;

}  // namespace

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

bool SegmentGrid::Build(const std::vector<GridSegment>& segments, WorkMeter& meter) {
  const std::size_t count = segments.size();
  double minX = 0, minY = 0, maxX = 0, maxY = 0, largest = 0, totalLength = 0;
  if (count > 0) {
    minX = maxX = segments[0].A.X * 0.25;
    minY = maxY = segments[0].A.Y * 0.25;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!meter.SpendOnItem(i)) return false;
    for (const RegionPoint& p : {segments[i].A, segments[i].B}) {
      const double x = p.X * 0.25, y = p.Y * 0.25;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      largest = std::max({largest, std::fabs(p.X), std::fabs(p.Y)});
    }
    totalLength += std::fabs(segments[i].B.X * 0.25 - segments[i].A.X * 0.25) + std::fabs(segments[i].B.Y * 0.25 - segments[i].A.Y * 0.25);
  }
  // Wide enough for the point tolerance and for the rounding of the cell arithmetic.
  margin_ = (4e-8 + 16 * kEpsilon * largest) * 0.25;
  const double width = maxX - minX, height = maxY - minY;
  const double lines = static_cast<double>(std::max<std::size_t>(count, 1));
  // About one segment per cell, but never much smaller than a typical segment: long segments
  // (a fan, a grid of long lines) would otherwise be registered in thousands of cells each.
  cellSize_ = std::max({std::sqrt(width) * std::sqrt(height) / std::sqrt(lines), std::max(width, height) / lines,
                        0.5 * totalLength / lines, 64 * margin_});
  originX_ = minX - 2 * margin_;
  originY_ = minY - 2 * margin_;
  columns_ = static_cast<std::int64_t>(std::min(width / cellSize_ + 2, lines + 2)) + 1;
  rows_ = static_cast<std::int64_t>(std::min(height / cellSize_ + 2, lines + 2)) + 1;

  const std::size_t cells = static_cast<std::size_t>(columns_ * rows_);
  cellStart_.assign(cells + 2, 0);
  segmentStart_.assign(count + 1, 0);
  segmentCells_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    ForEachCellOf(segments[i], [&](std::int64_t cell) {
      segmentCells_.push_back(cell);
      ++cellStart_[static_cast<std::size_t>(cell) + 2];
    });
    segmentStart_[i + 1] = segmentCells_.size();
    if (!meter.Spend(1 + segmentStart_[i + 1] - segmentStart_[i])) return false;
  }
  for (std::size_t c = 2; c < cellStart_.size(); ++c) {
    if (!meter.SpendOnItem(c)) return false;
    cellStart_[c] += cellStart_[c - 1];
  }
  cellItems_.resize(segmentCells_.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (!meter.SpendOnItem(i)) return false;
    for (std::size_t c = segmentStart_[i]; c < segmentStart_[i + 1]; ++c) {
      cellItems_[cellStart_[static_cast<std::size_t>(segmentCells_[c]) + 1]++] = static_cast<int>(i);
    }
  }
  cellStart_.pop_back();
  stamp_.assign(count, 0);
  mark_ = 0;
  return meter.Spend(cells);
}
