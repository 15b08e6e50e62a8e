#include "Unit1/IndexedTriangleSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "MyFunc/EscKey.h"
#include "MyFunc/Tolerance.h"
#include "Unit1/EndpointIndex.h"
#include "Unit1/SearchLines.h"
#include "Unit1/StoredTriangleIndex.h"

namespace {

constexpr std::uint32_t kStepsBetweenPolls = 4096;

bool IsFinite(const ScaledLine& s) {
  return std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2) && std::isfinite(s.Y2);
}

void SwapVertices2And3(TriangleRec& triangle) {
  SwapReal(triangle.V[1].X, triangle.V[2].X);
  SwapReal(triangle.V[1].Y, triangle.V[2].Y);
}

// The working state of one indexed search.
//
// The plain search takes every line i, then every line j that passes its test against i, then
// every line k that closes the triangle, in ascending order at each level, and stores a closed
// candidate unless an equal one is stored. This search keeps that order but draws j and k from
// the index: a j that passes has an endpoint within the tolerance of P2 (the end of line i), and
// a k that closes has an endpoint within the tolerance of P1 (the start of line i). Lines that
// are left out could neither pass nor close, so the same triangles are met in the same order.
// The tests themselves are the plain search's, on the same scaled values.
class IndexedSearch {
 public:
  IndexedSearch(const SearchInput& input, TriangleList& triangles)
      : input_(input), triangles_(triangles), storedIndex_(endpoints_.Grid()) {}

  bool Run() {
    const std::int32_t n = input_.Lines.Count();
    if (n == 0) return true;
    if (Aborted() || !endpoints_.Build(input_, [this] { return Aborted(); })) return false;
    for (std::int32_t t = 0; t < triangles_.Count(); ++t) storedIndex_.Add(t, triangles_[t]);
    for (std::int32_t i = 0; i < n; ++i) {
      if (Aborted()) return false;
      const LineRec& lineI = input_.Lines[i];
      if (!IsUsableLine(lineI)) continue;
      const ScaledLine p = Scaled(lineI);
      if (!IsFinite(p)) continue;  // a point that is not finite meets nothing: no triangle
      if (!TryLineI(i, p)) return false;
    }
    return true;
  }

 private:
  bool Aborted() {
    if (!aborted_ && EscPressed()) aborted_ = true;
    return aborted_;
  }
  // Polls Escape once every so many steps of work; true when the search is to stop.
  bool AbortedAfterStep() { return (++steps_ % kStepsBetweenPolls == 0) ? Aborted() : aborted_; }

  ScaledLine Scaled(const LineRec& line) const { return ScaleLine(line, input_.GroupScale, input_.BzSeen); }
  ScaledLine Scaled(std::int32_t line) const { return Scaled(input_.Lines[line]); }

  // False when Escape stopped the search.
  bool TryLineI(std::int32_t i, const ScaledLine& p) {
    CollectLinesK(i, p);
    if (linesK_.empty()) return true;
    CollectLinesJ(p);
    TriangleRec candidate{};
    candidate.V[0] = TriangleVertex{p.X1, p.Y1, 0.0};
    candidate.V[1] = TriangleVertex{p.X2, p.Y2, 0.0};
    for (const std::int32_t j : linesJ_) {
      if (AbortedAfterStep()) return false;
      if (j == i || !SetVertex3FromLineJ(Scaled(j), candidate)) continue;
      if (!TryLinesK(j, candidate)) return false;
    }
    return true;
  }

  // The lines other than i with an endpoint near P1, ascending: every k that can close.
  void CollectLinesK(std::int32_t i, const ScaledLine& p) {
    linesK_.clear();
    endpoints_.AppendLinesNear(p.X1, p.Y1, linesK_);
    SortUnique(linesK_);
    linesK_.erase(std::remove(linesK_.begin(), linesK_.end(), i), linesK_.end());
  }

