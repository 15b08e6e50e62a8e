// One row per kind of drawing: what the fill answers and how much area it covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnswerInvariants.h"
#include "MyFunc/EscKey.h"
#include "Regions/FillRegions.h"

namespace {

using regions_test::ExpectValidTriangles;
using regions_test::TotalArea;

struct Segment {
  double X1, Y1, X2, Y2;
};

std::vector<RegionLine> Lines(const std::vector<Segment>& segments) {
  std::vector<RegionLine> lines;
  for (const Segment& s : segments)
    lines.push_back({s.X1, s.Y1, s.X2, s.Y2, static_cast<std::int32_t>(lines.size())});
  return lines;
}

std::vector<Segment> Square(double x0, double y0, double side) {
  return {{x0, y0, x0 + side, y0},
          {x0 + side, y0, x0 + side, y0 + side},
          {x0 + side, y0 + side, x0, y0 + side},
          {x0, y0 + side, x0, y0}};
}

std::vector<Segment> Shifted(std::vector<Segment> segments, double dx, double dy) {
  for (Segment& s : segments) s = {s.X1 + dx, s.Y1 + dy, s.X2 + dx, s.Y2 + dy};
  return segments;
}

std::vector<Segment> Joined(std::vector<std::vector<Segment>> parts) {
  std::vector<Segment> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct ShapeCase {
  std::string label;
  std::vector<Segment> segments;
  RegionStatus status;
  std::size_t triangles;
  double area;
};

std::ostream& operator<<(std::ostream& out, const ShapeCase& row) {
  return out << row.label;
}

class RegionShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(RegionShapeTest, FillsWhatTheDrawingCloses) {
  const ShapeCase& row = GetParam();
  const RegionAnswer answer = FillRegions(Lines(row.segments));
  EXPECT_EQ(answer.Status, row.status);
  EXPECT_EQ(answer.Triangles.size(), row.triangles);
  EXPECT_NEAR(TotalArea(answer), row.area, 1e-9);
  ExpectValidTriangles(answer);
}

// The sweep, used for large regions, forced on every region: the same area, the same invariants.
TEST_P(RegionShapeTest, SweepFillsTheSameArea) {
  const ShapeCase& row = GetParam();
  RegionOptions options;
  options.SweepFromCorners = 0;
  const RegionAnswer answer = FillRegions(Lines(row.segments), options);
  EXPECT_EQ(answer.Status, row.status);
  EXPECT_NEAR(TotalArea(answer), row.area, 1e-9);
  ExpectValidTriangles(answer);
}

const std::vector<Segment> kTriangle = {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}};
// A dart pointing east with its notch on the shaft, which runs on to the tip.
const std::vector<Segment> kDart = {
    {10, 0, 6, 2}, {6, 2, 7, 0}, {7, 0, 6, -2}, {6, -2, 10, 0}, {0, 0, 10, 0}};
// A zigzag crossing its centre line again and again.
const std::vector<Segment> kSpring = {{0, 0, 10, 0}, {0, 1, 1, -1}, {1, -1, 2, 1}, {2, 1, 3, -1},
                                      {3, -1, 4, 1}, {4, 1, 5, -1}, {5, -1, 6, 1}};
const std::vector<Segment> kOvershootingRectangle = {
    {-1, 0, 11, 0}, {10, -1, 10, 6}, {11, 5, -1, 5}, {0, 6, 0, -1}};
// Two walls closing a room by ending on the floor and the ceiling, which run on beyond it.
const std::vector<Segment> kRoom = {{0, 0, 10, 0}, {0, 4, 10, 4}, {2, 0, 2, 4}, {8, 4, 8, 0}};

INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionShapeTest,
    testing::Values(
        ShapeCase{"triangle", kTriangle, RegionStatus::Filled, 1, 6},
        ShapeCase{"quadrilateral_with_diagonal", Joined({Square(0, 0, 4), {{0, 0, 4, 4}}}),
                  RegionStatus::Filled, 2, 16},
        ShapeCase{"dart_with_its_shaft", kDart, RegionStatus::Filled, 2, 6},
        ShapeCase{"dart_without_shaft", {kDart.begin(), kDart.end() - 1}, RegionStatus::Filled, 2, 6},
        // A diode's triangle body and three arrowheads drawn as darts on their shafts: seven solids.
        ShapeCase{"diode_with_three_arrowheads",
                  Joined({kTriangle, Shifted(kDart, 20, 0), Shifted(kDart, 20, 10), Shifted(kDart, 20, 20)}),
                  RegionStatus::Filled, 7, 24},
        ShapeCase{"spring", kSpring, RegionStatus::NothingToFill, 0, 0},
        ShapeCase{"overshooting_rectangle", kOvershootingRectangle, RegionStatus::NothingToFill, 0, 0},
        ShapeCase{"room_closed_by_t_junctions", kRoom, RegionStatus::Filled, 2, 24},
        ShapeCase{"washer", Joined({Square(0, 0, 10), Square(3, 3, 4)}), RegionStatus::Filled, 10, 100},
        ShapeCase{"island_in_a_washer", Joined({Square(0, 0, 10), Square(2, 2, 6), Square(4, 4, 2)}),
                  RegionStatus::Filled, 18, 100},
        ShapeCase{"washer_crossed_by_a_wire", Joined({Square(0, 0, 10), Square(3, 3, 4), {{-2, 5, 12, 5}}}),
                  RegionStatus::Filled, 10, 100},
        ShapeCase{"square_with_a_dangling_line", Joined({Square(0, 0, 4), {{4, 4, 6, 6}, {2, 0, 2, 1}}}),
                  RegionStatus::Filled, 2, 16},
        ShapeCase{"duplicate_and_zero_length_lines",
                  Joined({kTriangle, {{0, 3, 4, 0}, {4, 0, 4, 0}, {2, 0, 2, 0}, {0, 0, 4, 0}}}),
                  RegionStatus::Filled, 1, 6},
        ShapeCase{"collinear_overlaps",
                  {{0, 0, 3, 0}, {1, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}},
                  RegionStatus::Filled,
                  1,
                  6},
        ShapeCase{"gap_of_0_9e_8",
                  {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0.9e-8, 0.9e-8}},
                  RegionStatus::Filled,
                  1,
                  6},
        ShapeCase{
            "gap_of_2e_8", {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 2e-8}}, RegionStatus::NothingToFill, 0, 0},
        ShapeCase{
            "bow_tie_hole_inside_a_square",
            Joined({Square(0, 0, 10),
                    {{2, 2, 5, 5}, {5, 5, 2, 8}, {2, 8, 2, 2}, {5, 5, 8, 2}, {8, 2, 8, 8}, {8, 8, 5, 5}}}),
            RegionStatus::Filled, 12, 100},
        ShapeCase{"triangle_touching_the_inside_of_a_square",
                  Joined({Square(0, 0, 10), {{5, 0, 7, 4}, {7, 4, 3, 4}, {3, 4, 5, 0}}}),
                  RegionStatus::Filled, 7, 100},
        ShapeCase{"hole_touching_the_outline_at_a_corner",
                  Joined({Square(0, 0, 10), {{0, 0, 4, 2}, {4, 2, 2, 4}, {2, 4, 0, 0}}}),
                  RegionStatus::Filled, 6, 100},
        ShapeCase{"two_squares_sharing_a_side", Joined({Square(0, 0, 4), Square(4, 0, 4)}),
                  RegionStatus::Filled, 4, 32},
        ShapeCase{"crossed_square_with_a_loose_wire",
                  Joined({Square(0, 0, 4), {{0, 0, 4, 4}, {4, 0, 0, 4}, {-1, 2, 5, 2}}}),
                  RegionStatus::Filled, 4, 16},
        ShapeCase{"no_lines", {}, RegionStatus::NothingToFill, 0, 0}),
    [](const testing::TestParamInfo<ShapeCase>& row) { return row.param.label; });

