#include "Regions/RingTriangulator.h"

#include <algorithm>

#include "Regions/Geometry.h"

// Links the ring and drops its straight corners (a node where the ring runs on in the same
// direction, such as where another line ends on it): they add no area, and a triangle fan over
// a straight side would only add slivers. Returns a vertex of the ring, -1 when fewer than
// three corners remain.
int RingTriangulator::AddRing(const std::vector<int>& ring) {
  const int first = static_cast<int>(vertices_.size());
  const int count = static_cast<int>(ring.size());
  for (int k = 0; k < count; ++k) {
    vertices_.push_back({ring[static_cast<std::size_t>(k)], first + (k + count - 1) % count, first + (k + 1) % count, false});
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
int RingTriangulator::Turn(int vertex) const { return Orient(At(V(vertex).Prev), At(vertex), At(V(vertex).Next)); }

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
    if (v != p && V(v).Node != V(p).Node && inWedge && Orient(low, high, r) <= 0 &&
        LocallyInside(v, m)) {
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

// An ear: a convex corner whose triangle holds no other vertex (closed triangle; visits of its
// own three nodes excepted).
bool RingTriangulator::IsEar(int ear, WorkMeter& meter) {
  const int prev = V(ear).Prev, next = V(ear).Next;
  const RegionPoint a = At(prev), b = At(ear), c = At(next);
  if (Orient(a, b, c) <= 0) return false;
  const int na = V(prev).Node, nb = V(ear).Node, nc = V(next).Node;
  std::size_t kept = 0;
  bool blocked = false;
  for (std::size_t k = 0; k < blockers_.size(); ++k) {
    const int v = blockers_[k];
    if (V(v).Removed || Turn(v) > 0) continue;  // a convex corner stays convex
    blockers_[kept++] = v;
    if (blocked) continue;
    const int node = V(v).Node;
    if (node == na || node == nb || node == nc) continue;
    const RegionPoint p = At(v);
    if (Orient(a, b, p) >= 0 && Orient(b, c, p) >= 0 && Orient(c, a, p) >= 0) blocked = true;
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
  std::sort(holeOrder_.begin(), holeOrder_.end(),
            [&](const std::pair<int, int>& a, const std::pair<int, int>& b) { return LexLess(At(a.first), At(b.first)); });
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
    // A whole round without an ear: drop one corner that adds no area (a straight or
    // folded-back corner, or a repeated node), then go on.
    bool dropped = false;
    int v = ear;
    do {
      if (Turn(v) == 0 || V(v).Node == V(V(v).Next).Node) {
        ear = stop = V(v).Next;
        Remove(v);
        --remaining;
        dropped = true;
        break;
      }
      v = V(v).Next;
    } while (v != ear);
    if (!dropped) return false;
  }
  const int last = remaining == 3 ? Orient(At(V(ear).Prev), At(ear), At(V(ear).Next)) : 0;
  if (last > 0) triangles.push_back({V(V(ear).Prev).Node, V(ear).Node, V(V(ear).Next).Node});
  return last >= 0;
}
