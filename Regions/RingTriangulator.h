// Ear clipping of one region: an outer ring counter-clockwise and hole rings clockwise, the
// holes first joined to the outer ring by bridges. Every test is an exact orientation.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"

class RingTriangulator {
 public:
  using Triangle = std::array<int, 3>;  // node indexes, counter-clockwise

  // Appends the triangles of the region; rings hold node indexes into points. False when the
  // meter stopped it or no ear could be found.
  bool Triangulate(const std::vector<RegionPoint>& points, const std::vector<int>& outer,
                   const std::vector<std::vector<int>>& holes, WorkMeter& meter, std::vector<Triangle>& triangles);

 private:
  struct Vertex {
    int Node;
    int Prev, Next;
    bool Removed;
  };

  int AddRing(const std::vector<int>& ring);
  bool JoinHole(int holeStart, int outerStart, WorkMeter& meter);
  int Leftmost(int start) const;
  bool LocallyInside(int a, RegionPoint b) const;
  int Bridge(int hole, int outerStart, WorkMeter& meter) const;
  void Split(int outerVertex, int holeVertex);
  void BuildBlockerGrid();
  std::int64_t ColumnOf(double x) const;
  std::int64_t RowOf(double y) const;
  std::size_t CellOf(double x, double y) const;
  bool MayBlock(int vertex) const;
  bool Blocks(int vertex, const int (&corners)[3]) const;
  bool IsEar(int ear, WorkMeter& meter);
  void Remove(int vertex);
  int Turn(int vertex) const;
  RegionPoint At(int vertex) const { return (*points_)[static_cast<std::size_t>(vertices_[static_cast<std::size_t>(vertex)].Node)]; }
  Vertex& V(int vertex) { return vertices_[static_cast<std::size_t>(vertex)]; }
  const Vertex& V(int vertex) const { return vertices_[static_cast<std::size_t>(vertex)]; }

  const std::vector<RegionPoint>* points_ = nullptr;
  std::vector<Vertex> vertices_;
  std::vector<int> blockers_;  // vertices that are not convex: only they can lie inside an ear
  std::vector<std::pair<int, int>> holeOrder_;
  // The non-convex vertices by grid cell (column-major), when there are many.
  bool gridded_ = false;
  double gridX_ = 0, gridY_ = 0, gridWidth_ = 0, gridHeight_ = 0;
  std::int64_t gridColumns_ = 1, gridRows_ = 1;
  std::vector<std::size_t> gridStart_;
  std::vector<int> gridItems_;
};
