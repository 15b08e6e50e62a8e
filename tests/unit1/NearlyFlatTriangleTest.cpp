// Nearly flat triangles: a segment split at a point on it or a hair off it, its three lines in
// every direction and every order. Every triangle of non-zero area must be stored, and answered,
// exactly once and counter-clockwise, checked with exact arithmetic of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExactOrientation.h"
#include "JwwGaibu/DrawingState.h"
#include "TempFolder.h"
#include "Unit1/HeadlessView.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/TForm1.h"
#include "Unit1/TriangleSearch.h"
#include "TestSupport.h"

namespace {

struct Point {
  double X, Y;
};
bool operator==(const Point& a, const Point& b) { return a.X == b.X && a.Y == b.Y; }

using Triangle = std::array<Point, 3>;

// A segment from A to B split at M.
template <typename P>
struct SplitSegment {
  P A, B, M;
};

constexpr int kDirectionMixes = 8;
constexpr int kLineOrders = 6;
constexpr int kShapeCount = 6 * kDirectionMixes * kLineOrders;

// The three lines of every shape, shape n in direction mix n % 8 and line order n / 8 % 6; the
// lines of all shapes then shuffled together.
template <typename P>
std::vector<std::array<P, 2>> LinesOf(const std::vector<SplitSegment<P>>& shapes, std::mt19937_64& random) {
  std::vector<std::array<P, 2>> lines;
  for (std::size_t n = 0; n < shapes.size(); ++n) {
    const SplitSegment<P>& s = shapes[n];
    std::array<std::array<P, 2>, 3> sides{{{s.A, s.M}, {s.M, s.B}, {s.B, s.A}}};
    for (int side = 0; side < 3; ++side) {
      if ((n >> side) & 1) std::swap(sides[side][0], sides[side][1]);
    }
    std::array<int, 3> order{0, 1, 2};
    for (std::size_t k = 0; k < n / kDirectionMixes % kLineOrders; ++k) std::next_permutation(order.begin(), order.end());
    for (const int side : order) lines.push_back(sides[side]);
  }
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

bool HasVertices(const Triangle& t, const Point& a, const Point& b, const Point& c) {
  const auto has = [&](const Point& p) { return t[0] == p || t[1] == p || t[2] == p; };
  return has(a) && has(b) && has(c);
}

// Each split segment of non-zero area is among the triangles exactly once, counter-clockwise;
// one of zero area keeps the order it was found in and may come twice, but comes.
void ExpectEachOnceCounterClockwise(const std::vector<SplitSegment<Point>>& shapes, const std::vector<Triangle>& found) {
  std::size_t withArea = 0, flat = 0;
  for (std::size_t n = 0; n < shapes.size(); ++n) {
    const auto& [a, b, m] = shapes[n];
    std::vector<const Triangle*> matches;
    for (const Triangle& t : found) {
      if (HasVertices(t, a, b, m)) matches.push_back(&t);
    }
    if (exact::OrientationSign(a.X, a.Y, m.X, m.Y, b.X, b.Y) == 0) {
      ++flat;
      continue;
    }
    ++withArea;
    ASSERT_EQ(matches.size(), 1u) << "shape " << n;
    const Triangle& t = *matches.front();
    EXPECT_EQ(exact::OrientationSign(t[0].X, t[0].Y, t[1].X, t[1].Y, t[2].X, t[2].Y), 1) << "shape " << n;
  }
  EXPECT_GT(withArea, 0u) << "the table must hold triangles of non-zero area";
  EXPECT_GE(found.size(), withArea + flat) << "a flat triangle is missing";
}

// ----- Whole runs: decimal coordinates, checked in the answer file ---------------------------

// A point whose coordinates are whole multiples of one decimal unit, with at most fifteen
// digits, so that the answer's number text gives back the very doubles of the input.
struct DecimalPoint {
  std::int64_t X, Y;
};

struct DecimalCase {
  const char* name;
  int unitExponent;     // one unit is 10^unitExponent
  std::int64_t origin;  // where the drawing lies, in units
  std::int64_t spread;  // how far the segments' ends lie from it, in units
  int offLineUnits;     // how far the split point is moved off the segment's midpoint, in units
};

std::string Text(std::int64_t units, int exponent) { return std::to_string(units) + "e" + std::to_string(exponent); }

Point ToPoint(const DecimalPoint& p, int exponent) {
  return Point{std::strtod(Text(p.X, exponent).c_str(), nullptr), std::strtod(Text(p.Y, exponent).c_str(), nullptr)};
}

// Random segments far apart (beyond the point tolerance) at every scale of the table.
std::vector<SplitSegment<DecimalPoint>> DecimalShapes(const DecimalCase& c, std::mt19937_64& random) {
  std::uniform_int_distribution<std::int64_t> coordinate(-c.spread, c.spread);
  std::vector<SplitSegment<DecimalPoint>> shapes;
  for (int n = 0; n < kShapeCount; ++n) {
    const DecimalPoint a{c.origin + coordinate(random), c.origin + coordinate(random)};
    DecimalPoint b{c.origin + coordinate(random), c.origin + coordinate(random)};
    if ((a.X + b.X) % 2 != 0) ++b.X;
    if ((a.Y + b.Y) % 2 != 0) ++b.Y;
    shapes.push_back({a, b, {(a.X + b.X) / 2 + c.offLineUnits, (a.Y + b.Y) / 2}});
  }
  return shapes;
}

std::vector<Triangle> SolidsOf(const std::string& answer) {
  std::vector<Triangle> solids;
  std::istringstream in(answer);
  std::string keyword;
  while (in >> keyword) {
    if (keyword != "sl") continue;
    Triangle t{};
    for (Point& p : t) in >> p.X >> p.Y;
    solids.push_back(t);
  }
  return solids;
}

class DecimalFlatTriangleTest : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalFlatTriangleTest, AnsweredOnceAndCounterClockwise) {
  const DecimalCase& c = GetParam();
  std::mt19937_64 random(static_cast<std::uint64_t>(1000 + c.unitExponent * 10 + c.offLineUnits));
  const auto decimalShapes = DecimalShapes(c, random);
  std::string input;
  for (const auto& [p, q] : LinesOf(decimalShapes, random)) {
    input += Text(p.X, c.unitExponent) + " " + Text(p.Y, c.unitExponent) + " " + Text(q.X, c.unitExponent) + " " +
             Text(q.Y, c.unitExponent) + "\r\n";
  }
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", input);
  HeadlessView view;
  TForm1 form(view, folder / "kelvaro.exe");
  form.FormShow();
  form.Button1Click();
  form.FormClose();

