// What the region fill takes and gives: plain segments in, counter-clockwise triangles out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct RegionPoint {
  double X, Y;
};

// One line segment in the common unit of all layer groups, with the index of its input line.
struct RegionLine {
  double X1, Y1, X2, Y2;
  std::int32_t Index;
};

enum class RegionStatus {
  Filled,         // at least one region was found and triangulated
  NothingToFill,  // no closed region
  TooComplex,     // the work budget ran out, or the lines gave no planar face map
  Escaped,        // the user held Escape
};

// Vertices counter-clockwise (y up), exact orientation > 0.
struct RegionTriangle {
  std::array<RegionPoint, 3> Vertices;
};

struct RegionAnswer {
  RegionStatus Status = RegionStatus::NothingToFill;
  std::vector<RegionTriangle> Triangles;
};

// Receives the answer's triangles one at a time, in the answer's order, instead of as a list:
// for millions of triangles such a list would be a second copy of the answer beside the
// receiver's own.
class RegionTriangleSink {
 public:
  // Once, before the first triangle: how many will come.
  virtual void Expect(std::size_t count) = 0;
  virtual void Take(const RegionTriangle& triangle) = 0;

 protected:
  ~RegionTriangleSink() = default;
};

// The work budget: every loop of the fill is charged to it, so that a drawing beyond it ends
// with TooComplex instead of running for minutes. Both limits grow linearly with the lines.
struct RegionOptions {
  std::uint64_t WorkPerLine = 512;
  std::uint64_t WorkConstant = std::uint64_t{1} << 24;
  // Crossings and T-junctions together.
  std::uint64_t JunctionsPerLine = 16;
  std::uint64_t JunctionConstant = 100000;
  // Regions with at least this many corners (outer ring and holes together) are triangulated
  // by a sweep, smaller ones by ear clipping.
  std::size_t SweepFromCorners = 2000;
  // Seed of the random circulation that tells enclosed faces from open ones.
  std::uint64_t Seed = 0x6b656c7661726fULL;
};
