#include "Regions/PointTree.h"

#include <algorithm>
#include <cmath>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"
#include "Regions/ZOrder.h"

bool PointTree::Build(const std::vector<RegionPoint>& points, WorkMeter& meter) {
  const std::size_t count = points.size();
  order_.resize(count);
  boxes_.clear();
  levelStart_.assign(1, 0);
  if (count == 0) return true;
  double minX = points[0].X, maxX = minX, minY = points[0].Y, maxY = minY, largest = 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    minX = std::min(minX, points[k].X), maxX = std::max(maxX, points[k].X);
    minY = std::min(minY, points[k].Y), maxY = std::max(maxY, points[k].Y);
    largest = std::max({largest, std::fabs(points[k].X), std::fabs(points[k].Y)});
  }
  slack_ = largest * 0x1p-48;
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    order_[k] = {ZOrderKey(points[k], ZOrderFrame{minX, minY, maxX, maxY}), static_cast<int>(k)};
  }
  if (!PolledSort(order_, std::less<ZOrdered>(), meter)) return false;

  for (std::size_t first = 0; first < count; first += kLeafSize) {
    if (!meter.SpendOnItem(first / kLeafSize)) return false;
    const RegionPoint p = points[static_cast<std::size_t>(order_[first].Item)];
    Box box{p.X, p.Y, p.X, p.Y};
    for (std::size_t k = first + 1; k < std::min(count, first + kLeafSize); ++k) {
      const RegionPoint q = points[static_cast<std::size_t>(order_[k].Item)];
      box = {std::min(box.X0, q.X), std::min(box.Y0, q.Y), std::max(box.X1, q.X), std::max(box.Y1, q.Y)};
    }
    boxes_.push_back(box);
  }
  levelStart_.push_back(boxes_.size());
  while (levelStart_.back() - levelStart_[levelStart_.size() - 2] > 1) {
    const std::size_t from = levelStart_[levelStart_.size() - 2], to = levelStart_.back();
    for (std::size_t k = from; k < to; k += 2) {
      if (!meter.SpendOnItem(k)) return false;
      Box box = boxes_[k];
      if (k + 1 < to) {
        const Box other = boxes_[k + 1];
        box = {std::min(box.X0, other.X0), std::min(box.Y0, other.Y0), std::max(box.X1, other.X1),
               std::max(box.Y1, other.Y1)};
      }
      boxes_.push_back(box);
    }
    levelStart_.push_back(boxes_.size());
  }
  return true;
}

// True when the whole box, widened by the slack, lies strictly on one side of the line a-b.
// The orientation is linear in the third point, so over the box it is least at one corner and
// greatest at the opposite one, which the signs of the line's direction tell exactly: those
// two corners decide.
bool PointTree::LineMisses(const Box& box, RegionPoint a, RegionPoint b) const {
  const double reach = slack_ + 4 * kPointTolerance;
  const double x0 = box.X0 - reach, x1 = box.X1 + reach, y0 = box.Y0 - reach, y1 = box.Y1 + reach;
  const RegionPoint least{b.Y > a.Y ? x1 : x0, b.X > a.X ? y0 : y1};
  const RegionPoint greatest{b.Y > a.Y ? x0 : x1, b.X > a.X ? y1 : y0};
  return Orient(a, b, least) > 0 || Orient(a, b, greatest) < 0;
}
