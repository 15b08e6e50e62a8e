#include "Unit1/EndpointIndex.h"

#include <algorithm>
#include <cmath>

#include "Unit1/SearchLines.h"

namespace {

constexpr std::int32_t kLinesBetweenPolls = 1 << 16;

// Calls visit(line, x, y) for each endpoint that the index files, in line order, start point
// before end point. False when aborted() answered true.
template <typename Visit>
bool ForEachFiledEndpoint(const SearchInput& input, const std::function<bool()>& aborted, Visit visit) {
  const std::int32_t n = input.Lines.Count();
  for (std::int32_t i = 0; i < n; ++i) {
    if (i % kLinesBetweenPolls == 0 && aborted()) return false;
    const LineRec& line = input.Lines[i];
    if (!IsUsableLine(line)) continue;
    const ScaledLine s = ScaleLine(line, input.GroupScale, input.BzSeen);
    if (std::isfinite(s.X1) && std::isfinite(s.Y1)) visit(i, s.X1, s.Y1);
    if (std::isfinite(s.X2) && std::isfinite(s.Y2)) visit(i, s.X2, s.Y2);
  }
  return true;
}

}  // namespace

// Three passes over the lines: the largest coordinate (which fixes the cell width), the cell of
// every endpoint with the count per cell, and the lines laid out cell after cell. Because the
// last pass goes in line order, each cell's lines come out ascending.
bool EndpointIndex::Build(const SearchInput& input, const std::function<bool()>& aborted) {
  double maxAbs = 0.0;
  std::size_t endpointCount = 0;
  if (!ForEachFiledEndpoint(input, aborted, [&](std::int32_t, double x, double y) {
        maxAbs = std::max({maxAbs, std::fabs(x), std::fabs(y)});
        ++endpointCount;
      })) {
    return false;
  }
  grid_ = PointGrid(maxAbs);

  std::vector<std::int32_t> endpointCell;
  endpointCell.reserve(endpointCount);
  std::vector<std::uint32_t> cellFill;  // first the count per cell, then the next free place
  if (!ForEachFiledEndpoint(input, aborted, [&](std::int32_t, double x, double y) {
        const std::int32_t cell = cells_.FindOrAdd(grid_.CellOf(x, y));
        if (static_cast<std::size_t>(cell) == cellFill.size()) cellFill.push_back(0);
        ++cellFill[static_cast<std::size_t>(cell)];
        endpointCell.push_back(cell);
      })) {
    return false;
  }

  cellStart_.assign(cellFill.size() + 1, 0);
  for (std::size_t cell = 0; cell < cellFill.size(); ++cell) {
    cellStart_[cell + 1] = cellStart_[cell] + cellFill[cell];
    cellFill[cell] = cellStart_[cell];
  }
  lines_.resize(endpointCount);
  std::size_t endpoint = 0;
  return ForEachFiledEndpoint(input, aborted, [&](std::int32_t line, double, double) {
    const auto cell = static_cast<std::size_t>(endpointCell[endpoint++]);
    lines_[cellFill[cell]++] = line;
  });
}

template <typename Visit>
void EndpointIndex::ForEachCellNear(double x, double y, Visit visit) const {
  const CellRange range = grid_.CellsNear(x, y);
  for (std::int64_t cx = range.XLow; cx <= range.XHigh; ++cx) {
    for (std::int64_t cy = range.YLow; cy <= range.YHigh; ++cy) {
      const std::int32_t cell = cells_.Find(CellKey{cx, cy});
      if (cell == CellTable::kNoCell) continue;
      const auto c = static_cast<std::size_t>(cell);
      visit(cellStart_[c], cellStart_[c + 1]);
    }
  }
}

std::size_t EndpointIndex::CountNear(double x, double y) const {
  std::size_t count = 0;
  ForEachCellNear(x, y, [&](std::uint32_t begin, std::uint32_t end) { count += end - begin; });
  return count;
}

void EndpointIndex::AppendLinesNear(double x, double y, std::vector<std::int32_t>& lines) const {
  ForEachCellNear(x, y, [&](std::uint32_t begin, std::uint32_t end) {
    lines.insert(lines.end(), lines_.begin() + begin, lines_.begin() + end);
  });
}

void SortUnique(std::vector<std::int32_t>& lines) {
  if (!std::is_sorted(lines.begin(), lines.end())) std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}
