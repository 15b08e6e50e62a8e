#include "Unit1/StoredTriangleIndex.h"

#include <cmath>

#include "MyFunc/Tolerance.h"
#include "Unit1/MemoryPrefetch.h"
#include "Unit1/ResizeWithPolls.h"

namespace {

// Up to four cells (the tolerance box is far smaller than a cell) near one vertex.
struct NearCells {
  CellIndex Cell[4];
  int Count = 0;
};

}  // namespace

bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate) {
  const TriangleVertex* s = stored.V;
  const TriangleVertex* q = candidate.V;
  if (SameVertex(s[0], q[0])) return SameVertex(s[1], q[1]) && SameVertex(s[2], q[2]);
  if (SameVertex(s[0], q[1])) return SameVertex(s[1], q[2]) && SameVertex(s[2], q[0]);
  if (SameVertex(s[0], q[2])) return SameVertex(s[1], q[0]) && SameVertex(s[2], q[1]);
  return false;
}

// A triangle is filed under the cells of its vertices in their cyclic order, read from the
// rotation that is least (compared cell by cell). A stored triangle equals the candidate only
// when the candidate is one of its rotations with every vertex within the tolerance of the
// stored one; the stored vertex then lies in a cell near the candidate's vertex, so the cells of
// the stored triangle, rotated alike, are one choice of a near cell per candidate vertex, and
// the least rotation of that choice is the key it was filed under. The cost of a test is thus
// independent of how many stored triangles share a vertex.
std::uint32_t StoredTriangleIndex::KeyHash(CellIndex a, CellIndex b, CellIndex c) {
  auto before = [](CellIndex x0, CellIndex x1, CellIndex x2, CellIndex y0, CellIndex y1, CellIndex y2) {
    return x0 != y0 ? x0 < y0 : x1 != y1 ? x1 < y1 : x2 < y2;
  };
  CellIndex k0 = a, k1 = b, k2 = c;
  if (before(b, c, a, k0, k1, k2)) k0 = b, k1 = c, k2 = a;
  if (before(c, a, b, k0, k1, k2)) k0 = c, k1 = a, k2 = b;
  std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(k0)) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(k1)) * 0xC2B2AE3D27D4EB4Full;
  h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(k2)) * 0x165667B19E3779F9ull;
  h ^= h >> 31;
  h *= 0xD6E8FEB86659FD93ull;
  return static_cast<std::uint32_t>(h >> 32);
}

bool StoredTriangleIndex::Add(TriangleIndex index, const CellIndex (&vertexCells)[3],
                              const std::function<bool()>& aborted) {
  if (2 * (filedCount_ + 1) > slots_.size() && !Grow(aborted)) return false;
  Place(Slot{KeyHash(vertexCells[0], vertexCells[1], vertexCells[2]), index});
  ++filedCount_;
  return true;
}

// A vertex of an earlier triangle need not lie in a cell of the endpoint index; such a triangle
// is kept apart and compared with every candidate. A vertex that is not finite matches nothing.
bool StoredTriangleIndex::AddEarlier(TriangleIndex index, const TriangleRec& triangle,
                                     const std::function<bool()>& aborted) {
  CellIndex cells[3];
  for (int v = 0; v < 3; ++v) {
    const TriangleVertex& vertex = triangle.V[v];
    if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Y)) return true;  // it equals no candidate
    cells[v] = endpoints_.CellAt(vertex.X, vertex.Y);
    if (cells[v] == CellTable::kNoCell) {
      unfiled_.push_back(index);
      return true;
    }
  }
  return Add(index, cells, aborted);
}

void StoredTriangleIndex::Place(const Slot& entry) {
  std::size_t slot = entry.Hash & Mask();
  while (slots_[slot].Triangle != kEmpty) slot = (slot + 1) & Mask();
  slots_[slot] = entry;
}

bool StoredTriangleIndex::Reserve(std::size_t count, const std::function<bool()>& aborted) {
  std::size_t size = slots_.empty() ? 512 : slots_.size();
  while (size < 2 * count) size *= 2;
  return size == slots_.size() || Rehash(size, aborted);
}

bool StoredTriangleIndex::Grow(const std::function<bool()>& aborted) {
  return Rehash(slots_.empty() ? 512 : 2 * slots_.size(), aborted);
}

// Places every filed triangle again in a table of the given size: the slot keeps the whole hash.
bool StoredTriangleIndex::Rehash(std::size_t size, const std::function<bool()>& aborted) {
  std::vector<Slot> old;
  if (!ResizeWithPolls(old, size, Slot{0, kEmpty}, aborted)) return false;
  old.swap(slots_);
  for (std::size_t slot = 0; slot < old.size(); ++slot) {
    if (slot % 4096 == 4095 && aborted()) return false;
    if (old[slot].Triangle != kEmpty) Place(old[slot]);
  }
  return true;
}

// Every triangle filed under the key lies in the run of used slots that starts at its first
// slot; the few whose hash agrees get the exact test.
bool StoredTriangleIndex::HoldsEqual(const TriangleList& stored, const TriangleRec& candidate,
                                     std::uint32_t hash) const {
  for (std::size_t slot = hash & Mask(); slots_[slot].Triangle != kEmpty; slot = (slot + 1) & Mask()) {
    if (slots_[slot].Hash == hash && EqualTriangles(stored[slots_[slot].Triangle], candidate)) return true;
  }
  return false;
}

void StoredTriangleIndex::Prefetch(const EndpointIndex::Filing (&filings)[3]) const {
  // A vertex whose tolerance box spans cells (a hub at a cell corner, as the origin is) is
  // mostly still alone in the cell it is filed in: that choice of cells is the likely key.
  if (slots_.empty()) return;
  PrefetchForReading(&slots_[KeyHash(filings[0].Cell(), filings[1].Cell(), filings[2].Cell()) & Mask()]);
}

bool StoredTriangleIndex::IsNew(const TriangleList& stored, const TriangleRec& candidate,
                                const EndpointIndex::Filing (&filings)[3]) const {
  for (const TriangleIndex t : unfiled_) {
    if (EqualTriangles(stored[t], candidate)) return false;
  }
  if (filedCount_ == 0) return true;
  NearCells near[3];
  for (int v = 0; v < 3; ++v) {
    NearCells& cells = near[v];
    const TriangleVertex& vertex = candidate.V[v];
    endpoints_.ForEachCellNear(filings[v], vertex.X, vertex.Y, [&cells](CellIndex cell) {
      if (cells.Count < 4) cells.Cell[cells.Count++] = cell;
    });
  }
  for (int a = 0; a < near[0].Count; ++a) {
    for (int b = 0; b < near[1].Count; ++b) {
      for (int c = 0; c < near[2].Count; ++c) {
        if (HoldsEqual(stored, candidate, KeyHash(near[0].Cell[a], near[1].Cell[b], near[2].Cell[c])))
          return false;
      }
    }
  }
  return true;
}
