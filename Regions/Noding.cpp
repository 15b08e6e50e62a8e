// The points of the graph of chains: endpoints within the tolerance made one, and the points
// where a line's end lies on another line (T-junctions); then the pieces of lines between them.
#include <algorithm>
#include <cmath>

#include "Regions/Geometry.h"
#include "Regions/RegionFiller.h"

namespace {

int Find(std::vector<int>& parent, int item) {
  while (parent[static_cast<std::size_t>(item)] != item) {
    int& up = parent[static_cast<std::size_t>(item)];
    up = parent[static_cast<std::size_t>(up)];
    item = up;
  }
  return item;
}

void Join(std::vector<int>& parent, int a, int b) {
  a = Find(parent, a), b = Find(parent, b);
  if (a != b) parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
}

// Cells twice the tolerance wide: points within the tolerance lie in neighbouring cells. Beyond
// 2^40 the spacing of doubles exceeds the tolerance, so there only equal values meet and the
// value itself is the cell.
constexpr double kCellWidth = 2 * kPointTolerance;
constexpr double kLargeCoordinate = 0x1p40;

double CellOf(double value) {
  return std::fabs(value) < kLargeCoordinate ? std::floor(value / kCellWidth) : value;
}

}  // namespace

void RegionFiller::KeepLines(const std::vector<RegionLine>& lines) {
  lines_.clear();
  for (const RegionLine& line : lines) {
    if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) || !std::isfinite(line.Y2)) {
      continue;  // a line at infinity meets nothing
    }
    if (SamePoint(line.X1, line.Y1, line.X2, line.Y2)) continue;  // zero length: changes nothing
    lines_.push_back(line);
  }
}

// Union-find over the endpoints, comparing each with the others of its own and the
// neighbouring cells; exact duplicates are joined first so a pile of copies costs no pairs.
bool RegionFiller::ClusterEndpoints() {
  const std::size_t count = 2 * lines_.size();
  const auto point = [&](int endpoint) {
    const RegionLine& line = lines_[static_cast<std::size_t>(endpoint >> 1)];
    return (endpoint & 1) ? RegionPoint{line.X2, line.Y2} : RegionPoint{line.X1, line.Y1};
  };
  order_.resize(count);
  parent_.resize(count);
  for (std::size_t e = 0; e < count; ++e) order_[e] = parent_[e] = static_cast<int>(e);
  const auto cellLess = [&](int a, int b) {
    const RegionPoint p = point(a), q = point(b);
    const double pcx = CellOf(p.X), qcx = CellOf(q.X);
    if (pcx != qcx) return pcx < qcx;
    const double pcy = CellOf(p.Y), qcy = CellOf(q.Y);
    if (pcy != qcy) return pcy < qcy;
    return LexLess(p, q);
  };
  std::sort(order_.begin(), order_.end(), cellLess);
  if (!meter_.Spend(count * 8)) return false;

  std::vector<int> distinct;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0 && SameCoordinates(point(order_[k]), point(order_[k - 1]))) {
      Join(parent_, order_[k], order_[k - 1]);
    } else {
      distinct.push_back(order_[k]);
    }
  }
  for (std::size_t k = 0; k < distinct.size(); ++k) {
    const RegionPoint p = point(distinct[k]);
    const double cx = CellOf(p.X), cy = CellOf(p.Y);
    const bool smallX = std::fabs(p.X) < kLargeCoordinate, smallY = std::fabs(p.Y) < kLargeCoordinate;
    // Cells after this one in sorted order: the rest of its own, the next row, the next column.
    for (int dx = 0; dx <= (smallX ? 1 : 0); ++dx) {
      for (int dy = (dx == 0 ? 0 : (smallY ? -1 : 0)); dy <= (smallY ? 1 : 0); ++dy) {
        const double tx = cx + dx, ty = cy + dy;
        auto it = dx == 0 && dy == 0 ? distinct.begin() + static_cast<std::ptrdiff_t>(k + 1)
                                     : std::lower_bound(distinct.begin(), distinct.end(), 0, [&](int e, int) {
                                         const RegionPoint q = point(e);
                                         const double qcx = CellOf(q.X), qcy = CellOf(q.Y);
                                         return qcx < tx || (qcx == tx && qcy < ty);
                                       });
        for (; it != distinct.end(); ++it) {
          const RegionPoint q = point(*it);
          if (CellOf(q.X) != tx || CellOf(q.Y) != ty) break;
          if (!meter_.Spend(1)) return false;
          if (SamePoint(p.X, p.Y, q.X, q.Y)) Join(parent_, distinct[k], *it);
        }
      }
    }
  }

  // One node per cluster, at the first of its endpoints in input order.
  endpointNode_.assign(count, -1);
  nodes_.clear();
  for (std::size_t e = 0; e < count; ++e) {
    const int root = Find(parent_, static_cast<int>(e));
    if (endpointNode_[static_cast<std::size_t>(root)] < 0) {
      endpointNode_[static_cast<std::size_t>(root)] = static_cast<int>(nodes_.size());
      nodes_.push_back(point(static_cast<int>(e)));
    }
    endpointNode_[e] = endpointNode_[static_cast<std::size_t>(root)];
  }
  return true;
}

