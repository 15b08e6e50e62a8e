// The face map of the chain edges: chain edges cut where they cross (crossings snapped to a
// power-of-two grid), edges sorted around each node, faces traced, components counted.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"
#include "Regions/RegionFiller.h"
#include "Regions/SegmentQuadtree.h"
#include "Regions/WindingNumber.h"

namespace {

// The snap grid: finer than the point tolerance, and never finer than a few units in the last
// place of the largest coordinate, so that every snapped value is exact.
double SnapStep(const std::vector<RegionPoint>& nodes) {
  double largest = 0;
  for (const RegionPoint& p : nodes) largest = std::max({largest, std::fabs(p.X), std::fabs(p.Y)});
  double step = 0x1p-30;
  if (largest > 0) step = std::max(step, std::ldexp(1.0, std::ilogb(largest) - 49));
  return step;
}

double Snap(long double value, double step) {
  return static_cast<double>(std::nearbyint(value / step) * step);
}

// Where the segments a-b and c-d cross (they are known to cross in their interiors), on the grid.
RegionPoint CrossingPoint(RegionPoint a, RegionPoint b, RegionPoint c, RegionPoint d, double step) {
  using Real = long double;
  const Real ex = Real{d.X} - c.X, ey = Real{d.Y} - c.Y;
  const Real da = ex * (Real{a.Y} - c.Y) - ey * (Real{a.X} - c.X);
  const Real db = ex * (Real{b.Y} - c.Y) - ey * (Real{b.X} - c.X);
  const Real t = da / (da - db);
  Real x = a.X + t * (Real{b.X} - a.X), y = a.Y + t * (Real{b.Y} - a.Y);
  // Inside the box both segments share.
  const Real x0 = std::max(std::min(a.X, b.X), std::min(c.X, d.X)),
             x1 = std::min(std::max(a.X, b.X), std::max(c.X, d.X));
  const Real y0 = std::max(std::min(a.Y, b.Y), std::min(c.Y, d.Y)),
             y1 = std::min(std::max(a.Y, b.Y), std::max(c.Y, d.Y));
  x = std::min(std::max(x, x0), x1);
  y = std::min(std::max(y, y0), y1);
  return RegionPoint{Snap(x, step), Snap(y, step)};
}

}  // namespace

bool RegionFiller::SplitAtCrossings() {
  order_.clear();  // the chain edge of each grid segment
  for (std::size_t e = 0; e < chainEdges_.size(); ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    if (flow_[e] != 0) order_.push_back(static_cast<int>(e));
  }
  const auto segmentAt = [&](std::size_t k) {
    const ChainEdge& e = chainEdges_[static_cast<std::size_t>(order_[k])];
    return GridSegment{nodes_[static_cast<std::size_t>(e.A)], nodes_[static_cast<std::size_t>(e.B)]};
  };
  if (!grid_.Build(order_.size(), segmentAt, meter_)) return false;
  const double step = SnapStep(nodes_);
  std::vector<RegionPoint> points;
  crossings_.clear();
  const auto cross = [&](int i, int j) {
    const ChainEdge& e = chainEdges_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
    const ChainEdge& f = chainEdges_[static_cast<std::size_t>(order_[static_cast<std::size_t>(j)])];
    if (e.A == f.A || e.A == f.B || e.B == f.A || e.B == f.B) return false;
    const GridSegment s = segmentAt(static_cast<std::size_t>(i)), t = segmentAt(static_cast<std::size_t>(j));
    return Orient(s.A, s.B, t.A) * Orient(s.A, s.B, t.B) < 0 &&
           Orient(t.A, t.B, s.A) * Orient(t.A, t.B, s.B) < 0;
  };
  const auto addCrossing = [&](int i, int j) {
    const GridSegment s = segmentAt(static_cast<std::size_t>(i)), t = segmentAt(static_cast<std::size_t>(j));
    const RegionPoint x = CrossingPoint(s.A, s.B, t.A, t.B, step);
    const int index = static_cast<int>(points.size());
    points.push_back(x);
    const auto key = [&](const GridSegment& g) {
      return (x.X - g.A.X) * (g.B.X - g.A.X) + (x.Y - g.A.Y) * (g.B.Y - g.A.Y);
    };
    crossings_.push_back({order_[static_cast<std::size_t>(i)], index, key(s)});
    crossings_.push_back({order_[static_cast<std::size_t>(j)], index, key(t)});
    return meter_.AddJunctions(1);
  };
  bool finished = false;
  if (grid_.PairWork() <= meter_.Left()) {
    finished = grid_.ForEachNearPair(meter_, [&](int i, int j) { return !cross(i, j) || addCrossing(i, j); });
  } else {
    // Segments of very different lengths, or crowding around shared points: the uniform grid
    // would form more pairs than the budget allows, while the quarters need not.
    grid_ = SegmentGrid();
    finished = AddCrossingsByQuarters(cross, addCrossing);
  }
  if (!finished) return false;
  grid_ = SegmentGrid();
  if (points.empty()) return true;

  // Crossings within the point tolerance of each other or of a node are one node: nearly
  // concurrent lines meet in one point instead of leaving slivers the grid cannot hold apart.
  const std::size_t nodeCount = nodes_.size();
  points_.assign(nodes_.begin(), nodes_.end());
  points_.insert(points_.end(), points.begin(), points.end());
  if (!clusters_.Build(points_, nodeCount, meter_)) return false;
  std::vector<int> pointNode(points_.size(), -1);
  for (std::size_t k = 0; k < nodeCount; ++k) pointNode[k] = static_cast<int>(k);
  for (std::size_t k = nodeCount; k < points_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    const std::size_t root = static_cast<std::size_t>(clusters_.Root(static_cast<int>(k)));
    if (pointNode[root] < 0) {
      pointNode[root] = static_cast<int>(nodes_.size());
      nodes_.push_back(points_[root]);
    }
    pointNode[k] = pointNode[root];
  }
  for (Junction& c : crossings_) c.Node = pointNode[nodeCount + static_cast<std::size_t>(c.Node)];
  Release(points_);
  clusters_ = PointClusters();
  return true;
}

