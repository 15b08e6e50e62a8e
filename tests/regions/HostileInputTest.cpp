// Drawings built to make a fill slow or wrong: each ends with an answer (often "too complex")
// instead of hanging, and whatever it fills keeps the invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnswerInvariants.h"
#include "Regions/FillRegions.h"

namespace {

using regions_test::ExpectValidTriangles;
using regions_test::TotalArea;

using Lines = std::vector<RegionLine>;

// Appends a line whose Index is its position in the vector, so indices run 0, 1, 2, ... in call
// order.
void Add(Lines& lines, double x1, double y1, double x2, double y2) {
  lines.push_back({x1, y1, x2, y2, static_cast<std::int32_t>(lines.size())});
}

#ifdef __SANITIZE_ADDRESS__
// The sanitizer build uses a fifth of the lines. Sizes derived from kMany shrink with it, while
// the wheel and grid sizes stay fixed.
constexpr int kMany = 20000;
#else
constexpr int kMany = 100000;
#endif

constexpr double kPi = 3.14159265358979323846;

// A corridor of width 1 winding outwards: on each side almost every corner is reflex.
std::vector<RegionPoint> SpiralOutline() {
  std::vector<RegionPoint> outer, inner;
  for (int k = 0; k <= kMany / 4; ++k) {
    // There are a hundred points per turn, and the inner radius grows by 6 per turn (r = 10 +
    // 6·a/2π), so turns stay apart while the corridor from r to r + 1 keeps width 1. For kMany =
    // 100000 that gives 25001 points per side and 250 turns.
    const double a = 2 * kPi * k / 100, r = 10 + 3 * a / (2 * kPi) * 2;
    outer.push_back({(r + 1) * std::cos(a), (r + 1) * std::sin(a)});
    inner.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // The inner side is walked backwards, so outer and inner points form one closed outline joined
  // at both ends of the spiral.
  outer.insert(outer.end(), inner.rbegin(), inner.rend());
  return outer;
}

// kMany diameters of the unit circle: lines that all cross in the origin.
Lines DiametersOfTheUnitCircle() {
  Lines lines;
  for (int k = 0; k < kMany; ++k) {
    // Angles span [0, π) only, so no two diameters are drawn along the same line.
    const double a = kPi * k / kMany;
    Add(lines, -std::cos(a), -std::sin(a), std::cos(a), std::sin(a));
  }
  return lines;
}

// side horizontal and side vertical lines, each running a unit beyond the others' ends.
Lines CrossingGrid(int side) {
  Lines lines;
  // Horizontal line k lies on y = k from x = -1 to side, and vertical line k lies on x = k from y
  // = -1 to side.
  for (int k = 0; k < side; ++k) Add(lines, -1, k, side, k), Add(lines, k, -1, k, side);
  return lines;
}

// The lines with the square from (low, low) to (high, high) drawn around them.
Lines InAFrame(Lines lines, double low, double high) {
  // The frame runs counter-clockwise and is appended after the given lines, so its indices follow
  // theirs.
  Add(lines, low, low, high, low), Add(lines, high, low, high, high);
  Add(lines, high, high, low, high), Add(lines, low, high, low, low);
  return lines;
}

Lines SpiralLines() {
  const std::vector<RegionPoint> outline = SpiralOutline();
  Lines lines;
  // The modulo joins the last point back to the first, closing the outline.
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const RegionPoint a = outline[k], b = outline[(k + 1) % outline.size()];
    Add(lines, a.X, a.Y, b.X, b.Y);
  }
  return lines;
}

double SpiralArea() {
  const std::vector<RegionPoint> outline = SpiralOutline();
  // Shoelace sum of twice the signed area; fabs makes the result independent of the outline's
  // direction.
  double twice = 0;
  for (std::size_t k = 0; k < outline.size(); ++k) {
    const RegionPoint a = outline[k], b = outline[(k + 1) % outline.size()];
    twice += a.X * b.Y - a.Y * b.X;
  }
  return std::fabs(twice) / 2;
}

// Spokes from a hub to a circle, every other one drawn towards the hub, and the rim between
// neighbouring spoke ends: a triangle per spoke. Chords between rim points, each across many
// spokes, cross them without changing what is enclosed.
Lines WheelLines(int spokes, int chords) {
  Lines lines;
  // Rim point s lies at radius 1000 and angle 2π·s/spokes.
  const auto rim = [&](int s) {
    return RegionPoint{1000 * std::cos(2 * kPi * s / spokes), 1000 * std::sin(2 * kPi * s / spokes)};
  };
  for (int s = 0; s < spokes; ++s) {
    const RegionPoint p = rim(s), q = rim((s + 1) % spokes);
    // Odd spokes run out from the hub and even ones towards it, so the fill must not depend on the
    // direction a line is drawn.
    if (s % 2) {
      Add(lines, 0, 0, p.X, p.Y);
    } else {
      Add(lines, p.X, p.Y, 0, 0);
    }
    Add(lines, p.X, p.Y, q.X, q.Y);
  }
  for (int c = 0; c < chords; ++c) {
    // Chord c starts at rim point c·spokes/chords (integer division) and ends spokes/8 points
    // further on. With 20000 spokes it crosses the 2499 spokes strictly between its ends: about
    // 100,000 crossings for 40 chords and a million for 400.
    const RegionPoint p = rim(c * spokes / chords), q = rim((c * spokes / chords + spokes / 8) % spokes);
    Add(lines, p.X, p.Y, q.X, q.Y);
  }
  return lines;
}

double WheelArea(int spokes) {
  // Each spoke triangle adds half the cross product of its two rim points,
  // 0.5·1000²·sin(2π/spokes), so the sum is the area of the rim's regular polygon.
  double area = 0;
  for (int s = 0; s < spokes; ++s) {
    const double a = 2 * kPi * s / spokes, b = 2 * kPi * ((s + 1) % spokes) / spokes;
    area += 0.5 * (1000 * std::cos(a) * 1000 * std::sin(b) - 1000 * std::sin(a) * 1000 * std::cos(b));
  }
  return area;
}

struct HostileCase {
  std::string label;
  std::function<Lines()> make;
  std::vector<RegionStatus> allowed;
  double area;  // when filled; 0: beyond what the tests' own arithmetic can check
};

// Lets gtest print a case by its label instead of by its bytes.
std::ostream& operator<<(std::ostream& out, const HostileCase& row) {
  return out << row.label;
}

class HostileInputTest : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileInputTest, EndsWithAnAnswer) {
  const HostileCase& row = GetParam();
  // The drawing is built only here, when the case runs, not at instantiation.
  const RegionAnswer answer = FillRegions(row.make());
  // The status must be one of the case's allowed ones; on failure it is printed as a number.
  EXPECT_NE(std::find(row.allowed.begin(), row.allowed.end(), answer.Status), row.allowed.end())
      << "status " << static_cast<int>(answer.Status);
  if (answer.Status == RegionStatus::Filled && row.area > 0) {
    // Compared as a ratio, since expected areas range from 6 to 2e300.
    EXPECT_NEAR(TotalArea(answer) / row.area, 1.0, 1e-9);
    // The overlap check compares every pair of triangles, so it runs only on answers of at most
    // 2000 triangles.
    if (answer.Triangles.size() <= 2000) ExpectValidTriangles(answer);
  }
}

