// Where every region is a triangle of three whole lines, the fill answers exactly the records of
// the triangle search (the same vertices in the same order), whatever the order and direction of
// the lines and whatever copies they have.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "Regions/FillRegions.h"
#include "Unit1/TriangleSearch.h"

namespace {

using Record = std::array<double, 6>;

// A grid of cells, each split by one diagonal of either direction, lines shuffled, some
// reversed, some given twice.
std::vector<RegionLine> Mesh(std::mt19937& random) {
  std::uniform_int_distribution<int> size(1, 4), coin(0, 1), rare(0, 9);
  const int columns = size(random), rows = size(random);
  std::vector<RegionLine> lines;
  const auto add = [&](double x1, double y1, double x2, double y2) {
    if (coin(random)) std::swap(x1, x2), std::swap(y1, y2);
    lines.push_back({x1 * 2.5, y1 * 1.75, x2 * 2.5, y2 * 1.75, 0});
    if (rare(random) == 0) lines.push_back(lines.back());
  };
  for (int c = 0; c <= columns; ++c) {
    for (int r = 0; r <= rows; ++r) {
      if (c < columns) add(c, r, c + 1, r);
      if (r < rows) add(c, r, c, r + 1);
      if (c < columns && r < rows) coin(random) ? add(c, r, c + 1, r + 1) : add(c + 1, r, c, r + 1);
    }
  }
  std::shuffle(lines.begin(), lines.end(), random);
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k].Index = static_cast<std::int32_t>(k);
  return lines;
}

std::vector<Record> SearchRecords(const std::vector<RegionLine>& lines) {
  ResetDrawing();
  for (const RegionLine& l : lines) {
    LineRec& line = Drawing().LineTable.Append();
    line.X1 = l.X1, line.Y1 = l.Y1, line.X2 = l.X2, line.Y2 = l.Y2;
  }
  TriangleList found;
  const DrawingState& d = Drawing();
  FindTrianglesPlain(SearchInput{d.LineTable, d.GroupScale, d.BzSeen}, found);
  std::vector<Record> records;
  for (const TriangleRec& t : found) records.push_back({t.V[0].X, t.V[0].Y, t.V[1].X, t.V[1].Y, t.V[2].X, t.V[2].Y});
  return records;
}

std::vector<Record> FillRecords(const std::vector<RegionLine>& lines) {
  std::vector<Record> records;
  for (const RegionTriangle& t : FillRegions(lines).Triangles) {
    const auto& v = t.Vertices;
    records.push_back({v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y});
  }
  return records;
}

TEST(TriangleRecordTest, MeshOfTrianglesGivesTheTriangleSearchRecords) {
  std::mt19937 random(1212);
  for (int drawing = 0; drawing < 200; ++drawing) {
    const std::vector<RegionLine> lines = Mesh(random);
    std::vector<Record> expected = SearchRecords(lines), actual = FillRecords(lines);
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    ASSERT_EQ(actual, expected) << "drawing " << drawing;
  }
  ResetDrawing();
}

}  // namespace
