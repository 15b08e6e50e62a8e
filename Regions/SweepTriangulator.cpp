#include "Regions/SweepTriangulator.h"

#include <algorithm>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"

bool SweepTriangulator::Above(int a, int b) const {
  const RegionPoint p = At(a), q = At(b);
  if (p.Y != q.Y) return p.Y > q.Y;
  if (p.X != q.X) return p.X < q.X;
  return a < b;
}

// An edge is known by its upper corner; it runs from there down to the corner's Next.
bool SweepTriangulator::WestToEast::operator()(int a, int b) const {
  if (a == b) return false;
  const SweepTriangulator& s = *owner;
  const auto side = [&](int edge, RegionPoint p) { return Orient(s.At(edge), s.At(s.C(edge).Next), p); };
  if (a < 0) return side(b, s.At(-1 - a)) < 0;  // the point lies west of edge b
  if (b < 0) return side(a, s.At(-1 - b)) > 0;  // the point lies east of edge a
  // Tested against the edge that starts higher, which spans the other's upper end.
  if (s.Above(b, a)) {
    int o = side(b, s.At(a));
    if (o == 0) o = side(b, s.At(s.C(a).Next));
    return o != 0 ? o < 0 : a < b;
  }
  int o = side(a, s.At(b));
  if (o == 0) o = side(a, s.At(s.C(b).Next));
  return o != 0 ? o > 0 : a < b;
}

// Links the ring's corners, dropping repeated points and corners that turn neither way (a
// straight corner adds no area; a fold back adds none either).
void SweepTriangulator::AddRing(const std::vector<int>& ring) {
  const int first = static_cast<int>(corners_.size());
  const int count = static_cast<int>(ring.size());
  if (count < 3) return;
  for (int k = 0; k < count; ++k) {
    corners_.push_back(
        {ring[static_cast<std::size_t>(k)], first + (k + count - 1) % count, first + (k + 1) % count});
  }
  std::vector<char> removed(static_cast<std::size_t>(count), 0);
  std::vector<int> check(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) check[static_cast<std::size_t>(k)] = first + k;
  int left = count;
  while (!check.empty() && left >= 3) {
    const int v = check.back();
    check.pop_back();
    if (removed[static_cast<std::size_t>(v - first)]) continue;
    const int p = C(v).Prev, n = C(v).Next;
    if (!SameCoordinates(At(p), At(v)) && Orient(At(p), At(v), At(n)) != 0) continue;
    removed[static_cast<std::size_t>(v - first)] = 1;
    corners_[static_cast<std::size_t>(p)].Next = n;
    corners_[static_cast<std::size_t>(n)].Prev = p;
    --left;
    check.push_back(p), check.push_back(n);
  }
  for (int k = 0; k < count; ++k) {
    if (left >= 3 && !removed[static_cast<std::size_t>(k)]) order_.push_back(first + k);
  }
}

SweepTriangulator::Kind SweepTriangulator::KindOf(int v) const {
  const int p = C(v).Prev, n = C(v).Next;
  const bool prevAbove = Above(p, v), nextAbove = Above(n, v);
  const bool convex = Orient(At(p), At(v), At(n)) > 0;
  if (!prevAbove && !nextAbove) return convex ? Kind::Start : Kind::Split;
  if (prevAbove && nextAbove) return convex ? Kind::End : Kind::Merge;
  return Kind::Regular;
}

int SweepTriangulator::EdgeWestOf(int corner) const {
  auto it = status_.lower_bound(-1 - corner);
  if (it == status_.begin()) return -1;
  return *--it;
}

void SweepTriangulator::AddDiagonal(int a, int b) {
  if (SameCoordinates(At(a), At(b))) return;
  diagonals_.push_back({a, b});
  diagonals_.push_back({b, a});
}

