// The endpoints of the usable lines filed by grid cell, so that the lines which may touch a
// point are found without a pass over the whole line table.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/PointGrid.h"
#include "Unit1/SearchIndices.h"
#include "Unit1/SpatialLines.h"

// One endpoint of a filed line (numbered as in SpatialLines), at the scaled coordinates X, Y.
struct Endpoint {
  LineIndex Line;
  LineEnd End;
  double X, Y;
};

class EndpointIndex {
 public:
  // Files both endpoints of every line. Asks aborted() every so many lines and gives up,
  // returning false, as soon as it answers true.
  bool Build(const SpatialLines& lines, const std::function<bool()>& aborted);

  const PointGrid& Grid() const { return grid_; }
  CellIndex CellCount() const { return cells_.CellCount(); }
  // The number of the cell that holds (x, y), or CellTable::kNoCell when no endpoint lies there.
  CellIndex CellAt(double x, double y) const { return cells_.Find(grid_.CellOf(x, y)); }
  // The number of the cell that holds a filed endpoint.
  CellIndex CellOf(const Endpoint& point) const { return FilingOf(point).Cell(); }

  // Where an endpoint is filed: its cell, and whether every point within the tolerance of it
  // lies in that cell. Kept by the caller, it answers ForEachCellNear without the index's
  // table per endpoint. One word, as the index keeps one for every endpoint.
  struct Filing {
    std::uint32_t CellBits : 31;
    std::uint32_t AloneBit : 1;  // the tolerance box lies inside the one cell
    CellIndex Cell() const { return static_cast<CellIndex>(CellBits); }
    bool Alone() const { return AloneBit != 0; }
  };
  static_assert(sizeof(Filing) == 4, "one word per endpoint");
  static Filing FilingIn(CellIndex cell, bool alone) {
    return Filing{static_cast<std::uint32_t>(cell) & 0x7FFFFFFFu, alone};
  }
  Filing FilingOf(const Endpoint& point) const {
    return filings_[2 * static_cast<std::size_t>(point.Line) + static_cast<std::size_t>(point.End)];
  }

  // Calls visit(cell number) for every cell in use that can hold a point within the tolerance
  // of a filed endpoint.
  template <typename Visit>
  void ForEachCellNear(const Endpoint& point, Visit visit) const {
    ForEachCellNear(FilingOf(point), point.X, point.Y, visit);
  }
  // The same for the endpoint at (x, y) filed as given.
  template <typename Visit>
  void ForEachCellNear(Filing filing, double x, double y, Visit visit) const {
    if (filing.Alone()) {
      visit(filing.Cell());
      return;
    }
    const CellRange range = grid_.CellsNear(x, y);
    for (std::int64_t cx = range.XLow; cx <= range.XHigh; ++cx) {
      for (std::int64_t cy = range.YLow; cy <= range.YHigh; ++cy) {
        const CellIndex cell = cells_.Find(CellKey{cx, cy});
        if (cell != CellTable::kNoCell) visit(cell);
      }
    }
  }

  // When every point within the tolerance of the filed endpoint lies in its own cell (nearly
  // always), sets [begin, end) to the lines filed in that cell, ascending, a line twice in a row
  // when both its ends lie there, and gives true.
  bool LinesInOwnCell(const Endpoint& point, const LineIndex*& begin, const LineIndex*& end) const {
    const Filing filing = FilingOf(point);
    if (!filing.Alone()) return false;
    const auto cell = static_cast<std::size_t>(filing.Cell());
    begin = lines_.data() + cellStart_[cell];
    end = lines_.data() + cellStart_[cell + 1];
    return true;
  }

  // The cell that holds the line's start point.
  CellIndex StartCell(LineIndex line) const { return filings_[2 * static_cast<std::size_t>(line)].Cell(); }
  // The number of endpoints filed in the cell.
  std::size_t CellSize(CellIndex cell) const {
    const auto c = static_cast<std::size_t>(cell);
    return cellStart_[c + 1] - cellStart_[c];
  }
  // [begin, end): the lines filed in the cell, ascending, a line twice in a row when both its
  // ends lie there.
  void CellLines(CellIndex cell, const LineIndex*& begin, const LineIndex*& end) const {
    const auto c = static_cast<std::size_t>(cell);
    begin = lines_.data() + cellStart_[c];
    end = lines_.data() + cellStart_[c + 1];
  }

  // Gives back the lists of lines per cell and the filing of every endpoint; afterwards only
  // CellAt and ForEachCellNear with a kept filing may be asked.
  void ReleaseLineTables() {
    std::vector<CellEntry>().swap(cellStart_);
    std::vector<LineIndex>().swap(lines_);
    std::vector<Filing>().swap(filings_);
  }

  // The number of endpoints filed near a filed endpoint: a bound on the lines found there.
  std::size_t CountNear(const Endpoint& point) const;

  // Appends the line of every endpoint filed near a filed endpoint: each line that has an
  // endpoint within the tolerance of it is among them. What one call appends is ascending; a
  // line may come twice.
  void AppendLinesNear(const Endpoint& point, std::vector<LineIndex>& lines) const;

 private:
  PointGrid grid_{0.0};
  CellTable cells_;
  std::vector<CellEntry> cellStart_;  // cell c holds lines_[cellStart_[c]] up to lines_[cellStart_[c + 1]]
  std::vector<LineIndex> lines_;      // within a cell in ascending order
  std::vector<Filing> filings_;       // per line and end (start point first)
};

// Sorts the line numbers ascending and drops repeats.
void SortUnique(std::vector<LineIndex>& lines);
