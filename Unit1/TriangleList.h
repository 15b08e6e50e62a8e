// Found triangles, as the search stores them and the answer reads them.
#pragma once

#include <cstdint>
#include <vector>

#include "MyFunc/Tolerance.h"

struct TriangleVertex {
  double X;
  double Y;
  double Z;  // carried along, never set or read by the tool (always 0)
};

struct TriangleRec {
  TriangleVertex V[3];
};

// Two vertices are one when their points are, within the search's tolerance.
inline bool SameVertex(const TriangleVertex& a, const TriangleVertex& b) { return SamePoint(a.X, a.Y, b.X, b.Y); }

// Turns the triangle's orientation; vertex 1 stays first.
inline void SwapVertices2And3(TriangleRec& triangle) {
  SwapReal(triangle.V[1].X, triangle.V[2].X);
  SwapReal(triangle.V[1].Y, triangle.V[2].Y);
}

// The found triangles: a count of valid entries and an array that grows in blocks of 100
// (its length becomes count + 100 when the count reaches 1, 101, 201, ...).
class TriangleList {
 public:
  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(triangles_.size()); }
  const TriangleRec& operator[](std::int32_t index) const { return triangles_[static_cast<std::size_t>(index)]; }
  const TriangleRec* begin() const { return triangles_.data(); }
  const TriangleRec* end() const { return triangles_.data() + count_; }

  void Add(const TriangleRec& triangle) {
    ++count_;
    if (count_ % 100 == 1) triangles_.resize(static_cast<std::size_t>(count_) + 100);
    triangles_[static_cast<std::size_t>(count_ - 1)] = triangle;
  }
  // Makes room for `count` entries in all without changing the array's length, so that adding
  // up to that many never moves the entries already stored.
  void Reserve(std::int32_t count) { triangles_.reserve(static_cast<std::size_t>(count) + 100); }
  // Count 0 and the array released.
  void Clear() {
    count_ = 0;
    std::vector<TriangleRec>().swap(triangles_);
  }

 private:
  std::int32_t count_ = 0;
  std::vector<TriangleRec> triangles_;
};