TEST(RegionAnswerTest, LoneTriangleIsAnsweredAsTheTriangleSearchAnswersIt) {
  // Lowest line clockwise: vertex 1 its start, then the other two turned counter-clockwise.
  const RegionAnswer answer = FillRegions(Lines({{0, 3, 4, 0}, {0, 0, 4, 0}, {0, 3, 0, 0}}));
  ASSERT_EQ(answer.Triangles.size(), 1u);
  const auto& v = answer.Triangles[0].Vertices;
  const std::vector<double> seen = {v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y};
  EXPECT_EQ(seen, (std::vector<double>{0, 3, 0, 0, 4, 0}));
}

TEST(RegionAnswerTest, PointsThatMeetWithinTheToleranceStandAtTheirFirstEndpointInInputOrder) {
  // Later lines lie nearer the origin, so the fill meets them first in its own order.
  const RegionAnswer answer =
      FillRegions(Lines({{4, 0, 0, 3}, {0, 3 + 0.6e-8, 0, 0}, {0, 0.3e-8, 4 + 0.5e-8, 0}}));
  ASSERT_EQ(answer.Triangles.size(), 1u);
  const auto& v = answer.Triangles[0].Vertices;
  const std::vector<double> seen = {v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y};
  EXPECT_EQ(seen, (std::vector<double>{4, 0, 0, 3, 0, 0}));
}

