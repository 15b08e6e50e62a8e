// A slow and simple statement of which points a drawing encloses, for drawings whose
// coordinates are small integers (so endpoints meet only when equal and every test is exact).
//
// Points are the distinct endpoints; a point lying inside another line splits it; the pieces
// between points form a graph. A point of the plane is enclosed when some cycle of that graph
// winds around it; it is enough to try the cycles of a cycle basis, one per edge outside a
// spanning forest, since the winding number is linear over cycles.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "AnswerInvariants.h"
#include "Regions/RegionTypes.h"

namespace regions_test {

class RegionOracle {
 public:
  explicit RegionOracle(const std::vector<RegionLine>& lines) {
    for (const RegionLine& line : lines) {
      const RegionPoint a{line.X1, line.Y1}, b{line.X2, line.Y2};
      if (Equal(a, b)) continue;
      segments_.push_back({a, b});
      NodeOf(a), NodeOf(b);
    }
    BuildPieces();
    BuildCycleBasis();
  }

  // Whether some cycle winds around p; p must lie on no line.
  bool Encloses(RegionPoint p) const {
    for (const std::vector<int>& cycle : cycles_) {
      if (WindingNumber(cycle, p) != 0) return true;
    }
    return false;
  }

  // Whether p lies on one of the lines (ends included).
  bool OnALine(RegionPoint p) const {
    for (const auto& s : segments_) {
      if (Between(s.first, p, s.second) && Orientation(s.first, s.second, p) == 0) return true;
    }
    return false;
  }

  double DistanceToLines(RegionPoint p) const {
    double nearest = 1e300;
    for (const auto& s : segments_) {
      const double dx = s.second.X - s.first.X, dy = s.second.Y - s.first.Y;
      double t = ((p.X - s.first.X) * dx + (p.Y - s.first.Y) * dy) / (dx * dx + dy * dy);
      t = std::min(1.0, std::max(0.0, t));
      nearest = std::min(nearest, std::hypot(s.first.X + t * dx - p.X, s.first.Y + t * dy - p.Y));
    }
    return nearest;
  }

 private:
  static bool Equal(RegionPoint a, RegionPoint b) { return a.X == b.X && a.Y == b.Y; }
  static int Orientation(RegionPoint a, RegionPoint b, RegionPoint c) { return regions_test::Orientation(a, b, c); }
  // p within the box of a and b (p known to be on their line).
  static bool Between(RegionPoint a, RegionPoint p, RegionPoint b) {
    return std::min(a.X, b.X) <= p.X && p.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= p.Y &&
           p.Y <= std::max(a.Y, b.Y);
  }

  int NodeOf(RegionPoint p) {
    const auto key = std::make_pair(p.X, p.Y);
    const auto found = nodeIndex_.find(key);
    if (found != nodeIndex_.end()) return found->second;
    nodes_.push_back(p);
    return nodeIndex_[key] = static_cast<int>(nodes_.size()) - 1;
  }

  void BuildPieces() {
    for (const auto& s : segments_) {
      std::vector<std::pair<double, int>> along;  // squared distance from the start, node
      for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const RegionPoint p = nodes_[n];
        if (Orientation(s.first, s.second, p) != 0 || !Between(s.first, p, s.second)) continue;
        along.push_back({(p.X - s.first.X) * (p.X - s.first.X) + (p.Y - s.first.Y) * (p.Y - s.first.Y), static_cast<int>(n)});
      }
      std::sort(along.begin(), along.end());
      for (std::size_t k = 1; k < along.size(); ++k) {
        const int a = along[k - 1].second, b = along[k].second;
        edges_.insert({std::min(a, b), std::max(a, b)});
      }
    }
  }

  // Whether b can be reached from a without the edge a-b.
  bool OnACycle(const std::pair<int, int>& edge) const {
    std::vector<char> seen(nodes_.size(), 0);
    std::vector<int> stack = {edge.first};
    seen[static_cast<std::size_t>(edge.first)] = 1;
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      for (const auto& e : edges_) {
        if (e == edge || (e.first != n && e.second != n)) continue;
        const int other = e.first == n ? e.second : e.first;
        if (other == edge.second) return true;
        if (!seen[static_cast<std::size_t>(other)]) seen[static_cast<std::size_t>(other)] = 1, stack.push_back(other);
      }
    }
    return false;
  }

  // One cycle per edge outside a spanning forest of the edges that lie on cycles.
  void BuildCycleBasis() {
    std::vector<std::pair<int, int>> chain;
    for (const auto& e : edges_) {
      if (OnACycle(e)) chain.push_back(e);
    }
    std::vector<int> parent(nodes_.size(), -2);
    std::vector<std::pair<int, int>> tree;
    for (std::size_t root = 0; root < nodes_.size(); ++root) {
      if (parent[root] != -2) continue;
      parent[root] = -1;
      std::vector<int> queue = {static_cast<int>(root)};
      for (std::size_t k = 0; k < queue.size(); ++k) {
        for (const auto& e : chain) {
          if (e.first != queue[k] && e.second != queue[k]) continue;
          const int other = e.first == queue[k] ? e.second : e.first;
          if (parent[static_cast<std::size_t>(other)] != -2) continue;
          parent[static_cast<std::size_t>(other)] = queue[k];
          tree.push_back(e);
          queue.push_back(other);
        }
      }
    }
    const auto pathToRoot = [&](int n) {
      std::vector<int> path;
      for (; n >= 0; n = parent[static_cast<std::size_t>(n)]) path.push_back(n);
      return path;
    };
    for (const auto& e : chain) {
      if (std::find(tree.begin(), tree.end(), e) != tree.end()) continue;
      std::vector<int> up = pathToRoot(e.first), down = pathToRoot(e.second);
      // Cut the common tail, keep the meeting node once: first .. meet .. second.
      while (up.size() > 1 && down.size() > 1 && up[up.size() - 2] == down[down.size() - 2]) up.pop_back(), down.pop_back();
      down.pop_back();
      std::vector<int> cycle = up;
      cycle.insert(cycle.end(), down.rbegin(), down.rend());
      cycles_.push_back(cycle);
    }
  }

  // The winding number of the closed polygon through the nodes around p.
  int WindingNumber(const std::vector<int>& cycle, RegionPoint p) const {
    int winding = 0;
    for (std::size_t k = 0; k < cycle.size(); ++k) {
      const RegionPoint a = nodes_[static_cast<std::size_t>(cycle[k])];
      const RegionPoint b = nodes_[static_cast<std::size_t>(cycle[(k + 1) % cycle.size()])];
      if (a.Y <= p.Y) {
        if (b.Y > p.Y && Orientation(a, b, p) > 0) ++winding;
      } else if (b.Y <= p.Y && Orientation(a, b, p) < 0) {
        --winding;
      }
    }
    return winding;
  }

  std::vector<std::pair<RegionPoint, RegionPoint>> segments_;
  std::vector<RegionPoint> nodes_;
  std::map<std::pair<double, double>, int> nodeIndex_;
  std::set<std::pair<int, int>> edges_;
  std::vector<std::vector<int>> cycles_;
};

}  // namespace regions_test
