// Ear clipping of one region: an outer ring counter-clockwise and hole rings clockwise, the
// holes first joined to the outer ring by bridges. Every test is an exact orientation.
#pragma once

#include <array>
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
};