TEST(RegionAnswerTest, TriangleWithALineEndingOnItsSideKeepsItsRecord) {
  const RegionAnswer answer = FillRegions(Lines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}, {2, 0, 2, -1}}));
  ASSERT_EQ(answer.Triangles.size(), 1u);
  EXPECT_EQ(answer.Triangles[0].Vertices[2].Y, 3);
}

TEST(RegionAnswerTest, RegionsComeInTheOrderOfTheirLowestLines) {
  // Lines 0 and 1 belong to the right-hand triangle, line 2 to the left-hand one.
  const RegionAnswer answer = FillRegions(
      Lines({{10, 0, 14, 0}, {14, 0, 10, 3}, {0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}, {10, 3, 10, 0}}));
  ASSERT_EQ(answer.Triangles.size(), 2u);
  EXPECT_EQ(answer.Triangles[0].Vertices[0].X, 10);
  EXPECT_EQ(answer.Triangles[1].Vertices[0].X, 0);
}

TEST(RegionAnswerTest, IslandIsCutOutOfItsFrameBehindALongShallowLine) {
  // From the island's corner the frame's left side is the nearest line to the west; a long thin
  // triangle passes just under the frame and crosses that height far to the west. Small squares
  // along the top make the search grid fine enough for the thin triangle to cross the island's
  // cell row well east of the frame's side.
  std::vector<Segment> drawing = {{0, 50.2, 90, 47.8}, {90, 47.8, 90, 47.5}, {90, 47.5, 0, 50.2}};
  for (const Segment& s : Square(62, 49.9, 33)) drawing.push_back(s);
  for (const Segment& s : Square(80, 50, 5)) drawing.push_back(s);
  for (int k = 0; k < 25; ++k) {
    for (const Segment& s : Square(4.0 * k, 95, 1)) drawing.push_back(s);
  }
  const RegionAnswer answer = FillRegions(Lines(drawing));
  ExpectValidTriangles(answer);
  EXPECT_NEAR(TotalArea(answer), 0.5 * 90 * 0.3 + 33 * 33 + 25, 1e-6);
}

TEST(RegionAnswerTest, EscapeStopsTheFill) {
  SetEscapeProbe([] { return true; });
  const RegionAnswer answer = FillRegions(Lines(kTriangle));
  SetEscapeProbe(nullptr);
  EXPECT_EQ(answer.Status, RegionStatus::Escaped);
  EXPECT_TRUE(answer.Triangles.empty());
}

TEST(RegionAnswerTest, DrawingBeyondTheBudgetIsTooComplex) {
  // A frame crossed by 40 by 40 lines that end on it: 1,600 crossings for 84 lines.
  std::vector<Segment> grid = Square(-1, -1, 41);
  for (int k = 0; k < 40; ++k) {
    grid.push_back({-1, static_cast<double>(k), 40, static_cast<double>(k)});
    grid.push_back({static_cast<double>(k), -1, static_cast<double>(k), 40});
  }
  RegionOptions tight;
  tight.JunctionsPerLine = 4;
  tight.JunctionConstant = 100;
  EXPECT_EQ(FillRegions(Lines(grid), tight).Status, RegionStatus::TooComplex);
  const RegionAnswer roomy = FillRegions(Lines(grid));
  EXPECT_EQ(roomy.Status, RegionStatus::Filled);
  EXPECT_NEAR(TotalArea(roomy), 41 * 41, 1e-9);
}

}  // namespace
