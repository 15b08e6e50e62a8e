// Pairs of segments that may cross, for drawings whose segments differ wildly in length or
// crowd around shared points: the spokes of a wheel, all meeting at its hub, beside the short
// rim between their outer ends. The drawing's box is cut into quarters, and the quarters again,
// only where cutting makes the work smaller; a segment is kept in every closed cell it meets
// other than at one of its ends alone (exact tests), so two segments that cross inside both
// share at least one cell.
//
// Two segments with a common end cannot cross, so in each cell the point that most of its
// segments end at (a hub) is found, and pairs of segments through that point are never formed:
// a cell holding only spokes costs nothing however many there are, and the quarters need to be
// small only where other segments are.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Regions/Geometry.h"
#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"

class SegmentQuadtree {
 public:
  struct Segment {
    RegionPoint A, B;
    int EndA, EndB;  // the points' numbers, below pointCount
  };

  // Calls visit(i, j), i < j, for every pair of the count segments that share a cell and no
  // end point (at least once, possibly more often); visit returns false to stop. segmentAt(i)
  // gives segment i. False when stopped.
  template <class SegmentAt, class Visit>
  bool ForEachNearPair(std::size_t count, std::size_t pointCount, SegmentAt segmentAt, WorkMeter& meter,
                       Visit visit);

 private:
  struct Cell {
    double X0, Y0, X1, Y1;
    std::size_t Begin, End;  // its segments in items_: first those off the hub, then the hub's
    std::size_t OffHub;
    std::uint64_t Pairs;  // pairs it would form as a leaf
    int Depth;
  };
  static constexpr int kMaxDepth = 60;

  template <class SegmentAt>
  bool Analyse(Cell& cell, SegmentAt& segmentAt, WorkMeter& meter);
  static bool Meets(const Cell& cell, const Segment& s);
  static bool OnlyTouchesAt(const Cell& cell, RegionPoint p, RegionPoint other);
  template <class SegmentAt>
  bool Split(const Cell& cell, SegmentAt& segmentAt, WorkMeter& meter, bool& split);

  std::vector<int> items_;  // the segments of the cells on the stack, each cell's together
  std::vector<Cell> stack_;
  std::vector<int> endCount_;               // per point, zero between cells
  std::vector<unsigned char> quartersMet_;  // per segment of the cell being cut
};

// The hub of a cell is the point most of its segments end at; the segments not through it come
// first. Pairs counts what the cell would cost as a leaf.
template <class SegmentAt>
bool SegmentQuadtree::Analyse(Cell& cell, SegmentAt& segmentAt, WorkMeter& meter) {
  int hub = -1, most = 0;
  for (std::size_t k = cell.Begin; k < cell.End; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const Segment s = segmentAt(static_cast<std::size_t>(items_[k]));
    for (const int end : {s.EndA, s.EndB}) {
      const int n = ++endCount_[static_cast<std::size_t>(end)];
      if (n > most) most = n, hub = end;
    }
  }
  std::size_t offHub = cell.Begin;
  for (std::size_t k = cell.Begin; k < cell.End; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const Segment s = segmentAt(static_cast<std::size_t>(items_[k]));
    endCount_[static_cast<std::size_t>(s.EndA)] = 0;
    endCount_[static_cast<std::size_t>(s.EndB)] = 0;
    if (s.EndA != hub && s.EndB != hub) std::swap(items_[k], items_[offHub++]);
  }
  const std::uint64_t off = offHub - cell.Begin, on = cell.End - offHub;
  cell.OffHub = offHub;
  cell.Pairs = off * (off - (off > 0)) / 2 + off * on;
  return meter.Spend(1);
}

// True when the segment without its ends meets the cell's closed box. A crossing lies inside
// both segments, so a segment that only touches a cell at one of its ends (a spoke at the
// corner where the hub lies) need not be kept there.
inline bool SegmentQuadtree::Meets(const Cell& cell, const Segment& s) {
  const double sx0 = s.A.X < s.B.X ? s.A.X : s.B.X, sx1 = s.A.X < s.B.X ? s.B.X : s.A.X;
  const double sy0 = s.A.Y < s.B.Y ? s.A.Y : s.B.Y, sy1 = s.A.Y < s.B.Y ? s.B.Y : s.A.Y;
  if (sx1 < cell.X0 || sx0 > cell.X1 || sy1 < cell.Y0 || sy0 > cell.Y1) return false;
  if (OnlyTouchesAt(cell, s.A, s.B) || OnlyTouchesAt(cell, s.B, s.A)) return false;
  if (sx0 >= cell.X0 && sx1 <= cell.X1 && sy0 >= cell.Y0 && sy1 <= cell.Y1) return true;
  // The boxes overlap: the segment meets the cell unless its line leaves every corner on one side.
  const int s0 = Orient(s.A, s.B, {cell.X0, cell.Y0});
  if (s0 == 0) return true;
  return Orient(s.A, s.B, {cell.X1, cell.Y0}) != s0 || Orient(s.A, s.B, {cell.X1, cell.Y1}) != s0 ||
         Orient(s.A, s.B, {cell.X0, cell.Y1}) != s0;
}

