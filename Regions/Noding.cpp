// The points of the graph of chains: endpoints within the tolerance made one, and the points
// where a line's end lies on another line (T-junctions); then the pieces of lines between them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Regions/Geometry.h"
#include "Regions/HashSlots.h"
#include "Regions/PolledSort.h"
#include "Regions/RegionFiller.h"
#include "Regions/ZOrder.h"

// A line at infinity meets nothing, and one of zero length changes nothing.
bool RegionFiller::Usable(const RegionLine& line) {
  if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) ||
      !std::isfinite(line.Y2))
    return false;
  return !SamePoint(line.X1, line.Y1, line.X2, line.Y2);
}

// The lines in Z order of their first ends: whatever order the drawing gives them in, every
// later phase then meets neighbouring lines and points close together in memory. Where the
// answer depends on the order of the input (which endpoint stands for a point, which of two
// copies is kept, which line a triangle starts from), the lines' input indexes decide.
bool RegionFiller::SortLinesInSpace() {
  const std::size_t count = lines_.size();
  if (count == 0) return true;
  ZOrderFrame frame{lines_[0].X1, lines_[0].Y1, lines_[0].X1, lines_[0].Y1};
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    frame = {std::min(frame.MinX, lines_[k].X1), std::min(frame.MinY, lines_[k].Y1),
             std::max(frame.MaxX, lines_[k].X1), std::max(frame.MaxY, lines_[k].Y1)};
  }
  // Filled item by item rather than made at full size, so that no stretch without a poll
  // clears a large block of memory.
  std::vector<ZOrdered> keys;
  keys.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    keys.push_back({ZOrderKey({lines_[k].X1, lines_[k].Y1}, frame), static_cast<int>(k)});
  }
  if (!PolledSort(keys, std::less<ZOrdered>(), meter_)) return false;
  // Gathered into a new table, which the old one then gives way to: moving the lines along
  // the permutation's cycles in place would take as little memory, but each step of a cycle
  // waits for the one before it, several times slower for millions of lines.
  std::vector<RegionLine> sorted;
  sorted.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    sorted.push_back(lines_[static_cast<std::size_t>(keys[k].Item)]);
  }
  lines_.swap(sorted);
  return true;
}

// One node per cluster of endpoints, at the first of its endpoints in input order, numbered in
// the order of the lines.
bool RegionFiller::ClusterEndpoints() {
  const std::size_t count = 2 * lines_.size();
  if (!clusters_.BuildOnEndpoints(lines_, meter_)) return false;
  // The first endpoint in input order of each cluster, kept at its root.
  const auto inputBefore = [&](std::size_t e, std::size_t f) {
    const std::int32_t a = lines_[e / 2].Index, b = lines_[f / 2].Index;
    return a != b ? a < b : e < f;
  };
  std::vector<int> first;
  first.reserve(count);
  endpointNode_.clear();
  endpointNode_.reserve(count);
  for (std::size_t e = 0; e < count; ++e) {  // both filled between polls rather than at once
    if (!meter_.SpendOnItem(e)) return false;
    first.push_back(-1);
    endpointNode_.push_back(-1);
  }
  for (std::size_t e = 0; e < count; ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    const std::size_t root = static_cast<std::size_t>(clusters_.Root(static_cast<int>(e)));
    if (first[root] < 0 || inputBefore(e, static_cast<std::size_t>(first[root])))
      first[root] = static_cast<int>(e);
  }
  nodes_.clear();
  for (std::size_t e = 0; e < count; ++e) {
    if (!meter_.SpendOnItem(e)) return false;
    const std::size_t root = static_cast<std::size_t>(clusters_.Root(static_cast<int>(e)));
    if (endpointNode_[root] < 0) {
      endpointNode_[root] = static_cast<int>(nodes_.size());
      const RegionLine& line = lines_[static_cast<std::size_t>(first[root]) / 2];
      nodes_.push_back(first[root] % 2 ? RegionPoint{line.X2, line.Y2} : RegionPoint{line.X1, line.Y1});
    }
    endpointNode_[e] = endpointNode_[root];
  }
  clusters_ = PointClusters();
  return DropRepeatedLines();
}

