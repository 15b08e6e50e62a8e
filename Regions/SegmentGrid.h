// A uniform grid of cells over a set of segments: which segments may touch which, which lie
// near a point, which a horizontal ray may meet. Registration is generous (every cell a
// segment comes within a small margin of), so every question is answered by exact tests on
// the segments the grid names.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"

struct GridSegment {
  RegionPoint A, B;
};

class SegmentGrid {
 public:
  // About one cell per segment; segmentAt(i) gives segment i of count. False when the work
  // meter stopped it.
  template <class SegmentAt>
  bool Build(std::size_t count, SegmentAt segmentAt, WorkMeter& meter);
  bool Build(const std::vector<GridSegment>& segments, WorkMeter& meter) {
    return Build(
        segments.size(), [&](std::size_t i) { return segments[i]; }, meter);
  }

  // Calls visit(i, j) once for every pair i < j of segments that share a cell; visit returns
  // false to stop. False when stopped.
  template <class Visit>
  bool ForEachNearPair(WorkMeter& meter, Visit visit);

  // The work units ForEachNearPair charges: for each segment, each of its cells and the
  // segments in it.
  std::uint64_t PairWork() const;

  // Calls visit(i) once for every segment registered in a cell of the box.
  template <class Visit>
  bool ForEachInBox(double x0, double y0, double x1, double y1, WorkMeter& meter, Visit visit);

  std::int64_t ColumnOf(double x) const;
  std::int64_t RowOf(double y) const;
  // The segments registered in one cell.
  const int* CellBegin(std::int64_t column, std::int64_t row) const {
    return &cellItems_[CellStart(column, row)];
  }
  const int* CellEnd(std::int64_t column, std::int64_t row) const {
    return &cellItems_[CellStart(column, row + 1)];
  }
  // A fresh mark for one question; Seen(i) is true once per mark for each segment.
  void NewMark() { ++mark_; }
  bool Seen(int segment) {
    if (stamp_[static_cast<std::size_t>(segment)] == mark_) return true;
    stamp_[static_cast<std::size_t>(segment)] = mark_;
    return false;
  }

 private:
  template <class Visit>
  void ForEachCellOf(const GridSegment& segment, Visit visit) const;
  std::size_t CellStart(std::int64_t column, std::int64_t row) const {
    return cellStart_[static_cast<std::size_t>(column * rows_ + row)];
  }

  static constexpr double kEpsilon = 0x1p-52;

  // Coordinates are taken at a quarter, so that widths never overflow.
  double originX_ = 0, originY_ = 0, cellSize_ = 1, margin_ = 0;
  std::int64_t columns_ = 1, rows_ = 1;
  std::vector<std::size_t> cellStart_;  // per cell (column-major), then one past the end
  std::vector<int> cellItems_;
  std::vector<std::size_t> segmentStart_;
  std::vector<std::int64_t> segmentCells_;
  std::vector<std::uint64_t> stamp_;
  std::uint64_t mark_ = 0;
};

template <class Visit>
void SegmentGrid::ForEachCellOf(const GridSegment& segment, Visit visit) const {
  const double ax = segment.A.X * 0.25, ay = segment.A.Y * 0.25;
  const double bx = segment.B.X * 0.25, by = segment.B.Y * 0.25;
  const double x0 = (ax < bx ? ax : bx) - margin_, x1 = (ax < bx ? bx : ax) + margin_;
  const double y0 = (ay < by ? ay : by) - margin_, y1 = (ay < by ? by : ay) + margin_;
  const std::int64_t c0 = ColumnOf(x0 * 4), c1 = ColumnOf(x1 * 4);
  const double slope = (by - ay) / (bx - ax);
  const bool steep = c0 == c1 || !(slope == slope) || slope > 1e300 || slope < -1e300;
  for (std::int64_t column = c0; column <= c1; ++column) {
    double low = y0, high = y1;
    if (!steep) {
      const double left = column == c0 ? x0 : originX_ + static_cast<double>(column) * cellSize_;
      const double right = column == c1 ? x1 : originX_ + static_cast<double>(column + 1) * cellSize_;
      const double yl = ay + (left - ax) * slope, yr = ay + (right - ax) * slope;
      const double spread = margin_ * (2 + (slope < 0 ? -slope : slope));
      low = (yl < yr ? yl : yr) - spread;
      high = (yl < yr ? yr : yl) + spread;
      if (low < y0) low = y0;
      if (high > y1) high = y1;
    }
    const std::int64_t r0 = RowOf(low * 4), r1 = RowOf(high * 4);
    for (std::int64_t row = r0; row <= r1; ++row) visit(column * rows_ + row);
  }
}