// The sweep: downward edges west of the interior are kept in status_, each with a helper,
// the lowest corner seen so far between it and the next edge east; split and merge corners
// are joined by diagonals to helpers, which leaves every piece monotone.
bool SweepTriangulator::Sweep(WorkMeter& meter) {
  if (!PolledSort(
          order_, [&](int a, int b) { return Above(a, b); }, meter))
    return false;
  helper_.assign(corners_.size(), -1);
  kind_.assign(corners_.size(), Kind::Regular);
  status_.clear();
  const auto isMerge = [&](int edge) {
    const int h = helper_[static_cast<std::size_t>(edge)];
    return h >= 0 && kind_[static_cast<std::size_t>(h)] == Kind::Merge;
  };
  // Ends the edge arriving at v from above: its helper, if a merge corner, is joined to v.
  const auto endEdgeFromAbove = [&](int v) {
    const int e = C(v).Prev;
    if (isMerge(e)) AddDiagonal(v, helper_[static_cast<std::size_t>(e)]);
    return status_.erase(e) == 1;
  };
  const auto startEdge = [&](int v) {
    helper_[static_cast<std::size_t>(v)] = v;
    status_.insert(v);
  };
  // The edge west of v gets v as its helper, joined to a merge corner that helped it.
  const auto helpEdgeWest = [&](int v, bool always) {
    const int west = EdgeWestOf(v);
    if (west < 0) return false;
    if (always || isMerge(west)) AddDiagonal(v, helper_[static_cast<std::size_t>(west)]);
    helper_[static_cast<std::size_t>(west)] = v;
    return true;
  };
  for (std::size_t k = 0; k < order_.size(); ++k) {
    if (!meter.SpendOnItem(k)) return false;
    const int v = order_[k];
    const Kind kind = KindOf(v);
    kind_[static_cast<std::size_t>(v)] = kind;
    bool fine = true;
    switch (kind) {
      case Kind::Start:
        startEdge(v);
        break;
      case Kind::End:
        fine = endEdgeFromAbove(v);
        break;
      case Kind::Split:
        fine = helpEdgeWest(v, true);
        startEdge(v);
        break;
      case Kind::Merge:
        fine = endEdgeFromAbove(v) && helpEdgeWest(v, false);
        break;
      case Kind::Regular:
        if (Above(C(v).Prev, v)) {  // on a west boundary: the region lies east
          fine = endEdgeFromAbove(v);
          startEdge(v);
        } else {
          fine = helpEdgeWest(v, false);
        }
        break;
    }
    if (!fine) return false;
  }
  return meter.Spend(1 + order_.size() * 4);
}

// Each corner's diagonals in counter-clockwise order from the direction of its edge.
bool SweepTriangulator::SortDiagonals(WorkMeter& meter) {
  if (!PolledSort(diagonals_, std::less<std::pair<int, int>>(), meter)) return false;
  diagonals_.erase(std::unique(diagonals_.begin(), diagonals_.end()), diagonals_.end());
  diagonalStart_.assign(corners_.size() + 1, 0);
  for (const auto& d : diagonals_) ++diagonalStart_[static_cast<std::size_t>(d.first) + 1];
  for (std::size_t c = 1; c < diagonalStart_.size(); ++c) diagonalStart_[c] += diagonalStart_[c - 1];
  diagonalTo_.resize(diagonals_.size());
  for (std::size_t k = 0; k < diagonals_.size(); ++k) diagonalTo_[k] = diagonals_[k].second;
  for (std::size_t c = 0; c < corners_.size(); ++c) {
    const int v = static_cast<int>(c);
    const RegionPoint p = At(v), ahead = At(C(v).Next);
    const auto turn = [&](int d) {
      const int o = Orient(p, ahead, At(d));
      if (o > 0) return 1;
      if (o < 0) return 3;
      return LexLess(p, ahead) == LexLess(p, At(d)) ? 0 : 2;
    };
    std::sort(diagonalTo_.begin() + static_cast<std::ptrdiff_t>(diagonalStart_[c]),
              diagonalTo_.begin() + static_cast<std::ptrdiff_t>(diagonalStart_[c + 1]), [&](int a, int b) {
                const int ta = turn(a), tb = turn(b);
                return ta != tb ? ta < tb : Orient(p, At(a), At(b)) > 0;
              });
  }
  return meter.Spend(1 + diagonals_.size());
}

