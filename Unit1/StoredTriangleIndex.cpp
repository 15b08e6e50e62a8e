#include "Unit1/StoredTriangleIndex.h"

#include <cmath>

#include "MyFunc/Tolerance.h"

namespace {

constexpr std::int32_t kEndOfChain = -1;

bool SameVertex(const TriangleVertex& a, const TriangleVertex& b) { return SamePoint(a.X, a.Y, b.X, b.Y); }

bool IsFinite(const TriangleVertex& v) { return std::isfinite(v.X) && std::isfinite(v.Y); }

}  // namespace

bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate) {
  const TriangleVertex* s = stored.V;
  const TriangleVertex* q = candidate.V;
  if (SameVertex(s[0], q[0])) return SameVertex(s[1], q[1]) && SameVertex(s[2], q[2]);
  if (SameVertex(s[0], q[1])) return SameVertex(s[1], q[2]) && SameVertex(s[2], q[0]);
  if (SameVertex(s[0], q[2])) return SameVertex(s[1], q[0]) && SameVertex(s[2], q[1]);
  return false;
}

// A triangle is filed under every vertex (once per distinct cell). Whichever branch makes a
// stored triangle equal to a candidate, one of its vertices is within the tolerance of the
// candidate's vertex 1, so the cells near that one vertex hold every stored triangle that can
// equal the candidate. A vertex that is not finite matches nothing and is not filed.
void StoredTriangleIndex::Add(std::int32_t index, const TriangleRec& triangle) {
  CellKey filed[3];
  int filedCount = 0;
  for (const TriangleVertex& v : triangle.V) {
    if (!IsFinite(v)) continue;
    const CellKey key = grid_.CellOf(v.X, v.Y);
    bool already = false;
    for (int f = 0; f < filedCount; ++f) already = already || filed[f] == key;
    if (already) continue;
    filed[filedCount++] = key;
    const auto cell = static_cast<std::size_t>(cells_.FindOrAdd(key));
    if (cell == cellFirst_.size()) cellFirst_.push_back(kEndOfChain);
    entryTriangle_.push_back(index);
    entryNext_.push_back(cellFirst_[cell]);
    cellFirst_[cell] = static_cast<std::int32_t>(entryTriangle_.size() - 1);
  }
}

bool StoredTriangleIndex::IsNew(const TriangleList& stored, const TriangleRec& candidate) const {
  const TriangleVertex& v1 = candidate.V[0];
  if (!IsFinite(v1)) return true;  // no stored vertex is within the tolerance of it
  const CellRange range = grid_.CellsNear(v1.X, v1.Y);
  for (std::int64_t cx = range.XLow; cx <= range.XHigh; ++cx) {
    for (std::int64_t cy = range.YLow; cy <= range.YHigh; ++cy) {
      const std::int32_t cell = cells_.Find(CellKey{cx, cy});
      if (cell == CellTable::kNoCell) continue;
      for (std::int32_t e = cellFirst_[static_cast<std::size_t>(cell)]; e != kEndOfChain;
           e = entryNext_[static_cast<std::size_t>(e)]) {
        if (EqualTriangles(stored[entryTriangle_[static_cast<std::size_t>(e)]], candidate)) return false;
      }
    }
  }
  return true;
}
