// Union-find over the points, each compared with the others of its own and the neighbouring
// grid cells; exact duplicates are joined first, so that a pile of copies costs no pairs.
#include "Regions/PointClusters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "MyFunc/Tolerance.h"
#include "Regions/HashSlots.h"
#include "Regions/PolledSort.h"

namespace {

// Cells twice the tolerance wide: points within the tolerance lie in neighbouring cells. Beyond
// 2^40 the spacing of doubles exceeds the tolerance, so there only equal values meet and the
// value itself is the cell.
constexpr double kCellWidth = 2 * kPointTolerance;
constexpr double kLargeCoordinate = 0x1p40;

double CellOf(double value) {
  return std::fabs(value) < kLargeCoordinate ? std::floor(value / kCellWidth) : value;
}

std::pair<double, double> CellOf(RegionPoint p) {
  return {CellOf(p.X), CellOf(p.Y)};
}

// The bits of a coordinate, -0 taken as 0 (they are equal coordinates).
std::uint64_t BitsOf(double value) {
  value += 0.0;
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Spreads the bits of both coordinates over the whole word, so that the points of a regular
// grid do not crowd into a few runs of the table.
std::uint64_t HashOf(RegionPoint p) {
  std::uint64_t h = BitsOf(p.X) * 0x9e3779b97f4a7c15ULL;
  h ^= BitsOf(p.Y) + 0x632be59bd9b4e019ULL + (h << 6) + (h >> 2);
  h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
  h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

}  // namespace

int PointClusters::Root(int point) {
  while (parent_[static_cast<std::size_t>(point)] != point) {
    int& up = parent_[static_cast<std::size_t>(point)];
    up = parent_[static_cast<std::size_t>(up)];
    point = up;
  }
  return point;
}

void PointClusters::Join(int a, int b) {
  a = Root(a), b = Root(b);
  if (a == b) return;
  const int low = std::min(a, b), high = std::max(a, b);
  if (!anchored_.empty()) {
    if (anchored_[static_cast<std::size_t>(a)] && anchored_[static_cast<std::size_t>(b)]) return;
    anchored_[static_cast<std::size_t>(low)] |= anchored_[static_cast<std::size_t>(high)];
  }
  parent_[static_cast<std::size_t>(high)] = low;
}

bool PointClusters::Build(const std::vector<RegionPoint>& points, std::size_t anchored, WorkMeter& meter) {
  return Cluster(
      points.size(), anchored, [&](int k) { return points[static_cast<std::size_t>(k)]; }, meter);
}

bool PointClusters::BuildOnEndpoints(const std::vector<RegionLine>& lines, WorkMeter& meter) {
  const auto at = [&](int k) {
    const RegionLine& line = lines[static_cast<std::size_t>(k) >> 1];
    return (k & 1) ? RegionPoint{line.X2, line.Y2} : RegionPoint{line.X1, line.Y1};
  };
  return ClusterCopiesFirst(2 * lines.size(), at, meter);
}

// Without anchored points the clusters do not depend on the order of the joins, so exact copies
// (most endpoints of a drawing: every corner is the end of several lines) are joined through a
// hash table as they come, and only the first of each is sorted into cells: a sort of a sixth
// as many points for a mesh of triangles.
template <class PointAt>
bool PointClusters::ClusterCopiesFirst(std::size_t count, PointAt at, WorkMeter& meter) {
  parent_.clear(), anchored_.clear();
  parent_.reserve(count);
  std::vector<int> table;
  if (!MakeFreeSlots(count, meter, table)) return false;
  const std::size_t mask = table.size() - 1;
  std::vector<int> firsts;  // the first point of each set of copies, in the points' order
  std::uint64_t work = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int point = static_cast<int>(k);
    parent_.push_back(point);
    const RegionPoint p = at(point);
    for (std::size_t slot = static_cast<std::size_t>(HashOf(p)) & mask;; slot = (slot + 1) & mask) {
      ++work;
      const int other = table[slot];
      if (other < 0) {
        table[slot] = point;
        firsts.push_back(point);
        break;
      }
      const RegionPoint q = at(other);
      if (q.X == p.X && q.Y == p.Y) {
        Join(point, other);
        break;
      }
    }
    if (work >= 4096) {
      if (!meter.Spend(work)) return false;
      work = 0;
    }
  }
  std::vector<int>().swap(table);

  // The firsts by cell, then by coordinates; their cells kept beside them while they are sorted.
  cells_.clear(), order_.clear();
  cells_.reserve(firsts.size()), order_.reserve(firsts.size());
  for (std::size_t d = 0; d < firsts.size(); ++d) {
    if (!meter.SpendOnItem(d)) return false;
    cells_.push_back(CellOf(at(firsts[d])));
    order_.push_back(static_cast<int>(d));
  }
  const auto cell = [&](int d) { return cells_[static_cast<std::size_t>(d)]; };
  const bool sorted = PolledSort(
      order_,
      [&](int a, int b) {
        if (cell(a) != cell(b)) return cell(a) < cell(b);
        const RegionPoint p = at(firsts[static_cast<std::size_t>(a)]),
                          q = at(firsts[static_cast<std::size_t>(b)]);
        if (p.X != q.X) return p.X < q.X;
        if (p.Y != q.Y) return p.Y < q.Y;
        return a < b;
      },
      meter);
  if (!sorted) return false;
  std::vector<Cell>().swap(cells_);
  for (std::size_t k = 0; k < order_.size(); ++k) {
    if (!meter.SpendOnItem(k)) return false;
    order_[k] = firsts[static_cast<std::size_t>(order_[k])];
  }
  std::vector<int>().swap(firsts);
  const bool joined = JoinNeighbours(at, meter);
  std::vector<int>().swap(order_);
  return joined && meter.Spend(work + 1);
}

template <class PointAt>
bool PointClusters::Cluster(std::size_t count, std::size_t anchored, PointAt at, WorkMeter& meter) {
  // Filled item by item, between polls.
  parent_.clear(), order_.clear(), anchored_.clear(), cells_.clear();
  parent_.reserve(count), order_.reserve(count), cells_.reserve(count);
  if (anchored > 0) anchored_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    parent_.push_back(static_cast<int>(k));
    order_.push_back(static_cast<int>(k));
    if (anchored > 0) anchored_.push_back(k < anchored);
    cells_.push_back(CellOf(at(static_cast<int>(k))));
  }
  const auto cell = [&](int k) { return cells_[static_cast<std::size_t>(k)]; };
  const bool sorted = PolledSort(
      order_,
      [&](int a, int b) {
        if (cell(a) != cell(b)) return cell(a) < cell(b);
        const RegionPoint p = at(a), q = at(b);
        if (p.X != q.X) return p.X < q.X;
        if (p.Y != q.Y) return p.Y < q.Y;
        return a < b;
      },
      meter);
  if (!sorted) return false;

