#include "Regions/RingTriangulator.h"

#include <algorithm>
#include <cmath>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"

// Links the ring and drops its straight corners (a node where the ring runs on in the same
// direction, such as where another line ends on it): they add no area, and a triangle fan over
// a straight side would only add slivers. Returns a vertex of the ring, -1 when fewer than
// three corners remain.
int RingTriangulator::AddRing(const std::vector<int>& ring) {
  const int first = static_cast<int>(vertices_.size());
  const int count = static_cast<int>(ring.size());
  for (int k = 0; k < count; ++k) {
    vertices_.push_back(
        {ring[static_cast<std::size_t>(k)], first + (k + count - 1) % count, first + (k + 1) % count, false});
  }
  int start = first, left = count;
  for (int k = 0; k < count && left >= 3; ++k) {
    const int v = first + k;
    const RegionPoint a = At(V(v).Prev), b = At(v), c = At(V(v).Next);
    if (Orient(a, b, c) == 0 && (LexLess(a, b) ? LexLess(b, c) : LexLess(c, b))) {
      if (start == v) start = V(v).Next;
      Remove(v);
      --left;
    }
  }
  return left >= 3 ? start : -1;
}

// +1 convex, 0 straight or folded back, -1 reflex.
int RingTriangulator::Turn(int vertex) const {
  return Orient(At(V(vertex).Prev), At(vertex), At(V(vertex).Next));
}

int RingTriangulator::Leftmost(int start) const {
  int best = start;
  for (int v = V(start).Next; v != start; v = V(v).Next) {
    if (LexLess(At(v), At(best))) best = v;
  }
  return best;
}

// Whether the direction from vertex a towards b points into the polygon at a.
bool RingTriangulator::LocallyInside(int a, RegionPoint b) const {
  const RegionPoint p = At(a), prev = At(V(a).Prev), next = At(V(a).Next);
  if (Orient(prev, p, next) > 0) return Orient(p, next, b) >= 0 && Orient(p, b, prev) >= 0;
  return Orient(p, b, prev) > 0 || Orient(p, next, b) > 0;
}

// A vertex of the polygon that the hole's leftmost vertex m sees. A ray goes west from m, just
// above it; the nearest edge it meets ends in a vertex p; if no vertex lies in the triangle of
// m, the ray's hit and p, then p is seen, else the vertex in that triangle nearest in angle to
// the ray is.
int RingTriangulator::Bridge(int hole, int outerStart, WorkMeter& meter) const {
  const RegionPoint m = At(hole);
  int hitLow = -1, hitHigh = -1;
  int v = outerStart;
  std::size_t steps = 0;
  do {
    const int w = V(v).Next;
    const RegionPoint a = At(v), b = At(w);
    ++steps;
    if ((a.Y <= m.Y) != (b.Y <= m.Y)) {
      const int low = a.Y <= m.Y ? v : w, high = a.Y <= m.Y ? w : v;
      if (Orient(At(low), At(high), m) < 0 &&
          (hitLow < 0 || MeetsRightOf(At(low), At(high), At(hitLow), At(hitHigh)))) {
        hitLow = low, hitHigh = high;
      }
    }
    v = w;
  } while (v != outerStart);
  if (!meter.Spend(steps) || hitLow < 0) return -1;
  const int p = At(hitHigh).X >= At(hitLow).X ? hitHigh : hitLow;
  const RegionPoint pp = At(p), low = At(hitLow), high = At(hitHigh);
  const bool above = pp.Y > m.Y;
  int best = p;
  v = outerStart;
  do {
    const RegionPoint r = At(v);
    const bool inWedge = above ? (r.Y > m.Y && Orient(m, pp, r) >= 0) : (r.Y <= m.Y && Orient(m, pp, r) <= 0);
    if (v != p && V(v).Node != V(p).Node && inWedge && Orient(low, high, r) <= 0 && LocallyInside(v, m)) {
      const RegionPoint b = At(best);
      const int side = Orient(m, b, r);
      // Nearer in angle to the ray, or as near and closer.
      if (best == p || (above ? side > 0 : side < 0) || (side == 0 && r.X > b.X)) best = v;
    }
    v = V(v).Next;
  } while (v != outerStart);
  if (!meter.Spend(steps)) return -1;
  // Of several visits of the same node, take one whose corner opens towards the hole.
  if (!LocallyInside(best, m)) {
    for (int u = V(outerStart).Next;; u = V(u).Next) {
      if (V(u).Node == V(best).Node && LocallyInside(u, m)) return u;
      if (u == outerStart) break;
    }
  }
  return best;
}

