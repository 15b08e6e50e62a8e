/*
 * Checks SamePoint, which treats two points as one when each axis differs by at most 1e-8, and
 * checks SwapReal. Every pair is also tried with its points exchanged, so the test fails if the
 * comparison is not symmetric.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "MyFunc/Tolerance.h"
#include "TestSupport.h"

namespace {

struct PointPairCase {
  const char* name;
  double x1, y1, x2, y2;
  bool same;
};

PRINT_CASE_BY_NAME(PointPairCase)

class SamePointTest : public testing::TestWithParam<PointPairCase> {};

TEST_P(SamePointTest, ComparesEachAxisWithinTheBound) {
  const PointPairCase& c = GetParam();
  EXPECT_EQ(SamePoint(c.x1, c.y1, c.x2, c.y2), c.same);
  EXPECT_EQ(SamePoint(c.x2, c.y2, c.x1, c.y1), c.same) << "not symmetric";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The bound is inclusive: a difference of exactly 1e-8 on both axes counts as the same point, and
// the next double above 1e-8 does not. x is compared with x and y with y, and NaN is never equal,
// even to NaN.
INSTANTIATE_TEST_SUITE_P(Cases, SamePointTest,
                         testing::Values(PointPairCase{"half_bound_both_axes", 0, 0, 0.5e-8, -0.5e-8, true},
                                         PointPairCase{"twice_bound_on_x", 0, 0, 2e-8, 0, false},
                                         PointPairCase{"twice_bound_on_y", 0, 0, 0, 2e-8, false},
                                         PointPairCase{"x_compared_with_x", 1, 2, 1, 2, true},
                                         PointPairCase{"axes_not_crossed", 1, 2, 2, 1, false},
                                         PointPairCase{"bound_included", 0, 0, 1e-8, 1e-8, true},
                                         PointPairCase{"just_beyond_bound", 0, 0, std::nextafter(1e-8, 1.0),
                                                       0, false},
                                         PointPairCase{"not_a_number", kNaN, 0, kNaN, 0, false}),
                         ByName());

TEST(SwapReal, ExchangesTheValues) {
  double a = 1.5;
  double b = -2.0;
  SwapReal(a, b);
  EXPECT_EQ(a, -2.0);
  EXPECT_EQ(b, 1.5);
}

}  // namespace