template <class Visit>
bool SegmentGrid::ForEachNearPair(WorkMeter& meter, Visit visit) {
  const std::size_t count = segmentStart_.size() - 1;
  for (std::size_t i = 0; i < count; ++i) {
    NewMark();
    for (std::size_t c = segmentStart_[i]; c < segmentStart_[i + 1]; ++c) {
      const std::size_t cell = static_cast<std::size_t>(segmentCells_[c]);
      if (!meter.Spend(1 + cellStart_[cell + 1] - cellStart_[cell])) return false;
      for (std::size_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
        const int j = cellItems_[k];
        if (static_cast<std::size_t>(j) <= i || Seen(j)) continue;
        if (!visit(static_cast<int>(i), j)) return false;
      }
    }
  }
  return true;
}

template <class Visit>
bool SegmentGrid::ForEachInBox(double x0, double y0, double x1, double y1, WorkMeter& meter, Visit visit) {
  NewMark();
  const std::int64_t c0 = ColumnOf(x0), c1 = ColumnOf(x1), r0 = RowOf(y0), r1 = RowOf(y1);
  for (std::int64_t column = c0; column <= c1; ++column) {
    for (std::int64_t row = r0; row <= r1; ++row) {
      const int* begin = CellBegin(column, row);
      const int* end = CellEnd(column, row);
      if (!meter.Spend(1 + static_cast<std::uint64_t>(end - begin))) return false;
      for (const int* s = begin; s != end; ++s) {
        if (!Seen(*s)) visit(*s);
      }
    }
  }
  return true;
}

template <class SegmentAt>
bool SegmentGrid::Build(std::size_t count, SegmentAt segmentAt, WorkMeter& meter) {
  double minX = 0, minY = 0, maxX = 0, maxY = 0, largest = 0, totalLength = 0;
  if (count > 0) {
    minX = maxX = segmentAt(0).A.X * 0.25;
    minY = maxY = segmentAt(0).A.Y * 0.25;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (!meter.SpendOnItem(i)) return false;
    const GridSegment segment = segmentAt(i);
    for (const RegionPoint& p : {segment.A, segment.B}) {
      const double x = p.X * 0.25, y = p.Y * 0.25;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      largest = std::max({largest, std::fabs(p.X), std::fabs(p.Y)});
    }
    totalLength += std::fabs(segment.B.X * 0.25 - segment.A.X * 0.25) +
                   std::fabs(segment.B.Y * 0.25 - segment.A.Y * 0.25);
  }
  // Wide enough for the point tolerance and for the rounding of the cell arithmetic.
  margin_ = (4e-8 + 16 * kEpsilon * largest) * 0.25;
  const double width = maxX - minX, height = maxY - minY;
  const double lines = static_cast<double>(std::max<std::size_t>(count, 1));
  // About one segment per cell, but never much smaller than a typical segment: long segments
  // (a fan, a grid of long lines) would otherwise be registered in thousands of cells each.
  cellSize_ = std::max({std::sqrt(width) * std::sqrt(height) / std::sqrt(lines),
                        std::max(width, height) / lines, 0.5 * totalLength / lines, 64 * margin_});
  originX_ = minX - 2 * margin_;
  originY_ = minY - 2 * margin_;
  columns_ = static_cast<std::int64_t>(std::min(width / cellSize_ + 2, lines + 2)) + 1;
  rows_ = static_cast<std::int64_t>(std::min(height / cellSize_ + 2, lines + 2)) + 1;

  const std::size_t cells = static_cast<std::size_t>(columns_ * rows_);
  cellStart_.assign(cells + 2, 0);
  segmentStart_.assign(count + 1, 0);
  segmentCells_.clear();
  // Room for a few cells a segment, so that growing seldom copies the list in one stretch.
  segmentCells_.reserve(4 * count);
  for (std::size_t i = 0; i < count; ++i) {
    ForEachCellOf(segmentAt(i), [&](std::int64_t cell) {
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
