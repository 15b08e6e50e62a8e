// The triangles stored so far, filed by the cells of their three vertices, so that the duplicate
// test looks only at the few stored triangles that can equal the candidate.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Unit1/EndpointIndex.h"
#include "Unit1/TriangleList.h"

class StoredTriangleIndex {
 public:
  // Uses the cells of the endpoint index; it must be built before anything is filed here.
  explicit StoredTriangleIndex(const EndpointIndex& endpoints) : endpoints_(endpoints) {}

  // Files entry `index` of the list, a triangle found by the search, whose vertices lie in the
  // three given cells of the endpoint index (in the order of its vertices). Growing the table
  // asks aborted() every so many entries; false when it answered true, and the index is then
  // not to be used any more.
  bool Add(TriangleIndex index, const CellIndex (&vertexCells)[3], const std::function<bool()>& aborted);
  // Makes room for `count` triangles in all, so that filing them never grows the table on the
  // way. False as Add.
  bool Reserve(std::size_t count, const std::function<bool()>& aborted);
  // Files entry `index` of the list, a triangle stored before the search began. False as Add.
  bool AddEarlier(TriangleIndex index, const TriangleRec& triangle, const std::function<bool()>& aborted);

  // The same answer as IsNewTriangle(stored, candidate), provided every entry of stored has
  // been filed. The candidate's vertices are filed endpoints, filed as given in the order of
  // its vertices.
  bool IsNew(const TriangleList& stored, const TriangleRec& candidate,
             const EndpointIndex::Filing (&filings)[3]) const;
  // Asks the processor to fetch the slot that IsNew will read first for a candidate filed as
  // given, so that the look-ups of a batch of candidates wait for memory side by side. A hint
  // only: it changes nothing.
  void Prefetch(const EndpointIndex::Filing (&filings)[3]) const;

 private:
  struct Slot {
    std::uint32_t Hash;     // the key's hash, whose low bits give its first slot
    TriangleIndex Triangle;  // kEmpty when the slot is free
  };
  static constexpr TriangleIndex kEmpty = -1;

  static std::uint32_t KeyHash(CellIndex a, CellIndex b, CellIndex c);
  std::size_t Mask() const { return slots_.size() - 1; }
  void Place(const Slot& entry);
  bool Grow(const std::function<bool()>& aborted);
  bool Rehash(std::size_t size, const std::function<bool()>& aborted);
  bool HoldsEqual(const TriangleList& stored, const TriangleRec& candidate, std::uint32_t hash) const;

  const EndpointIndex& endpoints_;
  std::vector<Slot> slots_;  // open addressing, at most half in use
  std::size_t filedCount_ = 0;
  std::vector<TriangleIndex> unfiled_;  // earlier triangles with a vertex outside every cell
};

// IsNewTriangle's test of one stored triangle: the candidate is one of its rotations, tried by
// the first branch whose vertex 1 matches.
bool EqualTriangles(const TriangleRec& stored, const TriangleRec& candidate);
