// The triangles stored so far, filed by the grid cells of their vertices, so that the
// duplicate test looks only at the stored triangles that can equal the candidate.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/PointGrid.h"
#include "Unit1/TriangleList.h"

class StoredTriangleIndex {
 public:
  explicit StoredTriangleIndex(const PointGrid& grid) : grid_(grid) {}

  // Files entry `index` of the list under the cells of its finite vertices.
  void Add(std::int32_t index, const TriangleRec& triangle);

  // The same answer as IsNewTriangle(stored, candidate), provided every entry of stored has
  // been filed with Add.
  bool IsNew(const TriangleList& stored, const TriangleRec& candidate) const;

 private:
  const PointGrid& grid_;
  CellTable cells_;
  std::vector<std::int32_t> cellFirst_;  // per cell: its first entry in the chains below
  std::vector<std::int32_t> entryTriangle_;
  std::vector<std::int32_t> entryNext_;  // the next entry of the same cell, or -1
};

// IsNewTriangle's test of one stored triangle: the candidate is one of its rotations, tried by
// the first branch whose vertex 1 matches.
bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate);
