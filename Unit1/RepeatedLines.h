// Which lines repeat an earlier one of the line table exactly: the same scaled start point and
// end point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/EndpointIndex.h"
#include "Unit1/SearchIndices.h"
#include "Unit1/SpatialLines.h"

class RepeatedLines {
 public:
  RepeatedLines(const SpatialLines& lines, const EndpointIndex& endpoints)
      : lines_(lines), endpoints_(endpoints) {}

  // True when a line earlier in the line table has exactly the line's scaled endpoints. Only
  // lines that start in a crowded cell are looked at, since only many repeats cost much; any
  // other line counts as a first. Asks aborted() every so many lines; once it answers true the
  // answer is not to be used.
  bool IsRepeat(LineIndex line, const std::function<bool()>& aborted);

 private:
  struct Slot {
    std::uint32_t Hash;
    LineIndex Line;  // kNoLine when the slot is free
  };
  static constexpr LineIndex kNoLine = -1;
  static constexpr std::size_t kCrowdedCell = 16;  // endpoints in a cell worth ranking

  bool RankCell(CellIndex cell, const std::function<bool()>& aborted);

  const SpatialLines& lines_;
  const EndpointIndex& endpoints_;
  std::vector<bool> repeat_;      // per line, once any cell is ranked
  std::vector<bool> cellRanked_;  // per cell
  std::vector<Slot> slots_;       // the hash table of one cell's ranking, reused
};