  std::vector<SplitSegment<Point>> shapes;
  for (const auto& s : decimalShapes) {
    shapes.push_back({ToPoint(s.A, c.unitExponent), ToPoint(s.B, c.unitExponent), ToPoint(s.M, c.unitExponent)});
  }
  ExpectEachOnceCounterClockwise(shapes, SolidsOf(ReadBytes(folder / "JWC_TEMP.TXT")));
}

// From a thousandth to ten million in the unit of a coordinate. The split point on the decimal
// midpoint: its double then lies just off or exactly on the line of the other two. Or a few
// units of the fifteenth digit off it.
const DecimalCase kDecimalCases[] = {
    {"midpoint_thousandths", -9, 0, 1000000, 0},
    {"midpoint_units", -6, 0, 1000000, 0},
    {"midpoint_thousands", -3, 0, 1000000, 0},
    {"midpoint_ten_millions", -2, 1000000000, 1000000, 0},
    {"fifteenth_digit_thousandths", -17, 0, 100000000000000, 1},
    {"fifteenth_digit_units", -14, 0, 100000000000000, -2},
    {"fifteenth_digit_thousands", -11, 0, 100000000000000, 3},
    {"fifteenth_digit_ten_millions", -7, 0, 100000000000000, -4},
};

INSTANTIATE_TEST_SUITE_P(Drawings, DecimalFlatTriangleTest, ::testing::ValuesIn(kDecimalCases), ByName());

// ----- Both searches: split points a few units of the last place off the line ----------------

struct UlpCase {
  const char* name;
  double scale;  // the size of the drawing
  int ulps;      // how many doubles the split point lies beside the rounded midpoint
};

std::vector<SplitSegment<Point>> UlpShapes(const UlpCase& c, std::mt19937_64& random) {
  std::uniform_real_distribution<double> coordinate(-c.scale, c.scale);
  std::vector<SplitSegment<Point>> shapes;
  for (int n = 0; n < kShapeCount; ++n) {
    const Point a{coordinate(random), coordinate(random)};
    const Point b{coordinate(random), coordinate(random)};
    Point m{a.X + 0.5 * (b.X - a.X), a.Y + 0.5 * (b.Y - a.Y)};
    for (int step = 0; step < std::abs(c.ulps); ++step) m.Y = std::nextafter(m.Y, c.ulps > 0 ? 1e308 : -1e308);
    shapes.push_back({a, b, m});
  }
  return shapes;
}

std::vector<Triangle> Stored(const TriangleList& list) {
  std::vector<Triangle> triangles;
  for (const TriangleRec& t : list) triangles.push_back({Point{t.V[0].X, t.V[0].Y}, {t.V[1].X, t.V[1].Y}, {t.V[2].X, t.V[2].Y}});
  return triangles;
}

class UlpFlatTriangleTest : public ::testing::TestWithParam<UlpCase> {};

TEST_P(UlpFlatTriangleTest, StoredOnceAndCounterClockwiseByBothSearches) {
  const UlpCase& c = GetParam();
  std::mt19937_64 random(static_cast<std::uint64_t>(2000 + c.ulps) ^ static_cast<std::uint64_t>(c.scale));
  const auto shapes = UlpShapes(c, random);
  ResetDrawing();
  for (const auto& [p, q] : LinesOf(shapes, random)) {
    LineRec& line = Drawing().LineTable.Append();
    line.X1 = p.X, line.Y1 = p.Y, line.X2 = q.X, line.Y2 = q.Y;
  }
  const DrawingState& d = Drawing();
  const SearchInput input{d.LineTable, d.GroupScale, d.BzSeen};
  TriangleList indexed, plain;
  ASSERT_TRUE(FindTrianglesIndexed(input, indexed));
  ASSERT_TRUE(FindTrianglesPlain(input, plain));
  ExpectEachOnceCounterClockwise(shapes, Stored(indexed));
  ExpectEachOnceCounterClockwise(shapes, Stored(plain));
  FreeDrawing();
}

const UlpCase kUlpCases[] = {
    {"thousandth_one_below", 1e-3, -1}, {"unit_two_above", 1.0, 2},         {"thousand_three_below", 1e3, -3},
    {"ten_million_four_above", 1e7, 4}, {"ten_million_on_the_midpoint", 1e7, 0},
};

INSTANTIATE_TEST_SUITE_P(Drawings, UlpFlatTriangleTest, ::testing::ValuesIn(kUlpCases), ByName());

}  // namespace