// Links outer vertex a to hole vertex b and back through copies of both.
void RingTriangulator::Split(int a, int b) {
  const int a2 = static_cast<int>(vertices_.size());
  const int b2 = a2 + 1;
  const int an = V(a).Next, bp = V(b).Prev;
  vertices_.push_back({V(a).Node, b2, an, false});
  vertices_.push_back({V(b).Node, bp, a2, false});
  V(a).Next = b;
  V(b).Prev = a;
  V(an).Prev = a2;
  V(bp).Next = b2;
}

bool RingTriangulator::JoinHole(int holeStart, int outerStart, WorkMeter& meter) {
  const int m = Leftmost(holeStart);
  const int bridge = Bridge(m, outerStart, meter);
  if (bridge < 0) return false;
  Split(bridge, m);
  return true;
}

// Buckets the non-convex vertices in a grid over the ring, so that an ear is tested against
// those near it only: a large ring then costs about linear time instead of quadratic.
void RingTriangulator::BuildBlockerGrid() {
  gridded_ = blockers_.size() >= 64;
  if (!gridded_) return;
  double minX = At(blockers_[0]).X, maxX = minX, minY = At(blockers_[0]).Y, maxY = minY;
  for (std::size_t v = 0; v < vertices_.size(); ++v) {
    if (V(static_cast<int>(v)).Removed) continue;
    const RegionPoint p = At(static_cast<int>(v));
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  }
  const double side = std::ceil(std::sqrt(static_cast<double>(blockers_.size())));
  gridX_ = minX, gridY_ = minY;
  gridWidth_ = (maxX * 0.5 - minX * 0.5) / side * 2;
  gridHeight_ = (maxY * 0.5 - minY * 0.5) / side * 2;
  gridColumns_ = gridRows_ = static_cast<std::int64_t>(side);
  gridStart_.assign(static_cast<std::size_t>(gridColumns_ * gridRows_) + 2, 0);
  for (const int v : blockers_) ++gridStart_[CellOf(At(v).X, At(v).Y) + 2];
  for (std::size_t c = 2; c < gridStart_.size(); ++c) gridStart_[c] += gridStart_[c - 1];
  gridItems_.resize(blockers_.size());
  for (const int v : blockers_) gridItems_[gridStart_[CellOf(At(v).X, At(v).Y) + 1]++] = v;
  gridStart_.pop_back();
}

std::int64_t RingTriangulator::ColumnOf(double x) const {
  const double cell = gridWidth_ > 0 ? std::floor((x - gridX_) / gridWidth_) : 0;
  return !(cell > 0)                                     ? 0
         : cell >= static_cast<double>(gridColumns_ - 1) ? gridColumns_ - 1
                                                         : static_cast<std::int64_t>(cell);
}

std::int64_t RingTriangulator::RowOf(double y) const {
  const double cell = gridHeight_ > 0 ? std::floor((y - gridY_) / gridHeight_) : 0;
  return !(cell > 0)                                  ? 0
         : cell >= static_cast<double>(gridRows_ - 1) ? gridRows_ - 1
                                                      : static_cast<std::int64_t>(cell);
}

std::size_t RingTriangulator::CellOf(double x, double y) const {
  return static_cast<std::size_t>(ColumnOf(x) * gridRows_ + RowOf(y));
}

// A corner that may lie inside an ear: a reflex corner or a fold, not a convex one and not one
// where the ring runs straight on (that is a point of a side, and a side cannot reach into an
// ear without a reflex corner inside it).
bool RingTriangulator::MayBlock(int v) const {
  if (V(v).Removed) return false;
  const RegionPoint a = At(V(v).Prev), b = At(v), c = At(V(v).Next);
  const int turn = Orient(a, b, c);
  return turn < 0 || (turn == 0 && !(LexLess(a, b) ? LexLess(b, c) : LexLess(c, b)));
}

// Whether vertex v, a corner that may block, lies in the closed triangle a, b, c (visits of the
// triangle's own nodes excepted).
bool RingTriangulator::Blocks(int v, const int (&corners)[3]) const {
  if (!MayBlock(v)) return false;
  const int node = V(v).Node;
  const RegionPoint a = At(corners[0]), b = At(corners[1]), c = At(corners[2]), p = At(v);
  if (node == V(corners[0]).Node || node == V(corners[1]).Node || node == V(corners[2]).Node) return false;
  return Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0;
}

