// The endpoints of the usable lines filed by grid cell, so that the lines which may touch a
// point are found without a pass over the whole line table.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/PointGrid.h"
#include "Unit1/TriangleSearch.h"

class EndpointIndex {
 public:
  // Files the scaled endpoints of every usable line whose x and y are both finite (any other
  // point matches nothing). Asks aborted() every so many lines and gives up, returning false,
  // as soon as it answers true.
  bool Build(const SearchInput& input, const std::function<bool()>& aborted);

  const PointGrid& Grid() const { return grid_; }

  // The number of endpoints filed in the cells near (x, y): a bound on the lines found there.
  std::size_t CountNear(double x, double y) const;

  // Appends the line of every endpoint filed in the cells near (x, y): each line that has an
  // endpoint within the tolerance of (x, y) is among them. Unsorted; a line may come twice.
  void AppendLinesNear(double x, double y, std::vector<std::int32_t>& lines) const;

 private:
  template <typename Visit>
  void ForEachCellNear(double x, double y, Visit visit) const;

  PointGrid grid_{0.0};
  CellTable cells_;
  std::vector<std::uint32_t> cellStart_;  // cell c holds lines_[cellStart_[c]] up to lines_[cellStart_[c + 1]]
  std::vector<std::int32_t> lines_;       // within a cell in ascending order
};

// Sorts the line numbers ascending and drops repeats.
void SortUnique(std::vector<std::int32_t>& lines);
