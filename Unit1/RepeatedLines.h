// Which usable lines repeat an earlier one exactly: the same scaled start point and end point.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/EndpointIndex.h"
#include "Unit1/LineScaler.h"
#include "Unit1/TriangleSearch.h"

class RepeatedLines {
 public:
  RepeatedLines(const SearchInput& input, const LineScaler& scaled, const EndpointIndex& endpoints)
      : input_(input), scaled_(scaled), endpoints_(endpoints) {}

  // True when an earlier usable line has exactly the line's scaled endpoints. Only lines that
  // start in a crowded cell are looked at, since only many repeats cost much; any other line
  // counts as a first. The line's endpoints must be finite. Asks aborted() every so many lines;
  // once it answers true the answer is not to be used.
  bool IsRepeat(std::int32_t line, const std::function<bool()>& aborted);

 private:
  struct Slot {
    std::uint32_t Hash;
    std::int32_t Line;  // kNoLine when the slot is free
  };
  static constexpr std::int32_t kNoLine = -1;
  static constexpr std::size_t kCrowdedCell = 16;  // endpoints in a cell worth ranking

  bool RankCell(std::int32_t cell, const std::function<bool()>& aborted);

  const SearchInput& input_;
  const LineScaler& scaled_;
  const EndpointIndex& endpoints_;
  std::vector<bool> repeat_;       // per line, once any cell is ranked
  std::vector<bool> cellRanked_;   // per cell
  std::vector<Slot> slots_;        // the hash table of one cell's ranking, reused
};