// The crossing pairs found through the quarters, each once, in the order of the pairs.
template <class Cross, class AddCrossing>
bool RegionFiller::AddCrossingsByQuarters(Cross& cross, AddCrossing& addCrossing) {
  const auto segmentAt = [&](std::size_t k) {
    const ChainEdge& e = chainEdges_[static_cast<std::size_t>(order_[k])];
    return SegmentQuadtree::Segment{nodes_[static_cast<std::size_t>(e.A)],
                                    nodes_[static_cast<std::size_t>(e.B)], e.A, e.B};
  };
  std::vector<std::pair<int, int>> pairs;
  pairs.reserve(order_.size());  // room for one crossing per chain edge before the list must grow
  SegmentQuadtree quarters;
  const bool finished =
      quarters.ForEachNearPair(order_.size(), nodes_.size(), segmentAt, meter_, [&](int i, int j) {
        if (!cross(i, j)) return true;
        // A pair that shares several cells comes once from each; seldom more than twice, so a list
        // of more than twice the crossings allowed means too many crossings.
        pairs.push_back({i, j});
        return meter_.Spend(1) && pairs.size() <= 2 * meter_.JunctionsLeft() + 16;
      });
  if (!finished) {
    if (!meter_.Stopped()) meter_.GiveUp();  // more pairs held than crossings allowed
    return false;
  }
  if (!PolledSort(pairs, std::less<std::pair<int, int>>(), meter_)) return false;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    if (k > 0 && pairs[k] == pairs[k - 1]) continue;
    if (!addCrossing(pairs[k].first, pairs[k].second)) return false;
  }
  return true;
}

// Each chain edge that lies on a cycle, cut at its crossings; pieces between the same two nodes
// are kept once with their circulations added.
bool RegionFiller::BuildFaceMap() {
  const auto alongLines = [](const Junction& a, const Junction& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Key < b.Key;
  };
  if (!PolledSort(crossings_, alongLines, meter_)) return false;
  faceEdges_.clear();
  faceEdges_.reserve(chainEdges_.size() + crossings_.size());  // at most, so never copied in one stretch
  std::size_t next = 0;
  for (std::size_t e = 0; e < chainEdges_.size(); ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    if (flow_[e] == 0) continue;
    int from = chainEdges_[e].A;
    const auto addPiece = [&](int to) {
      if (to == from) return;
      if (from < to) {
        faceEdges_.push_back({from, to, static_cast<int>(e), flow_[e]});
      } else {
        faceEdges_.push_back({to, from, static_cast<int>(e), WindingNegate(flow_[e])});
      }
      from = to;
    };
    for (; next < crossings_.size() && crossings_[next].Line == static_cast<int>(e); ++next)
      addPiece(crossings_[next].Node);
    addPiece(chainEdges_[e].B);
  }
  if (!PolledSort(
          faceEdges_, [](const FaceEdge& a, const FaceEdge& b) { return a.A != b.A ? a.A < b.A : a.B < b.B; },
          meter_)) {
    return false;
  }
  std::size_t kept = 0;
  for (std::size_t k = 0; k < faceEdges_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    if (kept > 0 && faceEdges_[kept - 1].A == faceEdges_[k].A && faceEdges_[kept - 1].B == faceEdges_[k].B) {
      faceEdges_[kept - 1].Flow = WindingAdd(faceEdges_[kept - 1].Flow, faceEdges_[k].Flow);
    } else {
      faceEdges_[kept++] = faceEdges_[k];
    }
  }
  faceEdges_.resize(kept);
  Release(crossings_);
  Release(chainEdges_);
  Release(flow_);
  return SortAroundNodes() && TraceFaces();
}