  // Exact duplicates joined, each to the one before it; the first of each kept, in order, at
  // the front of order_.
  std::size_t distinct = 0;
  int previous = -1;
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const int point = order_[k];
    const RegionPoint p = at(point);
    if (previous >= 0 && p.X == at(previous).X && p.Y == at(previous).Y) {
      Join(point, previous);
    } else {
      order_[distinct++] = point;
    }
    previous = point;
  }
  order_.resize(distinct);
  std::vector<Cell>().swap(cells_);  // from here on worked out only for the distinct points
  const bool joined = JoinNeighbours(at, meter);
  // Only the parents are asked for afterwards.
  std::vector<int>().swap(order_);
  std::vector<char>().swap(anchored_);
  return joined;
}

// Each distinct point compared with those after it in its own cell, in the next row of its
// column, and in the three cells of the next column beside it. The cells asked for grow with
// the point's own, so each of the five is found by a pointer that moves forward (back only
// where rounding of coordinates beyond 2^53 cells makes a cell ask for one before the last).
template <class PointAt>
bool PointClusters::JoinNeighbours(PointAt at, WorkMeter& meter) {
  const std::size_t count = order_.size();
  const auto cell = [&](std::size_t k) { return CellOf(at(order_[k])); };
  std::size_t found[5] = {0, 0, 0, 0, 0};  // per neighbouring cell, the first point not before it
  Cell last[5] = {};                       // the cell each pointer was last moved to
  std::uint64_t work = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const RegionPoint p = at(order_[k]);
    const Cell own = CellOf(p);
    const bool smallX = std::fabs(p.X) < kLargeCoordinate, smallY = std::fabs(p.Y) < kLargeCoordinate;
    const Cell targets[5] = {own,
                             {own.first, own.second + 1},
                             {own.first + 1, own.second - 1},
                             {own.first + 1, own.second},
                             {own.first + 1, own.second + 1}};
    const bool wanted[5] = {true, smallY, smallX && smallY, smallX, smallX && smallY};
    for (std::size_t t = 0; t < 5; ++t) {
      if (!wanted[t]) continue;
      std::size_t& first = found[t];
      if (targets[t] < last[t]) {
        first = static_cast<std::size_t>(
            std::partition_point(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(first),
                                 [&](int e) { return CellOf(at(e)) < targets[t]; }) -
            order_.begin());
      }
      last[t] = targets[t];
      for (; first < count && cell(first) < targets[t]; ++first) ++work;
      for (std::size_t j = std::max(first, k + 1); j < count && cell(j) == targets[t]; ++j) {
        ++work;
        const RegionPoint q = at(order_[j]);
        if (SamePoint(p.X, p.Y, q.X, q.Y)) Join(order_[k], order_[j]);
      }
    }
    if (work >= 4096 || (k & 4095) == 4095) {
      if (!meter.Spend(work + 1)) return false;
      work = 0;
    }
  }
  return meter.Spend(work + 1);
}
