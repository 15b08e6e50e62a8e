#include "Unit1/StoredTriangleIndex.h"

#include <cmath>

#include "MyFunc/Tolerance.h"

namespace {

constexpr std::int32_t kEndOfChain = -1;

bool SameVertex(const TriangleVertex& a, const TriangleVertex& b) {
  return SamePoint(a.X, a.Y, b.X, b.Y);
}

}  // namespace

bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate) {
  const TriangleVertex* s = stored.V;
  const TriangleVertex* q = candidate.V;
  if (SameVertex(s[0], q[0])) return SameVertex(s[1], q[1]) && SameVertex(s[2], q[2]);
  if (SameVertex(s[0], q[1])) return SameVertex(s[1], q[2]) && SameVertex(s[2], q[0]);
  if (SameVertex(s[0], q[2])) return SameVertex(s[1], q[0]) && SameVertex(s[2], q[1]);
  return false;
}

// A triangle is filed under the cell of every vertex (once per distinct cell). Whichever branch
// makes a stored triangle equal to a candidate, each vertex of the candidate has a vertex of the
// stored triangle within the tolerance, so the cells near any one vertex of the candidate hold
// every stored triangle that can equal it. The test looks near the vertex with the fewest
// triangles filed around it (a hub shared by many triangles is avoided).
void StoredTriangleIndex::Add(std::int32_t index, const std::int32_t (&vertexCells)[3]) {
  File(index, vertexCells[0]);
  if (vertexCells[1] != vertexCells[0]) File(index, vertexCells[1]);
  if (vertexCells[2] != vertexCells[0] && vertexCells[2] != vertexCells[1]) File(index, vertexCells[2]);
}

// A vertex of an earlier triangle need not lie in a cell of the endpoint index; such a triangle
// is kept apart and compared with every candidate. A vertex that is not finite matches nothing.
void StoredTriangleIndex::AddEarlier(std::int32_t index, const TriangleRec& triangle) {
  std::int32_t cells[3];
  for (int v = 0; v < 3; ++v) {
    const TriangleVertex& vertex = triangle.V[v];
    if (!std::isfinite(vertex.X) || !std::isfinite(vertex.Y)) return;  // it equals no candidate
    cells[v] = endpoints_.CellAt(vertex.X, vertex.Y);
    if (cells[v] == CellTable::kNoCell) {
      unfiled_.push_back(index);
      return;
    }
  }
  Add(index, cells);
}

void StoredTriangleIndex::File(std::int32_t index, std::int32_t cell) {
  if (cellFirst_.empty()) {
    cellFirst_.assign(static_cast<std::size_t>(endpoints_.CellCount()), kEndOfChain);
    cellFiled_.assign(static_cast<std::size_t>(endpoints_.CellCount()), 0);
  }
  ++cellFiled_[static_cast<std::size_t>(cell)];
  std::int32_t& first = cellFirst_[static_cast<std::size_t>(cell)];
  entryTriangle_.push_back(index);
  entryNext_.push_back(first);
  first = static_cast<std::int32_t>(entryTriangle_.size() - 1);
}

std::size_t StoredTriangleIndex::FiledNear(const Endpoint& point) const {
  std::size_t count = 0;
  endpoints_.ForEachCellNear(point,
                             [&](std::int32_t cell) { count += cellFiled_[static_cast<std::size_t>(cell)]; });
  return count;
}

bool StoredTriangleIndex::IsNew(const TriangleList& stored, const TriangleRec& candidate,
                                const Endpoint (&vertices)[3]) const {
  for (const std::int32_t t : unfiled_) {
    if (EqualTriangles(stored[t], candidate)) return false;
  }
  if (cellFirst_.empty()) return true;
  const Endpoint* fewest = &vertices[0];
  std::size_t fewestCount = FiledNear(vertices[0]);
  for (int v = 1; v < 3 && fewestCount > 0; ++v) {
    const std::size_t count = FiledNear(vertices[v]);
    if (count < fewestCount) fewest = &vertices[v], fewestCount = count;
  }
  bool found = false;
  endpoints_.ForEachCellNear(*fewest, [&](std::int32_t cell) {
    for (std::int32_t e = cellFirst_[static_cast<std::size_t>(cell)]; e != kEndOfChain && !found;
         e = entryNext_[static_cast<std::size_t>(e)]) {
      found = EqualTriangles(stored[entryTriangle_[static_cast<std::size_t>(e)]], candidate);
    }
  });
  return !found;
}