// Lines between the same two nodes are one line (the first of them in input order): a pile of copies then
// costs no more than one. The regions' order is kept, since a copy lies on every boundary its
// first does.
bool RegionFiller::DropRepeatedLines() {
  const std::size_t count = lines_.size();
  const auto key = [&](std::size_t line) {
    const int a = endpointNode_[2 * line], b = endpointNode_[2 * line + 1];
    return std::make_pair(std::min(a, b), std::max(a, b));
  };
  const auto before = [&](std::size_t a, std::size_t b) {
    return lines_[a].Index != lines_[b].Index ? lines_[a].Index < lines_[b].Index : a < b;
  };
  // The first line of each pair of nodes found through a hash table of the pairs, as the lines
  // come: a sort of all the lines would cost several times more.
  std::vector<int> table;
  if (!MakeFreeSlots(count, meter_, table)) return false;
  const std::size_t mask = table.size() - 1;
  std::vector<char> repeated(count, 0);
  std::uint64_t probes = 0;
  for (std::size_t line = 0; line < count; ++line) {
    if (probes >= 4096) {
      if (!meter_.Spend(probes)) return false;
      probes = 0;
    }
    const std::pair<int, int> nodes = key(line);
    std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(nodes.first)) << 32 |
                      static_cast<std::uint32_t>(nodes.second);
    h = (h ^ (h >> 33)) * 0xff51afd7ed558ccdULL;
    h = (h ^ (h >> 33)) * 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    for (std::size_t slot = static_cast<std::size_t>(h) & mask;; slot = (slot + 1) & mask) {
      ++probes;
      const int other = table[slot];
      if (other < 0) {
        table[slot] = static_cast<int>(line);
        break;
      }
      if (key(static_cast<std::size_t>(other)) != nodes) continue;
      if (before(line, static_cast<std::size_t>(other))) {
        repeated[static_cast<std::size_t>(other)] = 1;
        table[slot] = static_cast<int>(line);
      } else {
        repeated[line] = 1;
      }
      break;
    }
  }
  Release(table);
  if (!meter_.Spend(probes + 1)) return false;
  std::size_t kept = 0;
  for (std::size_t line = 0; line < count; ++line) {
    if (!meter_.SpendOnItem(line)) return false;
    if (repeated[line]) continue;
    lines_[kept] = lines_[line];
    endpointNode_[2 * kept] = endpointNode_[2 * line];
    endpointNode_[2 * kept + 1] = endpointNode_[2 * line + 1];
    ++kept;
  }
  lines_.resize(kept);
  endpointNode_.resize(2 * kept);
  return true;
}

// Every node lying on a line within the tolerance, not at that line's own ends, splits it.
// Short lines are found from each node through a grid of cells about as large as they are;
// long lines, which would fill many cells each (the spokes of a fan, a wide grid of lines),
// ask the tree of nodes instead.
bool RegionFiller::FindJunctions() {
  junctions_.clear();
  const auto addJunction = [&](std::size_t line, int node) {
    if (endpointNode_[2 * line] == node || endpointNode_[2 * line + 1] == node) return;
    const RegionPoint p = nodes_[static_cast<std::size_t>(node)];
    const RegionPoint a{lines_[line].X1, lines_[line].Y1}, b{lines_[line].X2, lines_[line].Y2};
    if (!PassesNear(p, a, b)) return;
    const double key = (p.X - a.X) * (b.X - a.X) + (p.Y - a.Y) * (b.Y - a.Y);
    junctions_.push_back({static_cast<int>(line), node, key});
    meter_.AddJunctions(1);
  };
  const double longLine = 8 * TypicalSpacing();
  shortLines_.clear();
  longLines_.clear();
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    const RegionLine& l = lines_[k];
    if (std::fabs(l.X2 * 0.25 - l.X1 * 0.25) + std::fabs(l.Y2 * 0.25 - l.Y1 * 0.25) > longLine * 0.25) {
      longLines_.push_back(static_cast<int>(k));
    } else {
      shortLines_.push_back(static_cast<int>(k));
    }
  }
  if (!shortLines_.empty()) {
    const auto shortLine = [&](std::size_t k) {
      const RegionLine& l = lines_[static_cast<std::size_t>(shortLines_[k])];
      return GridSegment{{l.X1, l.Y1}, {l.X2, l.Y2}};
    };
    if (!grid_.Build(shortLines_.size(), shortLine, meter_)) return false;
    for (std::size_t node = 0; node < nodes_.size(); ++node) {
      const RegionPoint p = nodes_[node];
      const bool fine = grid_.ForEachInBox(
          p.X - kPointTolerance, p.Y - kPointTolerance, p.X + kPointTolerance, p.Y + kPointTolerance, meter_,
          [&](int segment) {
            addJunction(static_cast<std::size_t>(shortLines_[static_cast<std::size_t>(segment)]),
                        static_cast<int>(node));
          });
      if (!fine || meter_.Stopped()) return false;
    }
  }
  if (!longLines_.empty()) {
    if (!pointTree_.Build(nodes_, meter_)) return false;
    for (const int line : longLines_) {
      const RegionLine& l = lines_[static_cast<std::size_t>(line)];
      const bool fine =
          pointTree_.ForEachNearSegment({l.X1, l.Y1}, {l.X2, l.Y2}, kPointTolerance, meter_,
                                        [&](int node) { addJunction(static_cast<std::size_t>(line), node); });
      if (!fine || meter_.Stopped()) return false;
    }
  }
  grid_ = SegmentGrid();
  pointTree_ = PointTree();
  Release(shortLines_);
  Release(longLines_);
  return true;
}