// Outgoing half-edges of each node in counter-clockwise order, starting from the direction of
// the positive x axis. Half-edge 2e runs A -> B of face edge e, 2e + 1 runs back.
bool RegionFiller::SortAroundNodes() {
  const std::size_t nodeCount = nodes_.size(), halfCount = 2 * faceEdges_.size();
  halfStart_.assign(nodeCount + 2, 0);
  for (std::size_t h = 0; h < halfCount; ++h) {
    if (!meter_.SpendOnItem(h)) return false;
    ++halfStart_[static_cast<std::size_t>(Origin(static_cast<int>(h))) + 2];
  }
  for (std::size_t n = 2; n < halfStart_.size(); ++n) halfStart_[n] += halfStart_[n - 1];
  halves_.resize(halfCount);
  for (std::size_t h = 0; h < halfCount; ++h) {
    if (!meter_.SpendOnItem(h)) return false;
    halves_[halfStart_[static_cast<std::size_t>(Origin(static_cast<int>(h))) + 1]++] = static_cast<int>(h);
  }
  halfStart_.pop_back();
  halfPosition_.resize(halfCount);
  for (std::size_t node = 0; node < nodeCount; ++node) {
    const RegionPoint p = nodes_[node];
    const auto upper = [&](RegionPoint q) { return q.Y > p.Y || (q.Y == p.Y && q.X > p.X); };
    const auto before = [&](int a, int b) {
      const RegionPoint qa = nodes_[static_cast<std::size_t>(Destination(a))];
      const RegionPoint qb = nodes_[static_cast<std::size_t>(Destination(b))];
      const bool ua = upper(qa), ub = upper(qb);
      if (ua != ub) return ua;
      return Orient(p, qa, qb) > 0;
    };
    int* const first = halves_.data() + halfStart_[node];
    int* const last = halves_.data() + halfStart_[node + 1];
    if (!PolledSort(first, last, before, meter_)) return false;
    const std::size_t degree = static_cast<std::size_t>(last - first);
    for (std::size_t k = 0; k < degree; ++k) {
      const int h = halves_[halfStart_[node] + k];
      halfPosition_[static_cast<std::size_t>(h)] = static_cast<int>(k);
      // Two edges leaving in one direction overlap: the map is not planar.
      if (k > 0 && !before(halves_[halfStart_[node] + k - 1], h)) {
        meter_.GiveUp();
        return false;
      }
    }
  }
  return true;
}

