// Points within the point tolerance of each other (on both axes) made one, transitively.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Regions/RegionTypes.h"
#include "Regions/WorkMeter.h"

class PointClusters {
 public:
  // Clusters the points. The first `anchored` points are already settled points of the graph:
  // no cluster takes two of them. False when the work meter stopped it.
  bool Build(const std::vector<RegionPoint>& points, std::size_t anchored, WorkMeter& meter);
  // Clusters the ends of the lines, read in place: point 2k is the start of line k, 2k + 1 its end.
  bool BuildOnEndpoints(const std::vector<RegionLine>& lines, WorkMeter& meter);
  // The lowest-numbered point of the point's cluster.
  int Root(int point);

 private:
  using Cell = std::pair<double, double>;  // a point's cell in the grid of the tolerance

  template <class PointAt>
  bool Cluster(std::size_t count, std::size_t anchored, PointAt at, WorkMeter& meter);
  template <class PointAt>
  bool ClusterCopiesFirst(std::size_t count, PointAt at, WorkMeter& meter);
  template <class PointAt>
  bool JoinNeighbours(PointAt at, WorkMeter& meter);
  void Join(int a, int b);

  std::vector<int> parent_;
  std::vector<int> order_;      // points by cell, then by coordinates; then the distinct ones
  std::vector<Cell> cells_;     // cell of each point to sort, while they are sorted
  std::vector<char> anchored_;  // per root: the cluster holds an anchored point (empty when none is)
};
