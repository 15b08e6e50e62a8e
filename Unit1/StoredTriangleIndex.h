// The triangles stored so far, filed by the cells of their vertices, so that the duplicate test
// looks only at the stored triangles that can equal the candidate.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/EndpointIndex.h"
#include "Unit1/TriangleList.h"

class StoredTriangleIndex {
 public:
  // Uses the cells of the endpoint index; it must be built before anything is filed here.
  explicit StoredTriangleIndex(const EndpointIndex& endpoints) : endpoints_(endpoints) {}

  // Files entry `index` of the list, a triangle found by the search, whose vertices lie in the
  // three given cells of the endpoint index.
  void Add(std::int32_t index, const std::int32_t (&vertexCells)[3]);
  // Files entry `index` of the list, a triangle stored before the search began.
  void AddEarlier(std::int32_t index, const TriangleRec& triangle);

  // The same answer as IsNewTriangle(stored, candidate), provided every entry of stored has
  // been filed. The candidate's vertices are the three filed endpoints, in any order.
  bool IsNew(const TriangleList& stored, const TriangleRec& candidate, const Endpoint (&vertices)[3]) const;

 private:
  void File(std::int32_t index, std::int32_t cell);

  const EndpointIndex& endpoints_;
  std::size_t FiledNear(const Endpoint& point) const;

  std::vector<std::int32_t> cellFirst_;  // per cell: its first entry in the chains below, or -1
  std::vector<std::int32_t> cellFiled_;  // per cell: the length of its chain
  std::vector<std::int32_t> entryTriangle_;
  std::vector<std::int32_t> entryNext_;  // the next entry of the same cell, or -1
  std::vector<std::int32_t> unfiled_;    // earlier triangles with a vertex outside every cell
};

// IsNewTriangle's test of one stored triangle: the candidate is one of its rotations, tried by
// the first branch whose vertex 1 matches.
bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate);
