#include "MyFunc/Orientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "ExactOrientation.h"
#include "TestSupport.h"

namespace {

struct Point {
  double X, Y;
};

int Sign(const Point& a, const Point& b, const Point& c) { return OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y); }

struct OrientationCase {
  const char* name;
  Point A, B, C;
  int Expected;
};

constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kHuge = std::numeric_limits<double>::max();

// Cases a rounded cross product gets wrong or cannot compute: flat triangles whose rounded
// products cancel, products that overflow or underflow, and coordinates far apart in size.
const OrientationCase kCases[] = {
    {"plain_counter_clockwise", {0, 0}, {4, 0}, {0, 3}, 1},
    {"plain_clockwise", {0, 0}, {0, 3}, {4, 0}, -1},
    {"three_equal_points", {1, 1}, {1, 1}, {1, 1}, 0},
    {"all_at_origin", {0, 0}, {0, 0}, {0, 0}, 0},
    {"exactly_on_a_diagonal", {0.5, 0.5}, {12, 12}, {24, 24}, 0},
    // Decimal midpoints of segments: the doubles lie just off the line, and a rounded cross
    // product calls the first rotation flat.
    {"decimal_midpoint", {-77.494, 77.438}, {-69.319, 69.376}, {-73.4065, 73.407}, -1},
    {"decimal_midpoint_second_rotation", {96.484, 74.482}, {19.1875, 8.789}, {-58.109, -56.904}, -1},
    {"products_overflow", {1e300, 1e300}, {-1e300, -1e300}, {kTiny, 0}, 1},
    {"products_overflow_mirrored", {1e300, 1e300}, {-1e300, -1e300}, {-kTiny, 0}, -1},
    {"products_overflow_flat", {1e300, 1e300}, {-1e300, -1e300}, {0, 0}, 0},
    {"largest_doubles", {kHuge, kHuge}, {-kHuge, kHuge}, {-kHuge, -kHuge}, 1},
    {"products_underflow", {0, 0}, {kTiny, 0}, {0, kTiny}, 1},
    {"products_underflow_clockwise", {0, 0}, {0, kTiny}, {kTiny, 0}, -1},
    {"subnormal_off_a_long_line", {-1e200, 0}, {1e200, 0}, {0, kTiny}, 1},
    {"subnormal_below_a_long_line", {-1e200, 0}, {1e200, 0}, {0, -kTiny}, -1},
};

class OrientationCaseTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(OrientationCaseTest, SignIsExact) {
  const OrientationCase& c = GetParam();
  EXPECT_EQ(Sign(c.A, c.B, c.C), c.Expected);
  // The same points in every rotation, and mirrored.
  EXPECT_EQ(Sign(c.B, c.C, c.A), c.Expected);
  EXPECT_EQ(Sign(c.C, c.A, c.B), c.Expected);
  EXPECT_EQ(Sign(c.A, c.C, c.B), -c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Points, OrientationCaseTest, ::testing::ValuesIn(kCases), ByName());

TEST(OrientationTest, CoordinatesThatAreNotFiniteGiveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(OrientationSign(0, 0, nan, 0, 0, 3), 0);
  EXPECT_EQ(OrientationSign(0, 0, 4, 0, 0, inf), 0);
}

// Points on and a few units of the last place off random segments, at scales from 1e-3 to 1e7,
// against an independent exact computation; every rotation must agree.
TEST(OrientationTest, NearlyFlatTrianglesAgreeWithExpansionArithmetic) {
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> ulps(-4, 4);
  int flat = 0, signs[3] = {};
  for (int n = 0; n < 200000; ++n) {
    const double scale = std::pow(10.0, -3 + n % 11);
    const Point a{unit(random) * scale, unit(random) * scale};
    const Point b{unit(random) * scale, unit(random) * scale};
    const double t = (n % 3 == 0) ? 0.5 : unit(random);
    Point c{a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
    for (int step = ulps(random); step != 0; step += step > 0 ? -1 : 1) {
      c.X = std::nextafter(c.X, step > 0 ? kHuge : -kHuge);
    }
    const int expected = exact::OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
    ASSERT_EQ(Sign(a, b, c), expected) << n;
    ASSERT_EQ(Sign(b, c, a), expected) << n;
    ASSERT_EQ(Sign(c, b, a), -expected) << n;
    flat += expected == 0;
    ++signs[expected + 1];
  }
  // The table must really hold flat triangles and both orientations of nearly flat ones.
  EXPECT_GT(flat, 1000);
  EXPECT_GT(signs[0], 1000);
  EXPECT_GT(signs[2], 1000);
}

}  // namespace
