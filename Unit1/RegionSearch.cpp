#include "Unit1/RegionSearch.h"

#include <vector>

#include "Regions/FillRegions.h"
#include "Unit1/LineScaler.h"
#include "Unit1/SearchLines.h"

namespace {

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

RegionSearchResult FindRegionTriangles(const SearchInput& input, TriangleList& triangles) {
  const RegionAnswer answer = FillRegions(RegionLinesOf(input));
  const RegionSearchResult result = ResultOf(answer.Status);
  if (result != RegionSearchResult::Filled) return result;
  triangles.Reserve(triangles.Count() + static_cast<std::int32_t>(answer.Triangles.size()));
  for (const RegionTriangle& t : answer.Triangles) {
    TriangleRec triangle{};
    for (int v = 0; v < 3; ++v) {
      triangle.V[v] = TriangleVertex{t.Vertices[static_cast<std::size_t>(v)].X,
                                     t.Vertices[static_cast<std::size_t>(v)].Y, 0.0};
    }
    triangles.Add(triangle);
  }
  return result;
}
