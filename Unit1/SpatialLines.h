// The lines that can form a triangle, with their scaled endpoints, laid out in an order that
// keeps lines near each other in the plane near each other in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/SearchIndices.h"
#include "Unit1/SearchLines.h"
#include "Unit1/TriangleSearch.h"

class SpatialLines {
 public:
  // Takes every usable line whose four scaled coordinates are finite (any other line meets
  // nothing), each from its lower left end (the endpoint that comes first from left to right,
  // then from bottom to top), and orders them by where that end lies, unless the table's own
  // order already keeps lines near each other in the plane together, which it then keeps. Asks
  // aborted() every so many lines and gives up, returning false, as soon as it answers true.
  bool Build(const SearchInput& input, const std::function<bool()>& aborted);

  // The lines are numbered 0 ... Count() - 1 in the spatial order.
  LineIndex Count() const { return count_; }
  // The line's scaled endpoints, its lower left end first. Lines through one point then lie
  // alike in memory and meet the search's tests alike whichever way round each was drawn.
  const ScaledLine& Points(LineIndex line) const { return points_[static_cast<std::size_t>(line)]; }
  // The line's index in the line table.
  TableIndex Original(LineIndex line) const {
    return static_cast<TableIndex>(tableAndTurn_[static_cast<std::size_t>(line)] & ~kReversed);
  }
  // True when the table has the line the other way round: its start point is Points' end point.
  bool Reversed(LineIndex line) const {
    return (tableAndTurn_[static_cast<std::size_t>(line)] & kReversed) != 0;
  }

  // Gives back the points and table indices; the count stays.
  void Release() {
    std::vector<ScaledLine>().swap(points_);
    std::vector<std::uint32_t>().swap(tableAndTurn_);
  }

 private:
  bool OrderLinesOfOnePlace(const std::vector<std::uint64_t>& entries, const std::function<bool()>& aborted);
  bool CopyInTableOrder(const SearchInput& input, LineIndex taken, const std::function<bool()>& aborted);

  static constexpr std::uint32_t kReversed = 0x80000000u;  // table indices stay below 2^31
  void Add(TableIndex line, const ScaledLine& asInTable);

  std::vector<ScaledLine> points_;
  std::vector<std::uint32_t> tableAndTurn_;  // the table index, and kReversed
  LineIndex count_ = 0;
};
