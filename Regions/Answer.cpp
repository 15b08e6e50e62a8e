// The answer: each region's rings triangulated, in the order of the regions.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "Regions/Geometry.h"
#include "Regions/PolledSort.h"
#include "Regions/RegionFiller.h"

void RegionFiller::AppendWalk(int face, std::vector<int>& ring) const {
  const int first = faceFirstHalf_[static_cast<std::size_t>(face)];
  int half = first;
  do {
    ring.push_back(Origin(half));
    half = next_[static_cast<std::size_t>(half)];
  } while (half != first);
}

// A region that is a triangle of three whole lines (nodes on its sides where other lines end
// do not count) is answered as the triangle search answers it: vertex 1 the start of its
// lowest-indexed line, vertex 2 that line's end, then turned counter-clockwise by exchanging
// vertices 2 and 3. The vertices are the nodes' points, which are the endpoints themselves
// unless endpoints met only within the tolerance: then they are the first endpoint of each
// node, so that the triangle cannot overlap its neighbours.
bool RegionFiller::AppendLoneTriangle(const Region& region,
                                      std::vector<RingTriangulator::Triangle>& triangles) {
  const std::size_t face = static_cast<std::size_t>(region.Face);
  if (holeStart_[face] != holeStart_[face + 1]) return false;
  int corners[3];
  std::size_t cornerCount = 0;
  ring_.clear();
  AppendWalk(region.Face, ring_);
  const std::size_t count = ring_.size();
  for (std::size_t k = 0; k < count; ++k) {
    const RegionPoint prev = nodes_[static_cast<std::size_t>(ring_[(k + count - 1) % count])];
    const RegionPoint next = nodes_[static_cast<std::size_t>(ring_[(k + 1) % count])];
    if (Orient(prev, nodes_[static_cast<std::size_t>(ring_[k])], next) == 0) continue;
    if (cornerCount == 3) return false;
    corners[cornerCount++] = ring_[k];
  }
  if (cornerCount != 3) return false;
  // The lowest-indexed whole line from corner a to corner b, as a position in lines_.
  const auto wholeLine = [&](int a, int b) {
    int found = -1;
    const int first = faceFirstHalf_[face];
    int half = first;
    do {
      const std::size_t chain =
          static_cast<std::size_t>(faceEdges_[static_cast<std::size_t>(half >> 1)].Chain);
      for (std::size_t k = chainLineStart_[chain]; k < chainLineStart_[chain + 1]; ++k) {
        const int line = chainLines_[k];
        const int s = endpointNode_[2 * static_cast<std::size_t>(line)],
                  e = endpointNode_[2 * static_cast<std::size_t>(line) + 1];
        if (((s == a && e == b) || (s == b && e == a)) &&
            (found < 0 || InputIndex(line) < InputIndex(found))) {
          found = line;
        }
      }
      half = next_[static_cast<std::size_t>(half)];
    } while (half != first);
    return found;
  };
  const int sides[3] = {wholeLine(corners[0], corners[1]), wholeLine(corners[1], corners[2]),
                        wholeLine(corners[2], corners[0])};
  if (sides[0] < 0 || sides[1] < 0 || sides[2] < 0) return false;
  const std::size_t lowest = static_cast<std::size_t>(
      std::min({sides[0], sides[1], sides[2]}, [&](int a, int b) { return InputIndex(a) < InputIndex(b); }));
  const int start = endpointNode_[2 * lowest], end = endpointNode_[2 * lowest + 1];
  const int third = corners[0] != start && corners[0] != end   ? corners[0]
                    : corners[1] != start && corners[1] != end ? corners[1]
                                                               : corners[2];
  RingTriangulator::Triangle triangle{start, end, third};
  if (Orient(nodes_[static_cast<std::size_t>(start)], nodes_[static_cast<std::size_t>(end)],
             nodes_[static_cast<std::size_t>(third)]) < 0) {
    std::swap(triangle[1], triangle[2]);
  }
  triangles.push_back(triangle);
  return true;
}