// The side of a square cell per node over the nodes' bounding box.
double RegionFiller::TypicalSpacing() const {
  if (nodes_.empty()) return 0;
  double minX = nodes_[0].X * 0.25, maxX = minX, minY = nodes_[0].Y * 0.25, maxY = minY;
  for (const RegionPoint& p : nodes_) {
    minX = std::min(minX, p.X * 0.25), maxX = std::max(maxX, p.X * 0.25);
    minY = std::min(minY, p.Y * 0.25), maxY = std::max(maxY, p.Y * 0.25);
  }
  const double count = static_cast<double>(nodes_.size());
  return 4 * std::max({std::sqrt(maxX - minX) * std::sqrt(maxY - minY) / std::sqrt(count),
                       (maxX - minX) / count, (maxY - minY) / count});
}

// The edges of the graph of chains: each line cut at its junctions, pieces between the same
// two nodes kept once (duplicates and collinear overlaps become one edge).
bool RegionFiller::BuildChainGraph() {
  const auto alongLines = [](const Junction& a, const Junction& b) {
    return a.Line != b.Line ? a.Line < b.Line : a.Key < b.Key;
  };
  if (!PolledSort(junctions_, alongLines, meter_)) return false;
  struct Piece {
    int A, B, Line;
  };
  // Lists made at their largest sizes at once, so that growing never copies one in a stretch.
  std::vector<Piece> pieces;
  pieces.reserve(lines_.size() + junctions_.size());
  std::size_t next = 0;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (!meter_.SpendOnItem(line)) return false;
    int from = endpointNode_[2 * line];
    const auto addPiece = [&](int to) {
      if (to != from) pieces.push_back({std::min(from, to), std::max(from, to), static_cast<int>(line)});
      from = to;
    };
    for (; next < junctions_.size() && junctions_[next].Line == static_cast<int>(line); ++next) {
      addPiece(junctions_[next].Node);
    }
    addPiece(endpointNode_[2 * line + 1]);
  }
  const bool sorted = PolledSort(
      pieces,
      [](const Piece& a, const Piece& b) {
        return a.A != b.A ? a.A < b.A : a.B != b.B ? a.B < b.B : a.Line < b.Line;
      },
      meter_);
  if (!sorted) return false;
  chainEdges_.clear();
  chainEdges_.reserve(pieces.size());
  chainLineStart_.assign(1, 0);
  chainLineStart_.reserve(pieces.size() + 1);
  chainLines_.clear();
  chainLines_.reserve(pieces.size());
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    const Piece& p = pieces[k];
    if (k == 0 || p.A != pieces[k - 1].A || p.B != pieces[k - 1].B) {
      if (k > 0) chainLineStart_.push_back(chainLines_.size());
      chainEdges_.push_back({p.A, p.B});
    }
    if (chainLines_.size() == chainLineStart_.back() || chainLines_.back() != p.Line)
      chainLines_.push_back(p.Line);
  }
  chainLineStart_.push_back(chainLines_.size());
  Release(junctions_);
  // From here on only the lines' input indexes are asked for.
  lineIndexes_.resize(lines_.size());
  for (std::size_t line = 0; line < lines_.size(); ++line) {
    if (!meter_.SpendOnItem(line)) return false;
    lineIndexes_[line] = lines_[line].Index;
  }
  Release(lines_);
  return true;
}