  // The j lines to test, ascending: those near P2, or, when far fewer lines can close than touch
  // P2 (the end of line i is a hub), those near an endpoint of a closing candidate. A j that
  // leads to a closing has vertex 3 within the tolerance of an endpoint of the closing k, so it
  // is among the latter; a j that leads to none stores nothing and may be left out.
  void CollectLinesJ(const ScaledLine& p) {
    linesJ_.clear();
    const std::size_t nearP2 = endpoints_.CountNear(p.X2, p.Y2);
    if (linesK_.size() * 4 < nearP2 && CountNearLinesK() < nearP2) {
      for (const std::int32_t k : linesK_) {
        const ScaledLine r = Scaled(k);
        if (std::isfinite(r.X1) && std::isfinite(r.Y1)) endpoints_.AppendLinesNear(r.X1, r.Y1, linesJ_);
        if (std::isfinite(r.X2) && std::isfinite(r.Y2)) endpoints_.AppendLinesNear(r.X2, r.Y2, linesJ_);
      }
    } else {
      endpoints_.AppendLinesNear(p.X2, p.Y2, linesJ_);
    }
    SortUnique(linesJ_);
  }

  std::size_t CountNearLinesK() const {
    std::size_t count = 0;
    for (const std::int32_t k : linesK_) {
      const ScaledLine r = Scaled(k);
      if (std::isfinite(r.X1) && std::isfinite(r.Y1)) count += endpoints_.CountNear(r.X1, r.Y1);
      if (std::isfinite(r.X2) && std::isfinite(r.Y2)) count += endpoints_.CountNear(r.X2, r.Y2);
    }
    return count;
  }

  // The plain test of line j against line i: j must start or end at P2 without being line i
  // again (either way round); its other end becomes vertex 3. False when j is rejected.
  static bool SetVertex3FromLineJ(const ScaledLine& q, TriangleRec& candidate) {
    const TriangleVertex& p1 = candidate.V[0];
    const TriangleVertex& p2 = candidate.V[1];
    if (SamePoint(q.X1, q.Y1, p2.X, p2.Y)) {
      if (SamePoint(q.X2, q.Y2, p1.X, p1.Y)) return false;
      candidate.V[2] = TriangleVertex{q.X2, q.Y2, 0.0};
    } else if (SamePoint(q.X2, q.Y2, p2.X, p2.Y)) {
      if (SamePoint(q.X1, q.Y1, p1.X, p1.Y)) return false;
      candidate.V[2] = TriangleVertex{q.X1, q.Y1, 0.0};
    } else {
      return false;
    }
    return true;
  }

  // The first k that closes the candidate decides: it is stored or found stored already, and
  // every later k that closes it would bring the very same candidate, which is then stored.
  // False when Escape stopped the search.
  bool TryLinesK(std::int32_t j, TriangleRec& candidate) {
    const TriangleVertex& v3 = candidate.V[2];
    const TriangleVertex& p1 = candidate.V[0];
    for (const std::int32_t k : linesK_) {
      if (AbortedAfterStep()) return false;
      if (k == j) continue;
      const ScaledLine r = Scaled(k);
      const bool closes = SamePoint(r.X1, r.Y1, v3.X, v3.Y)
                              ? SamePoint(r.X2, r.Y2, p1.X, p1.Y)
                              : SamePoint(r.X2, r.Y2, v3.X, v3.Y) && SamePoint(r.X1, r.Y1, p1.X, p1.Y);
      if (closes) {
        StoreIfNew(candidate);
        break;
      }
    }
    return true;
  }

  // Stores the candidate in counter-clockwise order unless it is stored already; the candidate
  // itself is left as it was.
  void StoreIfNew(TriangleRec& candidate) {
    const bool exchanged = !IsCounterClockwise(candidate);
    if (exchanged) SwapVertices2And3(candidate);
    if (storedIndex_.IsNew(triangles_, candidate)) {
      triangles_.Add(candidate);
      storedIndex_.Add(triangles_.Count() - 1, candidate);
    }
    if (exchanged) SwapVertices2And3(candidate);
  }

  const SearchInput& input_;
  TriangleList& triangles_;
  EndpointIndex endpoints_;
  StoredTriangleIndex storedIndex_;
  std::vector<std::int32_t> linesJ_;
  std::vector<std::int32_t> linesK_;
  std::uint32_t steps_ = 0;
  bool aborted_ = false;
};

}  // namespace

bool FindTrianglesIndexed(const SearchInput& input, TriangleList& triangles) {
  return IndexedSearch(input, triangles).Run();
}
