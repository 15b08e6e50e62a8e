/*
 * Tests the plain triangle search. The fixture appends segments to the drawing's line table, runs
 * FindTrianglesPlain with the drawing's group scales and Bz flag, and flattens each found triangle
 * to three points. The points are compared exactly, so vertex order and starting corner matter.
 * Cases cover every order and direction of one triangle's sides, duplicates, the 1e-8 meeting
 * tolerance, group scaling, non-finite and zero-length input, escape polling and list growth, and
 * IsCounterClockwise and IsNewTriangle are tested directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"
#include "Unit1/TriangleSearch.h"
#include "TestSupport.h"

namespace {

// ZFlags and Group default to 0, so four numbers give a usable line in group 0; a fifth number
// sets ZFlags and a sixth the group.
struct Segment {
  double X1, Y1, X2, Y2;
  std::int32_t ZFlags = 0;
  std::int32_t Group = 0;
};

struct Point {
  double X, Y;
};

class TriangleSearchTest : public FreshSearch {
 protected:

  void AddLines(const std::vector<Segment>& segments) {
    for (const Segment& s : segments) {
      LineRec& line = Drawing().LineTable.Append();
      line.Attr.ZFlags = s.ZFlags;
      line.Attr.Group = s.Group;
      line.X1 = s.X1, line.Y1 = s.Y1, line.X2 = s.X2, line.Y2 = s.Y2;
    }
  }

  // Results are appended to found_, which is not cleared here, so a test that searches twice must
  // clear it itself.
  bool Search() {
    const DrawingState& d = Drawing();
    return FindTrianglesPlain(SearchInput{d.LineTable, d.GroupScale, d.BzSeen}, found_);
  }

  // Only X and Y of each vertex are kept; any other vertex member takes no part in the comparison.
  std::vector<std::array<Point, 3>> Found() const {
    std::vector<std::array<Point, 3>> result;
    for (const TriangleRec& t : found_) {
      result.push_back({Point{t.V[0].X, t.V[0].Y}, Point{t.V[1].X, t.V[1].Y}, Point{t.V[2].X, t.V[2].Y}});
    }
    return result;
  }

  TriangleList found_;
};

// Exact comparison with no tolerance, so a NaN coordinate never compares equal.
bool operator==(const Point& a, const Point& b) { return a.X == b.X && a.Y == b.Y; }

std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.X << ", " << p.Y << ")"; }

using Triangle = std::array<Point, 3>;

// The counter-clockwise triangle U, V, W rotated so that it starts at the given corner.
Triangle StartingAt(const Triangle& ccw, const Point& first) {
  Triangle t = ccw;
  while (!(t[0] == first)) std::rotate(t.begin(), t.begin() + 1, t.end());
  return t;
}

// Runs 6 orders × 8 direction masks = 48 drawings, where bit p of the mask reverses the side at
// position p. The search must give the one counter-clockwise triangle, starting where the first
// drawn line starts. For example, order 1, 0, 2 with mask 1 draws w→v first, so {w, u, v} is
// expected.
TEST_F(TriangleSearchTest, EveryOrderAndDirectionGivesOneCounterClockwiseTriangle) {
  const Point u{0, 0}, v{4, 0}, w{0, 3};
  const Triangle ccw{u, v, w};
  std::array<std::array<Point, 2>, 3> sides{{{u, v}, {v, w}, {w, u}}};
  std::array<int, 3> order{0, 1, 2};
  do {
    for (int directions = 0; directions < 8; ++directions) {
      // SetUp is run again so each drawing starts from a fresh state; found_ belongs to the
      // fixture and is cleared by hand.
      SetUp();
      found_.Clear();
      std::vector<Segment> lines;
      for (int position = 0; position < 3; ++position) {
        auto side = sides[static_cast<std::size_t>(order[static_cast<std::size_t>(position)])];
        if (directions & (1 << position)) std::swap(side[0], side[1]);
        lines.push_back(Segment{side[0].X, side[0].Y, side[1].X, side[1].Y});
      }
      AddLines(lines);
      ASSERT_TRUE(Search());
      const Point firstStart{lines[0].X1, lines[0].Y1};
      ASSERT_EQ(Found(), std::vector<Triangle>{StartingAt(ccw, firstStart)})
          << "order " << order[0] << order[1] << order[2] << " directions " << directions;
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// Only groups 0 and 1 get a scale. Both default to 1, and bzSeen defaults to false.
struct SearchCase {
  const char* name;
  std::vector<Segment> lines;
  std::vector<Triangle> expected;
  std::array<double, 2> groupScales{1.0, 1.0};
  bool bzSeen = false;
};

class SearchCaseTest : public TriangleSearchTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCaseTest, FindsExactlyTheExpectedTriangles) {
  const SearchCase& c = GetParam();
  Drawing().GroupScale[0] = c.groupScales[0];
  Drawing().GroupScale[1] = c.groupScales[1];
  Drawing().BzSeen = c.bzSeen;
  AddLines(c.lines);
  EXPECT_TRUE(Search());
  EXPECT_EQ(Found(), c.expected);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Ends meet when each coordinate differs by at most 1e-8: a gap of 1e-8 meets and 2e-8 does not.
// ZFlags 1 or 4 make a line unusable, while 2, 8 and 16 do not. The group-1 line (100, 0)-(0,
// 100), divided by its scale of 100, becomes (1, 0)-(0, 1) and closes the triangle, but not with
// bzSeen set. A scale of 0, NaN or 1e-320, whose reciprocal overflows, acts as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCaseTest,
    ::testing::Values(
        SearchCase{"Empty", {}, {}},
        SearchCase{"DuplicatedSideSameDirection",
                   {{0, 0, 4, 0}, {4, 0, 0, 3}, {4, 0, 0, 3}, {0, 3, 0, 0}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}}},
        SearchCase{"DuplicatedSideReversed",
                   {{0, 0, 4, 0}, {0, 3, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}}},
        SearchCase{"TwoTrianglesSharingAnEdge",
                   {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}, {Point{4, 0}, Point{4, 3}, Point{0, 3}}}},
        SearchCase{"QuadrilateralWithDiagonal",
                   {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}, {0, 0, 4, 3}},
                   {{Point{0, 0}, Point{4, 0}, Point{4, 3}}, {Point{4, 3}, Point{0, 3}, Point{0, 0}}}},
        SearchCase{"QuadrilateralAloneHasNone", {{0, 0, 4, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}, {0, 3, 0, 0}}, {}},
        SearchCase{"LineAfterZ1IsNotUsed", {{0, 0, 4, 0}, {4, 0, 0, 3, 1}, {0, 3, 0, 0}}, {}},
        SearchCase{"LineAfterZ3IsNotUsed", {{0, 0, 4, 0}, {4, 0, 0, 3, 4}, {0, 3, 0, 0}}, {}},
        SearchCase{"Z2Z4Z5DoNotHinder",
                   {{0, 0, 4, 0, 2}, {4, 0, 0, 3, 8}, {0, 3, 0, 0, 16}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}}},
        SearchCase{"GapOfExactlyTheToleranceMeets",
                   {{0, 0, 4, 0}, {4, 1e-8, 0, 3}, {1e-8, 3, 0, 0}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}}},
        SearchCase{"GapBeyondTheToleranceInXClosesNothing", {{0, 0, 4, 0}, {4 + 2e-8, 0, 0, 3}, {0, 3, 0, 0}}, {}},
        SearchCase{"GapBeyondTheToleranceInYClosesNothing", {{0, 0, 4, 0}, {4, 2e-8, 0, 3}, {0, 3, 0, 0}}, {}},
        SearchCase{"ScaledGroupMeetsInTheCommonUnit",
                   {{0, 0, 1, 0}, {100, 0, 0, 100, 0, 1}, {0, 1, 0, 0}},
                   {{Point{0, 0}, Point{1, 0}, Point{0, 1}}},
                   {1.0, 100.0}},
        SearchCase{"ScaledGroupWithBzDoesNotMeet",
                   {{0, 0, 1, 0}, {100, 0, 0, 100, 0, 1}, {0, 1, 0, 0}},
                   {},
                   {1.0, 100.0},
                   true},
        SearchCase{"ZeroScaleCountsAsOne",
                   {{0, 0, 4, 0, 0, 1}, {4, 0, 0, 3, 0, 1}, {0, 3, 0, 0, 0, 1}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}},
                   {1.0, 0.0}},
        SearchCase{"NaNScaleCountsAsOne",
                   {{0, 0, 4, 0, 0, 1}, {4, 0, 0, 3, 0, 1}, {0, 3, 0, 0, 0, 1}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}},
                   {1.0, kNaN}},
        SearchCase{"ScaleWithoutFiniteReciprocalCountsAsOne",
                   {{0, 0, 4, 0, 0, 1}, {4, 0, 0, 3, 0, 1}, {0, 3, 0, 0, 0, 1}},
                   {{Point{0, 0}, Point{4, 0}, Point{0, 3}}},
                   {1.0, 1e-320}},
        // The middle point lies a hair off the segment: a nearly flat triangle, found from each
        // of its lines, stored once and counter-clockwise.
        SearchCase{"SplitSegmentStoredOnceCounterClockwise",
                   {{-77.494, 77.438, -69.319, 69.376}, {-69.319, 69.376, -73.4065, 73.407},
                    {-73.4065, 73.407, -77.494, 77.438}},
                   {{Point{-77.494, 77.438}, Point{-73.4065, 73.407}, Point{-69.319, 69.376}}}},
        SearchCase{"CollinearSidesKeepTheirFoundOrder",
                   {{0, 0, 4, 0}, {4, 0, 2, 0}, {2, 0, 0, 0}},
                   {{Point{0, 0}, Point{4, 0}, Point{2, 0}}}},
        SearchCase{"NonFiniteCoordinatesNeverMeet", {{0, 0, kInf, 0}, {kInf, 0, 0, 3}, {0, 3, 0, 0}}, {}},
        SearchCase{"ZeroLengthLinesCloseNothing", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {}}),
    ByName());

// The probe answers true at its first call, so the search returns false with nothing stored and
// polls no more.
TEST_F(TriangleSearchTest, EscapeAtTheFirstPollStoresNothing) {
  AddLines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}});
  int polls = 0;
  SetEscapeProbe([&polls] { return ++polls >= 1; });
  EXPECT_FALSE(Search());
  EXPECT_EQ(found_.Count(), 0);
  EXPECT_EQ(polls, 1);
}

TEST_F(TriangleSearchTest, EscapeMidwayKeepsWhatWasStored) {
  AddLines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}, {10, 0, 14, 0}, {14, 0, 10, 3}, {10, 3, 10, 0}});
  // Line 0 as i is polled once, then five j with one or more k each; the triangle is stored
  // before line 1 is taken up.
  int polls = 0;
  // True from the 13th poll on, which comes after the first triangle is stored.
  SetEscapeProbe([&polls] { return ++polls > 12; });
  EXPECT_FALSE(Search());
  EXPECT_EQ(found_.Count(), 1);
}

TEST_F(TriangleSearchTest, EveryCandidateIndexIsPolled) {
  AddLines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0, 1}});
  int polls = 0;
  // polls only grows, so the probe never asks to stop and just counts the polls.
  SetEscapeProbe([&polls] { return ++polls < 0; });
  EXPECT_TRUE(Search());
  // Every i is polled; the unusable line 2 as i is not followed by j polls. Line 0 meets line 1
  // at (4, 0), so one k pass over the one remaining line.
  EXPECT_EQ(polls, 3 + 2 + 2 + 1);
}

// 150 separate triangles, 10 units apart. Storing 150 takes the list to capacity 201, and the last
// triangle starts at x = 10 × 149 = 1490.
TEST_F(TriangleSearchTest, HundredAndFiftyTrianglesAllStored) {
  std::vector<Segment> lines;
  for (int t = 0; t < 150; ++t) {
    const double x = 10.0 * t;
    lines.push_back({x, 0, x + 4, 0});
    lines.push_back({x + 4, 0, x, 3});
    lines.push_back({x, 3, x, 0});
  }
  AddLines(lines);
  EXPECT_TRUE(Search());
  ASSERT_EQ(found_.Count(), 150);
  EXPECT_EQ(found_.Capacity(), 201);
  EXPECT_EQ(found_[149].V[0].X, 1490.0);
}

// Capacity goes to 101 at the first Add, holds through the 100th item, and goes to 201 at the
// 101st.
TEST(TriangleListTest, GrowsInBlocksOfAHundred) {
  TriangleList list;
  list.Add(TriangleRec{});
  EXPECT_EQ(list.Capacity(), 101);
  for (int i = 1; i < 100; ++i) list.Add(TriangleRec{});
  EXPECT_EQ(list.Capacity(), 101);
  list.Add(TriangleRec{});
  EXPECT_EQ(list.Capacity(), 201);
}

// The flat triangle has a zero cross product and still counts as counter-clockwise; a NaN corner
// makes the test false.
TEST(OrientationTest, CrossProductSign) {
  const TriangleRec ccw{{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}};
  const TriangleRec cw{{{0, 0, 0}, {0, 3, 0}, {4, 0, 0}}};
  const TriangleRec flat{{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}};
  const TriangleRec nan{{{0, 0, 0}, {kNaN, 0, 0}, {0, 3, 0}}};
  EXPECT_TRUE(IsCounterClockwise(ccw));
  EXPECT_FALSE(IsCounterClockwise(cw));
  EXPECT_TRUE(IsCounterClockwise(flat));
  EXPECT_FALSE(IsCounterClockwise(nan));
}

// Any rotation of the stored corners is a duplicate, and so are corners off by 5e-9. The reversed
// order counts as new, and against an empty list every triangle is new.
TEST(DuplicateTest, RotationsAreEqualMirrorsAreNot) {
  TriangleList stored;
  stored.Add(TriangleRec{{{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}});
  EXPECT_FALSE(IsNewTriangle(stored, TriangleRec{{{4, 0, 0}, {0, 3, 0}, {0, 0, 0}}}));
  EXPECT_FALSE(IsNewTriangle(stored, TriangleRec{{{0, 3, 0}, {0, 0, 0}, {4, 0, 0}}}));
  EXPECT_FALSE(IsNewTriangle(stored, TriangleRec{{{0, 0, 5e-9}, {4, 5e-9, 0}, {0, 3, 0}}}));
  EXPECT_TRUE(IsNewTriangle(stored, TriangleRec{{{0, 0, 0}, {0, 3, 0}, {4, 0, 0}}}));
  EXPECT_TRUE(IsNewTriangle(TriangleList{}, TriangleRec{}));
}

}  // namespace
