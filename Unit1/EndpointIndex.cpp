#include "Unit1/EndpointIndex.h"

#include <algorithm>
#include <cmath>

#include "Unit1/ResizeWithPolls.h"

namespace {

constexpr LineIndex kLinesBetweenPolls = 4096;
constexpr LineIndex kSlotsFetchedAhead = 8;  // lines ahead whose first slots are asked for
constexpr LineIndex kKeysFetchedAhead = 4;   // lines ahead whose slots have come: their keys next

// Calls visit(line, end, x, y) for each endpoint, in line order, start point before end point.
// False when aborted() answered true.
template <typename Visit>
bool ForEachEndpoint(const SpatialLines& lines, const std::function<bool()>& aborted, Visit visit) {
  const LineIndex n = lines.Count();
  for (LineIndex line = 0; line < n; ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    const ScaledLine& s = lines.Points(line);
    visit(line, LineEnd::Start, s.X1, s.Y1);
    visit(line, LineEnd::End, s.X2, s.Y2);
  }
  return true;
}

}  // namespace

// Three passes over the lines: the largest coordinate (which fixes the cell width), the cell of
// every endpoint with the count per cell, and the lines laid out cell after cell. Because the
// last pass goes in line order, each cell's lines come out ascending. Each endpoint keeps its
// cell and whether its tolerance box lies inside that cell (nearly always), so that
// most searches near an endpoint need no hashing at all.
bool EndpointIndex::Build(const SpatialLines& lines, const std::function<bool()>& aborted) {
  double maxAbs = 0.0;
  std::size_t endpointCount = 0;
  if (!ForEachEndpoint(lines, aborted, [&](LineIndex, LineEnd, double x, double y) {
        maxAbs = std::max({maxAbs, std::fabs(x), std::fabs(y)});
        ++endpointCount;
      })) {
    return false;
  }
  grid_ = PointGrid(maxAbs);

  if (!ResizeWithPolls(filings_, 2 * static_cast<std::size_t>(lines.Count()), Filing{}, aborted)) return false;
  std::vector<CellEntry> cellFill;  // first the count per cell, then the next free place
  CellKey lastKey{0, 0};
  CellIndex lastCell = CellTable::kNoCell;
  LineIndex slotsAhead = 0;  // the next line whose first slots are fetched in advance
  LineIndex keysAhead = 0;   // the next line whose keys are fetched in advance
  if (!ForEachEndpoint(lines, aborted, [&](LineIndex line, LineEnd end, double x, double y) {
        // Lines in spatial order fall in cells whose slots, and the keys those slots point to,
        // lie anywhere in the table: both are fetched for lines some way ahead, in two steps,
        // while this one is filed.
        for (; slotsAhead < std::min(lines.Count(), line + kSlotsFetchedAhead); ++slotsAhead) {
          const ScaledLine& s = lines.Points(slotsAhead);
          cells_.Prefetch(grid_.CellOf(s.X1, s.Y1));
          cells_.Prefetch(grid_.CellOf(s.X2, s.Y2));
        }
        for (; keysAhead < std::min(lines.Count(), line + kKeysFetchedAhead); ++keysAhead) {
          const ScaledLine& s = lines.Points(keysAhead);
          cells_.PrefetchKeyOfFirstSlot(grid_.CellOf(s.X1, s.Y1));
          cells_.PrefetchKeyOfFirstSlot(grid_.CellOf(s.X2, s.Y2));
        }
        const CellKey key = grid_.CellOf(x, y);
        const CellRange near = grid_.CellsNear(x, y);
        const bool alone = near.XLow == near.XHigh && near.YLow == near.YHigh;
        // Lines drawn one after another often start at one point; that saves a hash look-up.
        if (lastCell == CellTable::kNoCell || !(key == lastKey))
          lastCell = cells_.FindOrAdd(key, aborted), lastKey = key;
        const CellIndex cell = lastCell;
        if (cell == CellTable::kNoCell) return;  // given up: the next poll ends the build
        if (static_cast<std::size_t>(cell) == cellFill.size()) cellFill.push_back(0);
        ++cellFill[static_cast<std::size_t>(cell)];
        filings_[2 * static_cast<std::size_t>(line) + static_cast<std::size_t>(end)] = FilingIn(cell, alone);
      })) {
    return false;
  }

  if (!ResizeWithPolls(cellStart_, cellFill.size() + 1, 0u, aborted)) return false;
  for (std::size_t cell = 0; cell < cellFill.size(); ++cell) {
    cellStart_[cell + 1] = cellStart_[cell] + cellFill[cell];
    cellFill[cell] = cellStart_[cell];
  }
  if (!ResizeWithPolls(lines_, endpointCount, 0, aborted)) return false;
  return ForEachEndpoint(lines, aborted, [&](LineIndex line, LineEnd end, double x, double y) {
    const auto cell = static_cast<std::size_t>(CellOf(Endpoint{line, end, x, y}));
    lines_[cellFill[cell]++] = line;
  });
}

std::size_t EndpointIndex::CountNear(const Endpoint& point) const {
  std::size_t count = 0;
  ForEachCellNear(point, [&](CellIndex cell) {
    const auto c = static_cast<std::size_t>(cell);
    count += cellStart_[c + 1] - cellStart_[c];
  });
  return count;
}

// Each cell's lines are ascending; merging them as they come keeps what this call appends
// ascending, so that sorting it later costs a single look.
void EndpointIndex::AppendLinesNear(const Endpoint& point, std::vector<LineIndex>& lines) const {
  const std::size_t first = lines.size();
  ForEachCellNear(point, [&](CellIndex cell) {
    const auto c = static_cast<std::size_t>(cell);
    const std::size_t middle = lines.size();
    lines.insert(lines.end(), lines_.begin() + cellStart_[c], lines_.begin() + cellStart_[c + 1]);
    const auto begin = lines.begin() + static_cast<std::ptrdiff_t>(first);
    std::inplace_merge(begin, lines.begin() + static_cast<std::ptrdiff_t>(middle), lines.end());
  });
}

void SortUnique(std::vector<LineIndex>& lines) {
  if (!std::is_sorted(lines.begin(), lines.end())) std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}