// An ear: a convex corner whose triangle holds no other vertex. Only corners that are not
// convex can lie inside an ear, and a convex corner never turns back.
bool RingTriangulator::IsEar(int ear, WorkMeter& meter) {
  const int corners[3] = {V(ear).Prev, ear, V(ear).Next};
  const RegionPoint a = At(corners[0]), b = At(ear), c = At(corners[2]);
  if (Orient(a, b, c) <= 0) return false;
  if (gridded_) {
    const std::int64_t c0 = ColumnOf(std::min({a.X, b.X, c.X})), c1 = ColumnOf(std::max({a.X, b.X, c.X}));
    const std::int64_t r0 = RowOf(std::min({a.Y, b.Y, c.Y})), r1 = RowOf(std::max({a.Y, b.Y, c.Y}));
    if (static_cast<std::size_t>((c1 - c0 + 1) * (r1 - r0 + 1)) <= blockers_.size() / 8) {
      std::uint64_t work = 1;
      bool blocked = false;
      for (std::int64_t column = c0; column <= c1 && !blocked; ++column) {
        const std::size_t first = static_cast<std::size_t>(column * gridRows_ + r0);
        const std::size_t last = static_cast<std::size_t>(column * gridRows_ + r1) + 1;
        for (std::size_t k = gridStart_[first]; k < gridStart_[last] && !blocked; ++k)
          blocked = Blocks(gridItems_[k], corners);
        work += 1 + gridStart_[last] - gridStart_[first];
      }
      return meter.Spend(work) && !blocked;
    }
  }
  std::size_t kept = 0;
  bool blocked = false;
  for (std::size_t k = 0; k < blockers_.size(); ++k) {
    const int v = blockers_[k];
    if (!MayBlock(v)) continue;  // convex and straight corners stay so
    blockers_[kept++] = v;
    blocked = blocked || Blocks(v, corners);
  }
  blockers_.resize(kept);
  return meter.Spend(1 + blockers_.size()) && !blocked;
}

void RingTriangulator::Remove(int vertex) {
  Vertex& v = V(vertex);
  v.Removed = true;
  V(v.Prev).Next = v.Next;
  V(v.Next).Prev = v.Prev;
}

bool RingTriangulator::Triangulate(const std::vector<RegionPoint>& points, const std::vector<int>& outer,
                                   const std::vector<std::vector<int>>& holes, WorkMeter& meter,
                                   std::vector<Triangle>& triangles) {
  points_ = &points;
  vertices_.clear();
  if (outer.size() < 3) return true;
  const int start = AddRing(outer);
  if (start < 0) return true;
  holeOrder_.clear();
  for (const std::vector<int>& hole : holes) {
    if (hole.size() < 3) continue;
    const int first = AddRing(hole);
    if (first < 0) continue;
    holeOrder_.push_back({Leftmost(first), first});
  }
  // Leftmost holes first: each one's bridge then only meets holes already joined.
  const auto leftmostFirst = [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
    return LexLess(At(a.first), At(b.first));
  };
  if (!PolledSort(holeOrder_, leftmostFirst, meter)) return false;
  for (const auto& hole : holeOrder_) {
    if (!JoinHole(hole.second, start, meter)) return false;
  }

  int remaining = 0;
  blockers_.clear();
  for (int v = 0; v < static_cast<int>(vertices_.size()); ++v) {
    if (V(v).Removed) continue;
    ++remaining;
    if (Turn(v) <= 0) blockers_.push_back(v);
  }
  BuildBlockerGrid();
  int ear = start, stop = start;
  while (remaining > 3) {
    const int prev = V(ear).Prev, next = V(ear).Next;
    if (IsEar(ear, meter)) {
      triangles.push_back({V(prev).Node, V(ear).Node, V(next).Node});
      Remove(ear);
      --remaining;
      ear = stop = V(next).Next;
      continue;
    }
    if (meter.Stopped()) return false;
    ear = next;
    if (ear != stop) continue;
    // A whole round without an ear: drop every corner that adds no area (a straight or
    // folded-back corner, or a repeated node), then go on.
    bool dropped = false;
    const int round = remaining;
    for (int k = 0; k < round && remaining > 3; ++k) {
      const int following = V(ear).Next;
      if (Turn(ear) == 0 || V(ear).Node == V(following).Node) {
        Remove(ear);
        --remaining;
        dropped = true;
      }
      ear = following;
    }
    if (!dropped || !meter.Spend(static_cast<std::uint64_t>(round))) return false;
    stop = ear;
  }
  const int last = remaining == 3 ? Orient(At(V(ear).Prev), At(ear), At(V(ear).Next)) : 0;
  if (last > 0) triangles.push_back({V(V(ear).Prev).Node, V(ear).Node, V(V(ear).Next).Node});
  return last >= 0;
}