// Each label is also the test name, so labels keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Drawings, HostileInputTest,
    testing::Values(
        HostileCase{"copies_of_one_segment",
                    [] {
                      Lines lines;
                      // kMany identical segments enclose nothing.
                      for (int k = 0; k < kMany; ++k) Add(lines, 0, 0, 1, 1);
                      return lines;
                    },
                    {RegionStatus::NothingToFill},
                    0},
        HostileCase{"copies_of_a_triangle",
                    [] {
                      Lines lines;
                      // kMany/3 copies of the 3-4-5 right triangle, whose area 0.5·4·3 = 6 must be
                      // counted once despite the duplicates.
                      for (int k = 0; k < kMany / 3; ++k)
                        Add(lines, 0, 0, 4, 0), Add(lines, 0, 3, 4, 0), Add(lines, 0, 3, 0, 0);
                      return lines;
                    },
                    {RegionStatus::Filled},
                    6},
        HostileCase{"collinear_overlaps",
                    [] {
                      Lines lines;
                      // Segments [k, k + 2] on the x-axis overlap their neighbours and together
                      // span 0 to kMany + 1. With the vertical from (0,0) to (0,5) and the slope
                      // down to (kMany + 1, 0), they close a triangle of area 0.5·5·(kMany + 1).
                      for (int k = 0; k < kMany; ++k) Add(lines, k, 0, k + 2, 0);
                      Add(lines, 0, 0, 0, 5), Add(lines, 0, 5, kMany + 1, 0);
                      return lines;
                    },
                    {RegionStatus::Filled, RegionStatus::TooComplex},
                    2.5 * (kMany + 1)},
        HostileCase{"many_separate_triangles",
                    [] {
                      Lines lines;
                      for (int k = 0; k < kMany / 3; ++k) {
                        // 300 triangles per row, 10 apart, each the 4-by-3 right triangle of area
                        // 6.
                        const double x = 10.0 * (k % 300), y = 10.0 * (k / 300);
                        Add(lines, x, y, x + 4, y), Add(lines, x + 4, y, x, y + 3),
                            Add(lines, x, y + 3, x, y);
                      }
                      return lines;
                    },
                    {RegionStatus::Filled},
                    6.0 * (kMany / 3)},
        HostileCase{"fan_of_lines",
                    [] {
                      Lines lines;
                      for (int k = 0; k < kMany; ++k) {
                        // kMany segments radiate from the origin with open outer ends, so nothing
                        // closes.
                        const double a = 2 * kPi * k / kMany;
                        Add(lines, 0, 0, 100 * std::cos(a), 100 * std::sin(a));
                      }
                      return lines;
                    },
                    {RegionStatus::NothingToFill},
                    0},
        HostileCase{"wheel_of_spokes_with_a_rim",
                    [] { return WheelLines(20000, 0); },
                    {RegionStatus::Filled},
                    WheelArea(20000)},
        HostileCase{"wheel_with_chords_across_its_spokes",
                    [] { return WheelLines(20000, 40); },
                    {RegionStatus::Filled},
                    WheelArea(20000)},
        HostileCase{"wheel_with_more_crossings_than_allowed",
                    [] { return WheelLines(20000, 400); },
                    {RegionStatus::TooComplex},
                    0},
        HostileCase{"lines_crossing_in_one_point",
                    [] { return DiametersOfTheUnitCircle(); },
                    {RegionStatus::NothingToFill},
                    0},
        // 5,000 by 5,000 lines that cross but never join: nothing closes.
        HostileCase{
            "grid_of_crossing_lines", [] { return CrossingGrid(5000); }, {RegionStatus::NothingToFill}, 0},
        HostileCase{"lines_crossing_in_one_point_inside_a_frame",
                    [] { return InAFrame(DiametersOfTheUnitCircle(), -2, 2); },
                    {RegionStatus::Filled},
                    16},
        HostileCase{"grid_of_crossing_lines_in_a_frame",
                    [] { return InAFrame(CrossingGrid(2000), -1, 2000); },
                    {RegionStatus::TooComplex},
                    0},
        HostileCase{"circle_of_many_sides",
                    [] {
                      Lines lines;
                      for (int k = 0; k < kMany; ++k) {
                        // The modulo closes the ring. The expected area is that of the regular
                        // polygon, n/2·R²·sin(2π/n) with R = 1000.
                        const double a = 2 * kPi * k / kMany, b = 2 * kPi * ((k + 1) % kMany) / kMany;
                        Add(lines, 1000 * std::cos(a), 1000 * std::sin(a), 1000 * std::cos(b),
                            1000 * std::sin(b));
                      }
                      return lines;
                    },
                    {RegionStatus::Filled},
                    1000.0 * 1000.0 * kMany / 2 * std::sin(2 * kPi / kMany)},
        HostileCase{"comb_of_many_teeth",
                    [] {
                      // Teeth of width 1 and height 10 on a back 5 high: half the corners reflex.
                      Lines lines;
                      // The expected area is teeth·(2·5 + 10): a back 2·teeth wide and 5 high,
                      // plus one 1-by-10 tooth per two units of width.
                      const int teeth = kMany / 10;
                      double x = 0, y = 0;
                      // Draws from the current point to (nx, ny) and moves there, so consecutive
                      // calls chain end to start.
                      const auto to = [&](double nx, double ny) { Add(lines, x, y, nx, ny), x = nx, y = ny; };
                      to(2.0 * teeth, 0);
                      // Right to left: each step rises to 15 at x = 2k + 2, runs left across the
                      // tooth top, drops to the back at 5 and runs left to the next tooth.
                      for (int k = teeth; k-- > 0;)
                        to(2.0 * k + 2, 15), to(2.0 * k + 1, 15), to(2.0 * k + 1, 5), to(2.0 * k, 5);
                      to(0, 0);
                      return lines;
                    },
                    {RegionStatus::Filled},
                    kMany / 10 * (2.0 * 5 + 10)},
        HostileCase{"spiral", [] { return SpiralLines(); }, {RegionStatus::Filled}, SpiralArea()},
        HostileCase{"frame_with_many_holes",
                    [] {
                      Lines lines;
                      // For kMany = 100000, side is 158: a 475-unit square frame holding 158 × 158
                      // squares of side 2, each 1 from its neighbours and from the frame.
                      const int side = static_cast<int>(std::sqrt(kMany / 4));
                      Add(lines, 0, 0, 3.0 * side + 1, 0),
                          Add(lines, 3.0 * side + 1, 0, 3.0 * side + 1, 3.0 * side + 1),
                          Add(lines, 3.0 * side + 1, 3.0 * side + 1, 0, 3.0 * side + 1),
                          Add(lines, 0, 3.0 * side + 1, 0, 0);
                      for (int c = 0; c < side; ++c) {
                        for (int r = 0; r < side; ++r) {
                          const double x = 3.0 * c + 1, y = 3.0 * r + 1;
                          Add(lines, x, y, x + 2, y), Add(lines, x + 2, y, x + 2, y + 2),
                              Add(lines, x + 2, y + 2, x, y + 2), Add(lines, x, y + 2, x, y);
                        }
                      }
                      return lines;
                    },
                    {RegionStatus::Filled},
                    [] {
                      // Truncated the same way as side in the drawing. The expected total is the
                      // whole frame square, 475² = 225625 for kMany = 100000, so the squares
                      // inside must be filled as well as the frame around them.
                      const double side = static_cast<int>(std::sqrt(kMany / 4));
                      return (3 * side + 1) * (3 * side + 1);
                    }()},
        HostileCase{"huge_coordinates",
                    [] {
                      Lines lines;
                      // A triangle (-s,-s), (s,-s), (0,s) split by the line y = 0; its area
                      // 0.5·2s·2s = 2s² = 2e300 still fits a double.
                      const double s = 1e150;
                      Add(lines, -s, -s, s, -s), Add(lines, s, -s, 0, s), Add(lines, 0, s, -s, -s),
                          Add(lines, -s, 0, s, 0);
                      return lines;
                    },
                    {RegionStatus::Filled},
                    2e300},
        HostileCase{"coordinates_near_the_limit",
                    [] {
                      Lines lines;
                      // At s = 1e307, 2s² overflows a double, so the area is left at 0 and only
                      // the status is checked.
                      const double s = 1e307;
                      Add(lines, -s, -s, s, -s), Add(lines, s, -s, 0, s), Add(lines, 0, s, -s, -s),
                          Add(lines, -s, 0, s, 0);
                      return lines;
                    },
                    {RegionStatus::Filled, RegionStatus::TooComplex},
                    0},
        HostileCase{"slivers_from_one_corner",
                    [] {
                      Lines lines;
                      // kMany/100 rays from the origin end at x = 1e6, 1e-7 apart. The vertical up
                      // to 1e-9·kMany (the last ray's end) and the x-axis base close a triangle of
                      // area 0.5·1e6·1e-9·kMany, which is 50 for kMany = 100000, cut into slivers.
                      for (int k = 1; k <= kMany / 100; ++k) Add(lines, 0, 0, 1e6, 1e-7 * k);
                      Add(lines, 1e6, 0, 1e6, 1e-9 * kMany), Add(lines, 0, 0, 1e6, 0);
                      return lines;
                    },
                    {RegionStatus::Filled, RegionStatus::TooComplex},
                    0.5 * 1e6 * 1e-9 * kMany}),
    [](const testing::TestParamInfo<HostileCase>& row) { return row.param.label; });

}  // namespace