// Every node lying on a line within the tolerance, not at that line's own ends, splits it.
bool RegionFiller::FindJunctions() {
  gridSegments_.clear();
  for (const RegionLine& line : lines_) gridSegments_.push_back({{line.X1, line.Y1}, {line.X2, line.Y2}});
  if (!grid_.Build(gridSegments_, meter_)) return false;
  junctions_.clear();
  for (std::size_t node = 0; node < nodes_.size(); ++node) {
    const RegionPoint p = nodes_[node];
    const int self = static_cast<int>(node);
    bool fine = grid_.ForEachInBox(
        p.X - kPointTolerance, p.Y - kPointTolerance, p.X + kPointTolerance, p.Y + kPointTolerance, meter_,
        [&](int line) {
          const std::size_t at = static_cast<std::size_t>(line);
          if (endpointNode_[2 * at] == self || endpointNode_[2 * at + 1] == self) return;
          const GridSegment& s = gridSegments_[at];
          if (!PassesNear(p, s.A, s.B)) return;
          const double key = (p.X - s.A.X) * (s.B.X - s.A.X) + (p.Y - s.A.Y) * (s.B.Y - s.A.Y);
          junctions_.push_back({line, self, key});
          meter_.AddJunctions(1);
        });
    if (!fine || meter_.Stopped()) return false;
  }
  return true;
}

// The edges of the graph of chains: each line cut at its junctions, pieces between the same
// two nodes kept once (duplicates and collinear overlaps become one edge).
bool RegionFiller::BuildChainGraph() {
  std::sort(junctions_.begin(), junctions_.end(),
            [](const Junction& a, const Junction& b) { return a.Line != b.Line ? a.Line < b.Line : a.Key < b.Key; });
  struct Piece {
    int A, B, Line;
  };
  std::vector<Piece> pieces;
  std::size_t next = 0;
  for (std::size_t line = 0; line < lines_.size(); ++line) {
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
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.A != b.A ? a.A < b.A : a.B != b.B ? a.B < b.B : a.Line < b.Line;
  });
  if (!meter_.Spend(pieces.size() * 8 + 1)) return false;
  chainEdges_.clear();
  chainLineStart_.assign(1, 0);
  chainLines_.clear();
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    if (k == 0 || p.A != pieces[k - 1].A || p.B != pieces[k - 1].B) {
      if (k > 0) chainLineStart_.push_back(chainLines_.size());
      chainEdges_.push_back({p.A, p.B});
    }
    if (chainLines_.size() == chainLineStart_.back() || chainLines_.back() != p.Line) chainLines_.push_back(p.Line);
  }
  chainLineStart_.push_back(chainLines_.size());
  return true;
}
