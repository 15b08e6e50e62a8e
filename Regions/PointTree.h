// The points of the graph, for the question which of them lie near a segment. The points are
// taken in Z order (their coordinates' bits interleaved), eight to a leaf, and boxes are built
// over pairs of neighbours level by level up to one root. A segment's question descends only
// into boxes that its own box meets and, for boxes smaller than the segment, that its line
// passes: a long line through a sparse part of the drawing (the spokes of a fan, the lines of
// a wide grid) costs a few boxes per level instead of every cell it crosses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"
#include "Regions/ZOrder.h"

class PointTree {
 public:
  // False when the work meter stopped it.
  bool Build(const std::vector<RegionPoint>& points, WorkMeter& meter);

  // Calls visit(point) for every point whose square of half-width `reach` may meet the segment
  // a-b, and for some others: the caller tests each exactly. False when stopped.
  template <class Visit>
  bool ForEachNearSegment(RegionPoint a, RegionPoint b, double reach, WorkMeter& meter, Visit visit);

 private:
  struct Box {
    double X0, Y0, X1, Y1;
  };
  static constexpr std::size_t kLeafSize = 8;

  bool LineMisses(const Box& box, RegionPoint a, RegionPoint b) const;

  double slack_ = 0;                     // more than the rounding of any box or reach arithmetic
  std::vector<ZOrdered> order_;          // points in Z order
  std::vector<Box> boxes_;               // level by level, leaves first
  std::vector<std::size_t> levelStart_;  // per level, then one past the end
  // Boxes still to visit, each as level << 32 | box: one word made in a register. A pair made
  // on the stack and copied in would cost a stalled load on every box.
  std::vector<std::uint64_t> stack_;
};

template <class Visit>
bool PointTree::ForEachNearSegment(RegionPoint a, RegionPoint b, double reach, WorkMeter& meter,
                                   Visit visit) {
  if (order_.empty()) return true;
  reach = 2 * reach + slack_;
  const double x0 = (a.X < b.X ? a.X : b.X) - reach, x1 = (a.X < b.X ? b.X : a.X) + reach;
  const double y0 = (a.Y < b.Y ? a.Y : b.Y) - reach, y1 = (a.Y < b.Y ? b.Y : a.Y) + reach;
  const double extent = (x1 - x0) + (y1 - y0);
  stack_.assign(1, std::uint64_t{levelStart_.size() - 2} << 32);
  std::uint64_t work = 0;
  while (!stack_.empty()) {
    const std::size_t level = static_cast<std::size_t>(stack_.back() >> 32),
                      index = static_cast<std::size_t>(stack_.back() & 0xffffffffu);
    stack_.pop_back();
    ++work;
    const Box& box = boxes_[levelStart_[level] + index];
    if (box.X0 - reach > x1 || box.X1 + reach < x0 || box.Y0 - reach > y1 || box.Y1 + reach < y0) continue;
    // Boxes as large as the segment's own are passed by its line anyway.
    if ((box.X1 - box.X0) + (box.Y1 - box.Y0) < extent && LineMisses(box, a, b)) continue;
    if (level == 0) {
      const std::size_t first = index * kLeafSize, last = std::min(order_.size(), first + kLeafSize);
      for (std::size_t k = first; k < last; ++k) visit(order_[k].Item);
      work += last - first;
      continue;
    }
    const std::size_t children = levelStart_[level] - levelStart_[level - 1];
    const std::uint64_t first = std::uint64_t{level - 1} << 32 | 2 * index;
    if (2 * index + 1 < children) stack_.push_back(first + 1);
    stack_.push_back(first);
  }
  return meter.Spend(work);
}
