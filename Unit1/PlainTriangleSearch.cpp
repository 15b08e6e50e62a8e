#include "Unit1/TriangleSearch.h"

#include <cmath>

#include "MyFunc/EscKey.h"
#include "MyFunc/Orientation.h"
#include "MyFunc/Tolerance.h"
#include "Unit1/SearchLines.h"

namespace {

// The working state of one plain search: the abort flag, polled at every candidate index.
class PlainSearch {
 public:
  PlainSearch(const SearchInput& input, TriangleList& triangles) : input_(input), triangles_(triangles) {}

  bool Run() {
    const std::int32_t n = input_.Lines.Count();
    for (std::int32_t i = 0; i < n && !Aborted(); ++i) {
      const LineRec& lineI = input_.Lines[i];
      if (!IsUsableLine(lineI)) continue;
      const ScaledLine p = Scaled(lineI);
      TriangleRec candidate{};
      candidate.V[0] = TriangleVertex{p.X1, p.Y1, 0.0};
      candidate.V[1] = TriangleVertex{p.X2, p.Y2, 0.0};
      TryLinesJ(i, candidate);
    }
    return !aborted_;
  }

 private:
  bool Aborted() {
    if (!aborted_ && EscPressed()) aborted_ = true;
    return aborted_;
  }

  ScaledLine Scaled(const LineRec& line) const { return ScaleLine(line, input_.GroupScale, input_.BzSeen); }

  // Line j must start or end at the end point of line i; its other end becomes vertex 3.
  void TryLinesJ(std::int32_t i, TriangleRec& candidate) {
    const TriangleVertex& p1 = candidate.V[0];
    const TriangleVertex& p2 = candidate.V[1];
    const std::int32_t n = input_.Lines.Count();
    for (std::int32_t j = 0; j < n; ++j) {
      if (j == i) continue;
      if (Aborted()) return;
      const LineRec& lineJ = input_.Lines[j];
      if (!IsUsableLine(lineJ)) continue;
      const ScaledLine q = Scaled(lineJ);
      if (SamePoint(q.X1, q.Y1, p2.X, p2.Y)) {
        if (SamePoint(q.X2, q.Y2, p1.X, p1.Y)) continue;  // line i reversed
        candidate.V[2] = TriangleVertex{q.X2, q.Y2, 0.0};
      } else if (SamePoint(q.X2, q.Y2, p2.X, p2.Y)) {
        if (SamePoint(q.X1, q.Y1, p1.X, p1.Y)) continue;  // line i again
        candidate.V[2] = TriangleVertex{q.X1, q.Y1, 0.0};
      } else {
        continue;
      }
      TryLinesK(i, j, candidate);
      if (aborted_) return;
    }
  }

  // Line k must join vertex 3 back to the start point of line i.
  void TryLinesK(std::int32_t i, std::int32_t j, TriangleRec& candidate) {
    const std::int32_t n = input_.Lines.Count();
    for (std::int32_t k = 0; k < n; ++k) {
      if (k == i || k == j) continue;
      if (Aborted()) return;
      const LineRec& lineK = input_.Lines[k];
      if (!IsUsableLine(lineK)) continue;
      const ScaledLine r = Scaled(lineK);
      const TriangleVertex& v3 = candidate.V[2];
      const TriangleVertex& p1 = candidate.V[0];
      const bool closes = SamePoint(r.X1, r.Y1, v3.X, v3.Y) ? SamePoint(r.X2, r.Y2, p1.X, p1.Y)
                                                             : SamePoint(r.X2, r.Y2, v3.X, v3.Y) &&
                                                                   SamePoint(r.X1, r.Y1, p1.X, p1.Y);
      if (closes) StoreIfNew(candidate);
    }
  }

  // Stores the candidate in counter-clockwise order unless it is stored already; the
  // candidate itself is left as it was for the following j and k steps.
  void StoreIfNew(TriangleRec& candidate) {
    const bool exchanged = !IsCounterClockwise(candidate);
    if (exchanged) SwapVertices2And3(candidate);
    if (IsNewTriangle(triangles_, candidate)) triangles_.Add(candidate);
    if (exchanged) SwapVertices2And3(candidate);
  }

  const SearchInput& input_;
  TriangleList& triangles_;
  bool aborted_ = false;
};

}  // namespace

// The exact sign, so that every rotation of a nearly flat triangle gets the same answer and
// the duplicate test recognises the later finds of a triangle as rotations of the first.
bool IsCounterClockwise(const TriangleRec& triangle) {
  const TriangleVertex* v = triangle.V;
  for (const TriangleVertex& vertex : triangle.V) {
    if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Y)) return false;  // no orientation at all
  }
  return OrientationSign(v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y) >= 0;
}

// Only the first branch whose first vertex matches is tried: a stored triangle equals the
// candidate when the candidate is one of its rotations.
bool IsNewTriangle(const TriangleList& stored, const TriangleRec& candidate) {
  const TriangleVertex* q = candidate.V;
  for (const TriangleRec& s : stored) {
    bool equal = false;
    if (SameVertex(s.V[0], q[0])) {
      equal = SameVertex(s.V[1], q[1]) && SameVertex(s.V[2], q[2]);
    } else if (SameVertex(s.V[0], q[1])) {
      equal = SameVertex(s.V[1], q[2]) && SameVertex(s.V[2], q[0]);
    } else if (SameVertex(s.V[0], q[2])) {
      equal = SameVertex(s.V[1], q[0]) && SameVertex(s.V[2], q[1]);
    }
    if (equal) return false;
  }
  return true;
}

bool FindTrianglesPlain(const SearchInput& input, TriangleList& triangles) {
  return PlainSearch(input, triangles).Run();
}