// The pieces: faces of the ring edges and the diagonals, the region on their left. Arriving
// at a corner, a piece turns into the edge just clockwise of the one it came along.
bool SweepTriangulator::TracePieces(WorkMeter& meter, std::vector<Triangle>& triangles) {
  edgeDone_.assign(corners_.size(), 0);
  diagonalDone_.assign(diagonalTo_.size(), 0);
  const auto trace = [&](int from, int diagonal) {  // diagonal: entry of diagonalTo_, or -1 for the ring edge
    piece_.clear();
    for (std::size_t steps = 0; steps <= corners_.size() + diagonalTo_.size(); ++steps) {
      char& done = diagonal < 0 ? edgeDone_[static_cast<std::size_t>(from)]
                                : diagonalDone_[static_cast<std::size_t>(diagonal)];
      if (done) return !piece_.empty();
      done = 1;
      piece_.push_back(from);
      const int to = diagonal < 0 ? C(from).Next : diagonalTo_[static_cast<std::size_t>(diagonal)];
      const std::size_t first = diagonalStart_[static_cast<std::size_t>(to)],
                        last = diagonalStart_[static_cast<std::size_t>(to) + 1];
      // The edge back to `from` in the corner's counter-clockwise list (edge, diagonals, edge back).
      std::size_t back = last - first + 1;
      if (diagonal >= 0) {
        back = 0;
        for (std::size_t k = first; k < last; ++k) {
          if (diagonalTo_[k] == from) back = k - first + 1;
        }
        if (back == 0) return false;
      }
      from = to;
      diagonal = back == 1 ? -1 : static_cast<int>(first + back - 2);
    }
    return false;
  };
  for (const int v : order_) {
    if (edgeDone_[static_cast<std::size_t>(v)]) continue;
    if (!trace(v, -1) || !TriangulatePiece(triangles) || !meter.Spend(1 + piece_.size() * 4)) return false;
  }
  for (const int v : order_) {
    for (std::size_t k = diagonalStart_[static_cast<std::size_t>(v)];
         k < diagonalStart_[static_cast<std::size_t>(v) + 1]; ++k) {
      if (diagonalDone_[k]) continue;
      if (!trace(v, static_cast<int>(k)) || !TriangulatePiece(triangles) ||
          !meter.Spend(1 + piece_.size() * 4)) {
        return false;
      }
    }
  }
  return true;
}

void SweepTriangulator::Emit(int a, int b, int c, std::vector<Triangle>& triangles) const {
  const int o = Orient(At(a), At(b), At(c));
  if (o == 0) return;
  if (o < 0) std::swap(b, c);
  triangles.push_back({C(a).Node, C(b).Node, C(c).Node});
}

// A piece monotone in y, counter-clockwise: from its top, its edges run down its west side
// and back up its east side. Corners are taken from the top down; those not yet joined wait
// on a stack, which always forms a reflex chain.
bool SweepTriangulator::TriangulatePiece(std::vector<Triangle>& triangles) {
  const std::size_t count = piece_.size();
  if (count < 3) return true;
  pieceOrder_.resize(count);
  for (std::size_t k = 0; k < count; ++k) pieceOrder_[k] = static_cast<int>(k);
  std::sort(pieceOrder_.begin(), pieceOrder_.end(), [&](int a, int b) {
    return Above(piece_[static_cast<std::size_t>(a)], piece_[static_cast<std::size_t>(b)]);
  });
  onLeftChain_.assign(count, 0);
  const std::size_t top = static_cast<std::size_t>(pieceOrder_.front()),
                    bottom = static_cast<std::size_t>(pieceOrder_.back());
  for (std::size_t k = top; k != bottom; k = (k + 1) % count) onLeftChain_[k] = 1;
  const auto corner = [&](int position) { return piece_[static_cast<std::size_t>(position)]; };
  const auto west = [&](int position) { return onLeftChain_[static_cast<std::size_t>(position)] != 0; };
  stack_.assign({pieceOrder_[0], pieceOrder_[1]});
  for (std::size_t j = 2; j + 1 < count; ++j) {
    const int u = pieceOrder_[j];
    if (west(u) != west(stack_.back())) {
      while (stack_.size() > 1) {
        const int s = stack_.back();
        stack_.pop_back();
        Emit(corner(u), corner(s), corner(stack_.back()), triangles);
      }
      stack_.assign({pieceOrder_[j - 1], u});
      continue;
    }
    int last = stack_.back();
    stack_.pop_back();
    while (!stack_.empty()) {
      const int o = Orient(At(corner(stack_.back())), At(corner(last)), At(corner(u)));
      if (west(u) ? o <= 0 : o >= 0) break;
      Emit(corner(u), corner(last), corner(stack_.back()), triangles);
      last = stack_.back();
      stack_.pop_back();
    }
    stack_.push_back(last);
    stack_.push_back(u);
  }
  const int u = pieceOrder_[count - 1];
  while (stack_.size() > 1) {
    const int s = stack_.back();
    stack_.pop_back();
    Emit(corner(u), corner(s), corner(stack_.back()), triangles);
  }
  return true;
}

bool SweepTriangulator::Triangulate(const std::vector<RegionPoint>& points, const std::vector<int>& outer,
                                    const std::vector<std::vector<int>>& holes, WorkMeter& meter,
                                    std::vector<Triangle>& triangles) {
  points_ = &points;
  corners_.clear();
  order_.clear();
  diagonals_.clear();
  AddRing(outer);
  if (order_.empty()) return true;
  for (const std::vector<int>& hole : holes) AddRing(hole);
  return Sweep(meter) && SortDiagonals(meter) && TracePieces(meter, triangles);
}