// True when the end p lies in the closed box and the segment leaves it there at once: the box
// being convex, the segment then meets it in p alone.
inline bool SegmentQuadtree::OnlyTouchesAt(const Cell& cell, RegionPoint p, RegionPoint other) {
  if (p.X < cell.X0 || p.X > cell.X1 || p.Y < cell.Y0 || p.Y > cell.Y1) return false;
  return (p.X == cell.X0 && other.X < p.X) || (p.X == cell.X1 && other.X > p.X) ||
         (p.Y == cell.Y0 && other.Y < p.Y) || (p.Y == cell.Y1 && other.Y > p.Y);
}

// Makes the cell's four quarters at the end of items_ and keeps them (on the stack, those that
// form pairs) when they cost less than the cell as a leaf: a quarter fewer pairs, or hardly more
// segments to hold. A cell that forms few pairs for its segments is left whole. split tells
// whether the quarters were kept.
template <class SegmentAt>
bool SegmentQuadtree::Split(const Cell& cell, SegmentAt& segmentAt, WorkMeter& meter, bool& split) {
  split = false;
  if (cell.Pairs <= 2 * (cell.End - cell.Begin)) return true;
  const double midX = cell.X0 * 0.5 + cell.X1 * 0.5, midY = cell.Y0 * 0.5 + cell.Y1 * 0.5;
  if (cell.Depth >= kMaxDepth || !(cell.X0 < midX && midX < cell.X1) || !(cell.Y0 < midY && midY < cell.Y1)) {
    return true;
  }
  const std::size_t stackSize = stack_.size();
  const double xs[3] = {cell.X0, midX, cell.X1}, ys[3] = {cell.Y0, midY, cell.Y1};
  const auto quarterOf = [&](int quarter) {
    return Cell{xs[quarter & 1],
                ys[quarter >> 1],
                xs[(quarter & 1) + 1],
                ys[(quarter >> 1) + 1],
                items_.size(),
                0,
                0,
                0,
                cell.Depth + 1};
  };
  // Each segment read once: the quarters it meets, as bits.
  quartersMet_.clear();
  for (std::size_t k = cell.Begin; k < cell.End; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const Segment s = segmentAt(static_cast<std::size_t>(items_[k]));
    unsigned bits = 0;
    for (int quarter = 0; quarter < 4; ++quarter) bits |= Meets(quarterOf(quarter), s) ? 1u << quarter : 0u;
    quartersMet_.push_back(static_cast<unsigned char>(bits));
  }
  std::uint64_t pairs = 0, held = 0;
  for (int quarter = 0; quarter < 4; ++quarter) {
    Cell child = quarterOf(quarter);
    for (std::size_t k = cell.Begin; k < cell.End; ++k) {
      if (quartersMet_[k - cell.Begin] >> quarter & 1) items_.push_back(items_[k]);
    }
    if (!meter.Spend(1 + (cell.End - cell.Begin) / 16)) return false;
    child.End = items_.size();
    if (!Analyse(child, segmentAt, meter)) return false;
    pairs += child.Pairs;
    held += child.End - child.Begin;
    if (child.Pairs > 0) stack_.push_back(child);
  }
  const std::uint64_t count = cell.End - cell.Begin;
  split = 4 * pairs <= 3 * cell.Pairs || 4 * held <= 5 * count;
  if (!split) {
    stack_.resize(stackSize);
    items_.resize(cell.End);
  }
  return meter.Spend(1 + held);
}

template <class SegmentAt, class Visit>
bool SegmentQuadtree::ForEachNearPair(std::size_t count, std::size_t pointCount, SegmentAt segmentAt,
                                      WorkMeter& meter, Visit visit) {
  items_.clear();
  stack_.clear();
  endCount_.assign(pointCount, 0);
  if (count < 2) return true;
  Cell root{segmentAt(0).A.X, segmentAt(0).A.Y, segmentAt(0).A.X, segmentAt(0).A.Y, 0, count, 0, 0, 0};
  items_.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    if (!meter.SpendOnItem(i)) return false;
    const Segment s = segmentAt(i);
    for (const RegionPoint p : {s.A, s.B}) {
      root.X0 = std::min(root.X0, p.X), root.X1 = std::max(root.X1, p.X);
      root.Y0 = std::min(root.Y0, p.Y), root.Y1 = std::max(root.Y1, p.Y);
    }
    items_.push_back(static_cast<int>(i));
  }
  if (!Analyse(root, segmentAt, meter)) return false;
  if (root.Pairs > 0) stack_.push_back(root);
  // Depth first; the quarters made last are taken first and lie last in items_, so the items
  // above a cell's own belong to cells already done.
  while (!stack_.empty()) {
    const Cell cell = stack_.back();
    stack_.pop_back();
    items_.resize(cell.End);
    bool split = false;
    if (!Split(cell, segmentAt, meter, split)) return false;
    if (split) continue;
    for (std::size_t p = cell.Begin; p < cell.OffHub; ++p) {
      if (!meter.Spend(1 + cell.End - p)) return false;
      const int i = items_[p];
      const Segment s = segmentAt(static_cast<std::size_t>(i));
      for (std::size_t q = p + 1; q < cell.End; ++q) {
        const int j = items_[q];
        const Segment t = segmentAt(static_cast<std::size_t>(j));
        if (s.EndA == t.EndA || s.EndA == t.EndB || s.EndB == t.EndA || s.EndB == t.EndB) continue;
        if (!(i < j ? visit(i, j) : visit(j, i))) return false;
      }
    }
  }
  return true;
}
