// Union-find over the points, each compared with the others of its own and the neighbouring
// grid cells; exact duplicates are joined first, so that a pile of copies costs no pairs.
#include "Regions/PointClusters.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "MyFunc/Tolerance.h"
#include "Regions/PolledSort.h"

namespace {

// Cells twice the tolerance wide: points within the tolerance lie in neighbouring cells. Beyond
// 2^40 the spacing of doubles exceeds the tolerance, so there only equal values meet and the
// value itself is the cell.
constexpr double kCellWidth = 2 * kPointTolerance;
constexpr double kLargeCoordinate = 0x1p40;

double CellOf(double value) { return std::fabs(value) < kLargeCoordinate ? std::floor(value / kCellWidth) : value; }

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
  if (a == b || (anchored_[static_cast<std::size_t>(a)] && anchored_[static_cast<std::size_t>(b)])) return;
  const int low = std::min(a, b), high = std::max(a, b);
  parent_[static_cast<std::size_t>(high)] = low;
  anchored_[static_cast<std::size_t>(low)] |= anchored_[static_cast<std::size_t>(high)];
}

bool PointClusters::Build(const std::vector<RegionPoint>& points, std::size_t anchored, WorkMeter& meter) {
  const std::size_t count = points.size();
  const auto at = [&](int k) { return points[static_cast<std::size_t>(k)]; };
  // Filled item by item, between polls.
  parent_.clear(), order_.clear(), anchored_.clear(), cells_.clear();
  parent_.reserve(count), order_.reserve(count), anchored_.reserve(count), cells_.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    parent_.push_back(static_cast<int>(k));
    order_.push_back(static_cast<int>(k));
    anchored_.push_back(k < anchored);
    cells_.push_back({CellOf(points[k].X), CellOf(points[k].Y)});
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

  distinct_.clear();
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const RegionPoint p = at(order_[k]);
    if (k > 0 && p.X == at(order_[k - 1]).X && p.Y == at(order_[k - 1]).Y) {
      Join(order_[k], order_[k - 1]);
    } else {
      distinct_.push_back(order_[k]);
    }
  }
  for (std::size_t k = 0; k < distinct_.size(); ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const RegionPoint p = at(distinct_[k]);
    const std::pair<double, double> own = cell(distinct_[k]);
    const bool smallX = std::fabs(p.X) < kLargeCoordinate, smallY = std::fabs(p.Y) < kLargeCoordinate;
    // The cells after this one in sorted order: the rest of its own, the next row, the next column.
    for (int dx = 0; dx <= (smallX ? 1 : 0); ++dx) {
      for (int dy = (dx == 0 || !smallY ? 0 : -1); dy <= (smallY ? 1 : 0); ++dy) {
        const std::pair<double, double> target{own.first + dx, own.second + dy};
        auto it = dx == 0 && dy == 0 ? distinct_.begin() + static_cast<std::ptrdiff_t>(k + 1)
                                     : std::lower_bound(distinct_.begin() + static_cast<std::ptrdiff_t>(k + 1), distinct_.end(),
                                                        target, [&](int e, const std::pair<double, double>& t) { return cell(e) < t; });
        for (; it != distinct_.end() && cell(*it) == target; ++it) {
          if (!meter.Spend(1)) return false;
          const RegionPoint q = at(*it);
          if (SamePoint(p.X, p.Y, q.X, q.Y)) Join(distinct_[k], *it);
        }
      }
    }
  }
  // Only the parents are asked for afterwards.
  std::vector<int>().swap(order_);
  std::vector<int>().swap(distinct_);
  std::vector<std::pair<double, double>>().swap(cells_);
  std::vector<char>().swap(anchored_);
  return true;
}