// Faces lie left of their half-edges: after arriving at a node, a face turns into the edge
// just clockwise of the one it came along. Each component must then satisfy Euler's formula.
bool RegionFiller::TraceFaces() {
  const std::size_t halfCount = halves_.size(), nodeCount = nodes_.size();
  next_.resize(halfCount);
  for (std::size_t h = 0; h < halfCount; ++h) {
    if (!meter_.SpendOnItem(h)) return false;
    const int back = static_cast<int>(h) ^ 1;
    const std::size_t node = static_cast<std::size_t>(Origin(back));
    const std::size_t degree = halfStart_[node + 1] - halfStart_[node];
    const std::size_t position = static_cast<std::size_t>(halfPosition_[static_cast<std::size_t>(back)]);
    next_[h] = halves_[halfStart_[node] + (position + degree - 1) % degree];
  }
  halfFace_.assign(halfCount, -1);
  faceFirstHalf_.clear();
  for (std::size_t h = 0; h < halfCount; ++h) {
    if (halfFace_[h] >= 0) continue;
    const int face = static_cast<int>(faceFirstHalf_.size());
    faceFirstHalf_.push_back(static_cast<int>(h));
    std::size_t steps = 0;
    for (int walk = static_cast<int>(h); halfFace_[static_cast<std::size_t>(walk)] < 0;
         walk = next_[static_cast<std::size_t>(walk)]) {
      halfFace_[static_cast<std::size_t>(walk)] = face;
      ++steps;
    }
    if (!meter_.Spend(steps)) return false;
  }

  // Components by breadth-first search over the face edges.
  nodeComponent_.assign(nodeCount, -1);
  componentLowest_.clear();
  order_.clear();
  for (std::size_t start = 0; start < nodeCount; ++start) {
    if (nodeComponent_[start] >= 0 || halfStart_[start] == halfStart_[start + 1]) continue;
    const int component = static_cast<int>(componentLowest_.size());
    componentLowest_.push_back(static_cast<int>(start));
    nodeComponent_[start] = component;
    order_.assign(1, static_cast<int>(start));
    for (std::size_t k = 0; k < order_.size(); ++k) {
      if (!meter_.SpendOnItem(k)) return false;
      const std::size_t node = static_cast<std::size_t>(order_[k]);
      if (LexLess(nodes_[node], nodes_[static_cast<std::size_t>(componentLowest_.back())])) {
        componentLowest_.back() = static_cast<int>(node);
      }
      for (std::size_t a = halfStart_[node]; a < halfStart_[node + 1]; ++a) {
        const std::size_t other = static_cast<std::size_t>(Destination(halves_[a]));
        if (nodeComponent_[other] >= 0) continue;
        nodeComponent_[other] = component;
        order_.push_back(static_cast<int>(other));
      }
    }
  }

  // The outer face of a component: at its lowest-leftmost node, the face west of it lies left
  // of the outgoing edge that turns farthest counter-clockwise.
  const std::size_t componentCount = componentLowest_.size();
  componentOuterFace_.resize(componentCount);
  std::vector<std::int64_t> euler(componentCount, 0);
  for (std::size_t c = 0; c < componentCount; ++c) {
    if (!meter_.Spend(1 + halfStart_[static_cast<std::size_t>(componentLowest_[c]) + 1] -
                      halfStart_[static_cast<std::size_t>(componentLowest_[c])]))
      return false;
    const std::size_t node = static_cast<std::size_t>(componentLowest_[c]);
    const RegionPoint p = nodes_[node];
    int best = halves_[halfStart_[node]];
    for (std::size_t a = halfStart_[node] + 1; a < halfStart_[node + 1]; ++a) {
      const RegionPoint qb = nodes_[static_cast<std::size_t>(Destination(best))];
      const RegionPoint qa = nodes_[static_cast<std::size_t>(Destination(halves_[a]))];
      if (Orient(p, qb, qa) > 0) best = halves_[a];
    }
    componentOuterFace_[c] = halfFace_[static_cast<std::size_t>(best)];
  }
  faceComponent_.resize(faceFirstHalf_.size());
  faceIsOuter_.assign(faceFirstHalf_.size(), 0);
  for (std::size_t f = 0; f < faceFirstHalf_.size(); ++f) {
    if (!meter_.SpendOnItem(f)) return false;
    const int component = nodeComponent_[static_cast<std::size_t>(Origin(faceFirstHalf_[f]))];
    faceComponent_[f] = component;
    ++euler[static_cast<std::size_t>(component)];
  }
  for (std::size_t c = 0; c < componentCount; ++c)
    faceIsOuter_[static_cast<std::size_t>(componentOuterFace_[c])] = 1;
  for (std::size_t node = 0; node < nodeCount; ++node) {
    if (!meter_.SpendOnItem(node)) return false;
    if (nodeComponent_[node] >= 0) ++euler[static_cast<std::size_t>(nodeComponent_[node])];
  }
  for (std::size_t k = 0; k < faceEdges_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    --euler[static_cast<std::size_t>(nodeComponent_[static_cast<std::size_t>(faceEdges_[k].A)])];
  }
  for (const std::int64_t characteristic : euler) {
    if (characteristic != 2) {
      meter_.GiveUp();
      return false;
    }
  }
  Release(halves_);
  Release(halfStart_);
  Release(halfPosition_);
  return true;
}
