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
  // nothing) and orders them by where their start points lie, unless the table's own order
  // already keeps lines near each other in the plane together, which it then keeps. Asks
  // aborted() every so many lines and gives up, returning false, as soon as it answers true.
  bool Build(const SearchInput& input, const std::function<bool()>& aborted);

  // The lines are numbered 0 ... Count() - 1 in the spatial order.
  LineIndex Count() const { return count_; }
  const ScaledLine& Points(LineIndex line) const { return points_[static_cast<std::size_t>(line)]; }
  // The line's index in the line table.
  TableIndex Original(LineIndex line) const { return original_[static_cast<std::size_t>(line)]; }

  // Gives back the points and table indices; the count stays.
  void Release() {
    std::vector<ScaledLine>().swap(points_);
    std::vector<TableIndex>().swap(original_);
  }

 private:
  bool OrderLinesOfOnePlace(const std::vector<std::uint64_t>& entries, const std::function<bool()>& aborted);
  bool CopyInTableOrder(const SearchInput& input, LineIndex taken, const std::function<bool()>& aborted);

  std::vector<ScaledLine> points_;
  std::vector<TableIndex> original_;
  LineIndex count_ = 0;
};
