/*
 * Turns the search input's usable lines into scaled region lines that keep their line-table index,
 * passes them to FillRegions, and adds each reported triangle straight to the caller's list
 * through a sink. The fill's status becomes the search result. On any result but Filled, the list
 * is cut back to its earlier length, so a stopped or empty fill leaves it unchanged.
 */
#include "Unit1/RegionSearch.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Regions/FillRegions.h"
#include "Unit1/LineScaler.h"
#include "Unit1/SearchLines.h"

namespace {

// NothingToFill breaks out of the switch to the shared return below.
RegionSearchResult ResultOf(RegionStatus status) {
  switch (status) {
    case RegionStatus::Filled:
      return RegionSearchResult::Filled;
    case RegionStatus::TooComplex:
      return RegionSearchResult::TooComplex;
    case RegionStatus::Escaped:
      return RegionSearchResult::Escaped;
    case RegionStatus::NothingToFill:
      break;
  }
  return RegionSearchResult::NothingToFill;
}

}  // namespace

std::vector<RegionLine> RegionLinesOf(const SearchInput& input) {
  const LineScaler scaled(input);
  std::vector<RegionLine> lines;
  lines.reserve(static_cast<std::size_t>(input.Lines.Count()));
  for (std::int32_t index = 0; index < input.Lines.Count(); ++index) {
    const LineRec& line = input.Lines[index];
    if (!IsUsableLine(line)) continue;
    const ScaledLine s = scaled(line);
    lines.push_back(RegionLine{s.X1, s.Y1, s.X2, s.Y2, index});
  }
  return lines;
}

namespace {

// The fill's triangles appended to the list as they come: the fill keeps no list of its own,
// so the answer is held once.
class TriangleListSink final : public RegionTriangleSink {
 public:
  explicit TriangleListSink(TriangleList& triangles) : triangles_(triangles) {}
  void Expect(std::size_t count) override {
    // The reserve adds to the current count, because triangles already in the list stay ahead of
    // the fill's.
    triangles_.Reserve(triangles_.Count() + static_cast<std::int32_t>(count));
  }
  void Take(const RegionTriangle& t) override {
    TriangleRec triangle{};
    for (std::size_t v = 0; v < 3; ++v) triangle.V[v] = TriangleVertex{t.Vertices[v].X, t.Vertices[v].Y, 0.0};
    triangles_.Add(triangle);
  }

 private:
  TriangleList& triangles_;
};

// Only the first `count` entries kept: what a stopped fill added is dropped.
void KeepFirst(TriangleList& triangles, std::int32_t count) {
  // When the fill added nothing, there is nothing to copy.
  if (triangles.Count() == count) return;
  TriangleList kept;
  kept.Reserve(count);
  for (std::int32_t k = 0; k < count; ++k) kept.Add(triangles[k]);
  triangles = std::move(kept);
}

}  // namespace

RegionSearchResult FindRegionTriangles(const SearchInput& input, TriangleList& triangles) {
  return FindRegionTriangles(RegionLinesOf(input), triangles);
}

RegionSearchResult FindRegionTriangles(std::vector<RegionLine>&& lines, TriangleList& triangles) {
  // The count before the fill lets KeepFirst drop exactly the fill's additions: a list of 10 that
  // gains 7 before Escape goes back to 10.
  const std::int32_t before = triangles.Count();
  TriangleListSink sink(triangles);
  const RegionSearchResult result = ResultOf(FillRegions(std::move(lines), sink));
  if (result != RegionSearchResult::Filled) KeepFirst(triangles, before);
  return result;
}
