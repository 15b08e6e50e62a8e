// Which face holds each component, the winding number of every face, and the regions: the
// bounded faces around which some closed chain winds, each with the components inside it as
// holes.
#include <algorithm>
#include <functional>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"
#include "Regions/RegionFiller.h"
#include "Regions/WindingNumber.h"

// Components in order of their lowest-leftmost node, so that the one holding another comes
// first. From that node a ray goes west, just above it; the nearest edge of another component
// it meets tells the face that holds this component. The grid's cells of the node's row are
// searched westwards until no nearer edge can be left.
bool RegionFiller::NestComponents() {
  const std::size_t componentCount = componentLowest_.size();
  order_.resize(componentCount);
  for (std::size_t c = 0; c < componentCount; ++c) order_[c] = static_cast<int>(c);
  const auto lowestFirst = [&](int a, int b) {
    return LexLess(nodes_[static_cast<std::size_t>(componentLowest_[static_cast<std::size_t>(a)])],
                   nodes_[static_cast<std::size_t>(componentLowest_[static_cast<std::size_t>(b)])]);
  };
  if (!PolledSort(order_, lowestFirst, meter_)) return false;
  containingFace_.assign(componentCount, -1);
  faceWinding_.assign(faceFirstHalf_.size(), 0);
  faceDone_.assign(faceFirstHalf_.size(), 0);
  // A lone component lies in the unbounded face: no grid is needed to find what holds it.
  if (componentCount == 1) return FloodWinding(0, 0);
  gridSegments_.clear();
  for (std::size_t k = 0; k < faceEdges_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    gridSegments_.push_back({nodes_[static_cast<std::size_t>(faceEdges_[k].A)],
                             nodes_[static_cast<std::size_t>(faceEdges_[k].B)]});
  }
  if (!grid_.Build(gridSegments_, meter_)) return false;
  for (const int component : order_) {
    const RegionPoint p =
        nodes_[static_cast<std::size_t>(componentLowest_[static_cast<std::size_t>(component)])];
    const auto lowEnd = [&](const GridSegment& s) { return s.A.Y <= s.B.Y ? s.A : s.B; };
    const auto highEnd = [&](const GridSegment& s) { return s.A.Y <= s.B.Y ? s.B : s.A; };
    int best = -1;
    const std::int64_t row = grid_.RowOf(p.Y);
    std::int64_t lastColumn = 0;
    grid_.NewMark();
    for (std::int64_t column = grid_.ColumnOf(p.X); column >= lastColumn; --column) {
      const int* begin = grid_.CellBegin(column, row);
      const int* end = grid_.CellEnd(column, row);
      if (!meter_.Spend(1 + static_cast<std::uint64_t>(end - begin))) return false;
      for (const int* s = begin; s != end; ++s) {
        if (grid_.Seen(*s)) continue;
        const FaceEdge& e = faceEdges_[static_cast<std::size_t>(*s)];
        if (nodeComponent_[static_cast<std::size_t>(e.A)] == component) continue;
        const GridSegment& g = gridSegments_[static_cast<std::size_t>(*s)];
        if ((g.A.Y <= p.Y) == (g.B.Y <= p.Y)) continue;       // does not reach the ray
        if (Orient(lowEnd(g), highEnd(g), p) >= 0) continue;  // east of the node
        if (best >= 0) {
          const GridSegment& b = gridSegments_[static_cast<std::size_t>(best)];
          if (!MeetsRightOf(lowEnd(g), highEnd(g), lowEnd(b), highEnd(b))) continue;
        }
        best = *s;
        // A nearer edge meets the ray east of this one, so lies in this one's column or east
        // of it (or one column west, by the margin of the cells).
        const RegionPoint low = lowEnd(g), high = highEnd(g);
        const double x = low.X + (p.Y - low.Y) / (high.Y - low.Y) * (high.X - low.X);
        lastColumn = std::max<std::int64_t>(grid_.ColumnOf(x) - 1, 0);
      }
    }
    std::uint64_t winding = 0;
    if (best >= 0) {
      const FaceEdge& e = faceEdges_[static_cast<std::size_t>(best)];
      // The face east of the edge lies left of its downward half-edge.
      const bool aIsHigh = nodes_[static_cast<std::size_t>(e.A)].Y > nodes_[static_cast<std::size_t>(e.B)].Y;
      int face = halfFace_[static_cast<std::size_t>(2 * best + (aIsHigh ? 0 : 1))];
      // West of another component's outline: held by whatever holds that component.
      if (faceIsOuter_[static_cast<std::size_t>(face)])
        face = containingFace_[static_cast<std::size_t>(faceComponent_[static_cast<std::size_t>(face)])];
      containingFace_[static_cast<std::size_t>(component)] = face;
      if (face >= 0) winding = faceWinding_[static_cast<std::size_t>(face)];
    }
    if (!FloodWinding(component, winding)) return false;
  }
  grid_ = SegmentGrid();
  Release(gridSegments_);
  Release(queue_);
  return true;
}

