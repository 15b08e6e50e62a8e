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
  // The lowest-numbered point of the point's cluster.
  int Root(int point);

 private:
  void Join(int a, int b);

  std::vector<int> parent_;
  std::vector<int> order_;
  std::vector<int> distinct_;
  std::vector<std::pair<double, double>> cells_;  // grid cell of each point
  std::vector<char> anchored_;  // per root: the cluster holds an anchored point
};