// A region's triangles appended to regionTriangles_.
bool RegionFiller::TriangulateRegion(Region& region) {
  region.TrianglesBegin = static_cast<std::uint32_t>(regionTriangles_.size());
  if (!AppendLoneTriangle(region, regionTriangles_)) {
    ring_.clear();
    AppendWalk(region.Face, ring_);
    const std::size_t face = static_cast<std::size_t>(region.Face);
    holeRings_.resize(holeStart_[face + 1] - holeStart_[face]);
    for (std::size_t h = holeStart_[face]; h < holeStart_[face + 1]; ++h) {
      std::vector<int>& hole = holeRings_[h - holeStart_[face]];
      hole.clear();
      AppendWalk(componentOuterFace_[static_cast<std::size_t>(holes_[h])], hole);
    }
    std::size_t corners = ring_.size();
    for (const std::vector<int>& hole : holeRings_) corners += hole.size();
    bool fine = corners < sweepFromCorners_ &&
                triangulator_.Triangulate(nodes_, ring_, holeRings_, meter_, regionTriangles_);
    if (!fine && !meter_.Stopped()) {
      // Large, or a ring where ear clipping finds no ear: the sweep takes any region.
      regionTriangles_.resize(region.TrianglesBegin);
      fine = sweepTriangulator_.Triangulate(nodes_, ring_, holeRings_, meter_, regionTriangles_);
    }
    if (!fine) {
      if (!meter_.Stopped()) meter_.GiveUp();
      return false;
    }
  }
  region.TrianglesEnd = static_cast<std::uint32_t>(regionTriangles_.size());
  return true;
}

// Regions are triangulated in the order of their faces, which lie near each other in memory,
// then given in the order of their input lines.
bool RegionFiller::TriangulateRegions(RegionTriangleSink& sink) {
  regionTriangles_.clear();
  for (Region& region : regions_) {
    if (!meter_.Spend(1 + region.LinesEnd - region.LinesBegin) || !TriangulateRegion(region)) return false;
  }
  // The face map has served: only the regions' lines, triangles and nodes are read from here on.
  Release(faceEdges_);
  Release(next_);
  Release(faceFirstHalf_);
  Release(holeStart_);
  Release(holes_);
  Release(chainLineStart_);
  Release(chainLines_);
  Release(endpointNode_);
  Release(lineIndexes_);
  Release(order_);
  const auto lowerLines = [&](const Region& a, const Region& b) {
    if (a.Lowest != b.Lowest) return a.Lowest < b.Lowest;
    return std::lexicographical_compare(
        regionLines_.begin() + a.LinesBegin, regionLines_.begin() + a.LinesEnd,
        regionLines_.begin() + b.LinesBegin, regionLines_.begin() + b.LinesEnd);
  };
  if (!PolledSort(regions_, lowerLines, meter_)) return false;
  // Once in order, only where each region's triangles lie is needed: kept in a list a third
  // as large, before the receiver's list of triangles grows.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
  spans.reserve(regions_.size());
  for (std::size_t k = 0; k < regions_.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    spans.push_back({regions_[k].TrianglesBegin, regions_[k].TrianglesEnd});
  }
  Release(regions_);
  Release(regionLines_);
  answerTriangles_ = regionTriangles_.size();
  sink.Expect(answerTriangles_);
  for (std::size_t k = 0; k < spans.size(); ++k) {
    if (!meter_.SpendOnItem(k)) return false;
    for (std::size_t t = spans[k].first; t < spans[k].second; ++t) {
      const RingTriangulator::Triangle& nodes = regionTriangles_[t];
      sink.Take({{nodes_[static_cast<std::size_t>(nodes[0])], nodes_[static_cast<std::size_t>(nodes[1])],
                  nodes_[static_cast<std::size_t>(nodes[2])]}});
    }
  }
  Release(regionTriangles_);
  return true;
}