// Crossing a half-edge from its right to its left adds its circulation.
bool RegionFiller::FloodWinding(int component, std::uint64_t outerWinding) {
  const int outer = componentOuterFace_[static_cast<std::size_t>(component)];
  faceWinding_[static_cast<std::size_t>(outer)] = outerWinding;
  faceDone_[static_cast<std::size_t>(outer)] = 1;
  queue_.assign(1, outer);
  for (std::size_t k = 0; k < queue_.size(); ++k) {
    const int face = queue_[k];
    const int first = faceFirstHalf_[static_cast<std::size_t>(face)];
    std::size_t steps = 0;
    int half = first;
    do {
      const std::size_t other = static_cast<std::size_t>(halfFace_[static_cast<std::size_t>(half ^ 1)]);
      if (!faceDone_[other]) {
        const FaceEdge& e = faceEdges_[static_cast<std::size_t>(half >> 1)];
        const std::uint64_t along = (half & 1) ? WindingNegate(e.Flow) : e.Flow;
        faceWinding_[other] = WindingAdd(faceWinding_[static_cast<std::size_t>(face)], WindingNegate(along));
        faceDone_[other] = 1;
        queue_.push_back(static_cast<int>(other));
      }
      half = next_[static_cast<std::size_t>(half)];
      ++steps;
    } while (half != first);
    if (!meter_.Spend(steps)) return false;
  }
  return true;
}

bool RegionFiller::CollectRegions() {
  const std::size_t faceCount = faceFirstHalf_.size();
  holeStart_.assign(faceCount + 2, 0);
  for (const int face : containingFace_) {
    if (face >= 0) ++holeStart_[static_cast<std::size_t>(face) + 2];
  }
  for (std::size_t f = 2; f < holeStart_.size(); ++f) holeStart_[f] += holeStart_[f - 1];
  holes_.resize(holeStart_.back());
  for (std::size_t c = 0; c < containingFace_.size(); ++c) {
    const int face = containingFace_[c];
    if (face >= 0) holes_[holeStart_[static_cast<std::size_t>(face) + 1]++] = static_cast<int>(c);
  }
  holeStart_.pop_back();
  // What told the faces' windings and holes apart is not needed for the regions: given back
  // before their lists grow.
  Release(faceDone_);
  Release(faceComponent_);
  Release(containingFace_);
  Release(nodeComponent_);
  Release(componentLowest_);
  Release(halfFace_);

  regions_.clear();
  regionLines_.clear();
  for (std::size_t f = 0; f < faceCount; ++f) {
    if (faceIsOuter_[f] || faceWinding_[f] == 0) continue;
    const std::size_t begin = regionLines_.size();
    const auto addLines = [&](int face) {
      const int first = faceFirstHalf_[static_cast<std::size_t>(face)];
      int half = first;
      do {
        const std::size_t chain =
            static_cast<std::size_t>(faceEdges_[static_cast<std::size_t>(half >> 1)].Chain);
        for (std::size_t k = chainLineStart_[chain]; k < chainLineStart_[chain + 1]; ++k) {
          regionLines_.push_back(InputIndex(chainLines_[k]));
        }
        half = next_[static_cast<std::size_t>(half)];
      } while (half != first);
    };
    addLines(static_cast<int>(f));
    for (std::size_t h = holeStart_[f]; h < holeStart_[f + 1]; ++h) {
      addLines(componentOuterFace_[static_cast<std::size_t>(holes_[h])]);
    }
    std::int32_t* const first = regionLines_.data() + begin;
    if (!PolledSort(first, regionLines_.data() + regionLines_.size(), std::less<std::int32_t>(), meter_))
      return false;
    regionLines_.resize(static_cast<std::size_t>(
        std::unique(first, regionLines_.data() + regionLines_.size()) - regionLines_.data()));
    regions_.push_back({static_cast<int>(f), static_cast<std::uint32_t>(begin),
                        static_cast<std::uint32_t>(regionLines_.size()), regionLines_[begin], 0, 0});
  }
  Release(faceWinding_);
  Release(faceIsOuter_);
  return true;
}
