// Which chain edges lie on a closed chain, and how the closed chains wind around each face.
//
// A random circulation on the graph of chains: random values on the edges outside a spanning
// forest, each tree edge then fixed by what its subtree leaves unbalanced. The circulation is a
// random combination of all cycles, so an edge on no cycle (a bridge or a dangling line) carries
// exactly 0, and the winding number of the circulation around a face is non-zero unless no
// cycle winds around it (or, with chance about 2^-61 per face, by accident).
#include "Regions/RegionFiller.h"
#include "Regions/WindingNumber.h"

namespace {

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

bool RegionFiller::CirculateFlow(std::uint64_t seed) {
  const std::size_t nodeCount = nodes_.size(), edgeCount = chainEdges_.size();
  adjacencyStart_.assign(nodeCount + 2, 0);
  for (std::size_t e = 0; e < edgeCount; ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    ++adjacencyStart_[static_cast<std::size_t>(chainEdges_[e].A) + 2];
    ++adjacencyStart_[static_cast<std::size_t>(chainEdges_[e].B) + 2];
  }
  for (std::size_t n = 2; n < adjacencyStart_.size(); ++n) adjacencyStart_[n] += adjacencyStart_[n - 1];
  adjacency_.resize(2 * edgeCount);
  for (std::size_t e = 0; e < edgeCount; ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    adjacency_[adjacencyStart_[static_cast<std::size_t>(chainEdges_[e].A) + 1]++] = static_cast<int>(e);
    adjacency_[adjacencyStart_[static_cast<std::size_t>(chainEdges_[e].B) + 1]++] = static_cast<int>(e);
  }
  adjacencyStart_.pop_back();

  // Breadth-first spanning forest: parentEdge_ per node (-1 at roots), order_ the visit order.
  parentEdge_.assign(nodeCount, -2);
  order_.clear();
  for (std::size_t root = 0; root < nodeCount; ++root) {
    if (parentEdge_[root] != -2) continue;
    parentEdge_[root] = -1;
    const std::size_t treeStart = order_.size();
    order_.push_back(static_cast<int>(root));
    for (std::size_t k = treeStart; k < order_.size(); ++k) {
      if (!meter_.SpendOnItem(k)) return false;
      const std::size_t node = static_cast<std::size_t>(order_[k]);
      for (std::size_t a = adjacencyStart_[node]; a < adjacencyStart_[node + 1]; ++a) {
        const ChainEdge& e = chainEdges_[static_cast<std::size_t>(adjacency_[a])];
        const std::size_t other = static_cast<std::size_t>(e.A == static_cast<int>(node) ? e.B : e.A);
        if (parentEdge_[other] != -2) continue;
        parentEdge_[other] = adjacency_[a];
        order_.push_back(static_cast<int>(other));
      }
    }
  }

  // Random non-zero values off the forest; keys_ holds each node's inflow minus outflow.
  std::uint64_t state = seed;
  flow_.assign(edgeCount, 0);
  keys_.assign(nodeCount, 0);
  for (std::size_t e = 0; e < edgeCount; ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    const ChainEdge& edge = chainEdges_[e];
    if (parentEdge_[static_cast<std::size_t>(edge.A)] == static_cast<int>(e) ||
        parentEdge_[static_cast<std::size_t>(edge.B)] == static_cast<int>(e)) {
      continue;
    }
    flow_[e] = SplitMix(state) % (kWindingPrime - 1) + 1;
    keys_[static_cast<std::size_t>(edge.A)] =
        WindingAdd(keys_[static_cast<std::size_t>(edge.A)], WindingNegate(flow_[e]));
    keys_[static_cast<std::size_t>(edge.B)] = WindingAdd(keys_[static_cast<std::size_t>(edge.B)], flow_[e]);
  }
  // Leaves first: each node sends its surplus to its parent along its tree edge.
  for (std::size_t k = order_.size(); k-- > 0;) {
    if (!meter_.SpendOnItem(k)) return false;
    const std::size_t node = static_cast<std::size_t>(order_[k]);
    const int edgeIndex = parentEdge_[node];
    if (edgeIndex < 0) continue;
    const ChainEdge& edge = chainEdges_[static_cast<std::size_t>(edgeIndex)];
    const std::uint64_t surplus = keys_[node];
    const std::size_t parent = static_cast<std::size_t>(edge.A == static_cast<int>(node) ? edge.B : edge.A);
    flow_[static_cast<std::size_t>(edgeIndex)] =
        edge.A == static_cast<int>(node) ? surplus : WindingNegate(surplus);
    keys_[parent] = WindingAdd(keys_[parent], surplus);
  }
  Release(adjacencyStart_);
  Release(adjacency_);
  Release(parentEdge_);
  Release(keys_);
  return meter_.Spend(1);
}
