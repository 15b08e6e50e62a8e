// The fill against the oracle on generated drawings of small integer coordinates: every
// sample point of the plane is covered by the answer exactly when the oracle says it is
// enclosed, and every answer keeps its invariants.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "AnswerInvariants.h"
#include "RegionOracle.h"
#include "Regions/FillRegions.h"

namespace {

using regions_test::Covers;
using regions_test::ExpectValidTriangles;
using regions_test::RegionOracle;

constexpr int kSide = 6;

// Lines on a 7 x 7 lattice: closed polygons (some crossing), stray lines, and lines that end on
// other lines, so that T-junctions, overlaps, duplicates, bridges and crossings all occur.
std::vector<RegionLine> GenerateDrawing(std::mt19937& random, int mostParts) {
  std::uniform_int_distribution<int> coordinate(0, kSide), pick(0, 99);
  std::vector<RegionLine> lines;
  const auto add = [&](double x1, double y1, double x2, double y2) {
    lines.push_back({x1, y1, x2, y2, static_cast<std::int32_t>(lines.size())});
  };
  const int parts = 1 + pick(random) % mostParts;
  for (int part = 0; part < parts; ++part) {
    const int kind = pick(random) % 3;
    if (kind == 0) {  // a closed polygon of 3 to 5 corners
      const int corners = 3 + pick(random) % 3;
      std::vector<std::pair<int, int>> points;
      for (int c = 0; c < corners; ++c) points.push_back({coordinate(random), coordinate(random)});
      for (int c = 0; c < corners; ++c) {
        const auto& a = points[static_cast<std::size_t>(c)];
        const auto& b = points[static_cast<std::size_t>((c + 1) % corners)];
        if (pick(random) % 2) {
          add(a.first, a.second, b.first, b.second);
        } else {
          add(b.first, b.second, a.first, a.second);
        }
      }
    } else if (kind == 1 || lines.empty()) {  // a stray line
      add(coordinate(random), coordinate(random), coordinate(random), coordinate(random));
    } else {  // a line from a lattice point of an existing line
      const RegionLine& base = lines[static_cast<std::size_t>(pick(random)) % lines.size()];
      const double t = (pick(random) % 3) / 2.0;
      const double x = base.X1 + t * (base.X2 - base.X1), y = base.Y1 + t * (base.Y2 - base.Y1);
      if (x == static_cast<int>(x) && y == static_cast<int>(y))
        add(x, y, coordinate(random), coordinate(random));
    }
  }
  std::shuffle(lines.begin(), lines.end(), random);
  for (std::size_t k = 0; k < lines.size(); ++k) lines[k].Index = static_cast<std::int32_t>(k);
  return lines;
}

bool InBox(const RegionTriangle& t, RegionPoint p) {
  const auto& v = t.Vertices;
  return p.X >= std::min({v[0].X, v[1].X, v[2].X}) && p.X <= std::max({v[0].X, v[1].X, v[2].X}) &&
         p.Y >= std::min({v[0].Y, v[1].Y, v[2].Y}) && p.Y <= std::max({v[0].Y, v[1].Y, v[2].Y});
}

std::string Describe(const std::vector<RegionLine>& lines) {
  std::ostringstream out;
  out.precision(17);
  for (const RegionLine& l : lines)
    out << "{" << l.X1 << ", " << l.Y1 << ", " << l.X2 << ", " << l.Y2 << "}, ";
  return out.str();
}

// Moves every endpoint by less than half the point tolerance on each axis: points that were
// one stay one, points on a line stay on it, and the oracle's answer does not change.
std::vector<RegionLine> Jittered(std::vector<RegionLine> lines, std::mt19937& random) {
  std::uniform_real_distribution<double> offset(-0.45e-8, 0.45e-8);
  for (RegionLine& l : lines) {
    l.X1 += offset(random), l.Y1 += offset(random), l.X2 += offset(random), l.Y2 += offset(random);
  }
  return lines;
}

struct OracleCase {
  std::string label;
  int mostParts;  // polygons and lines per drawing
  bool jitter;
  int drawings;
  bool sweep;  // every region of more than three corners triangulated by the sweep
};

// The sanitizer build runs a quarter of the drawings: the same kinds, at a tenth of the speed.
#ifdef __SANITIZE_ADDRESS__
constexpr int kDrawingShare = 4;
#else
constexpr int kDrawingShare = 1;
#endif

// Every sample point of the drawing's square of the given side is covered by the answer
// exactly when the oracle (of the lines before any moves) encloses it.
void ExpectCoversWhatTheOracleEncloses(const std::vector<RegionLine>& lines, const RegionAnswer& answer,
                                       int side) {
  const RegionOracle oracle(lines);
  int mismatches = 0;
  // Sample points on a lattice of step 1/8, off by 1/16 and 1/32 so few lie on lines.
  for (int i = -1; i <= 8 * side; ++i) {
    for (int j = -1; j <= 8 * side; ++j) {
      const RegionPoint p{i / 8.0 + 1 / 16.0, j / 8.0 + 1 / 32.0};
      if (oracle.OnALine(p)) continue;
      bool covered = false;
      for (const RegionTriangle& t : answer.Triangles) covered = covered || (InBox(t, p) && Covers(t, p));
      if (covered != oracle.Encloses(p) && ++mismatches <= 3) {
        ADD_FAILURE() << "at (" << p.X << ", " << p.Y << ") the answer "
                      << (covered ? "covers" : "leaves open") << " what the oracle "
                      << (covered ? "leaves open" : "encloses");
      }
    }
  }
  // Small triangles that the lattice may miss: their centroids must be enclosed too.
  for (const RegionTriangle& t : answer.Triangles) {
    const auto& v = t.Vertices;
    const RegionPoint centroid{(v[0].X + v[1].X + v[2].X) / 3, (v[0].Y + v[1].Y + v[2].Y) / 3};
    if (oracle.DistanceToLines(centroid) > 1e-6) {
      EXPECT_TRUE(oracle.Encloses(centroid)) << centroid.X << ", " << centroid.Y;
    }
  }
}

class OracleComparisonTest : public testing::TestWithParam<OracleCase> {};

TEST_P(OracleComparisonTest, AnswerCoversExactlyWhatTheOracleEncloses) {
  std::mt19937 random(20261212);
  for (int drawing = 0; drawing < GetParam().drawings / kDrawingShare; ++drawing) {
    const std::vector<RegionLine> lines = GenerateDrawing(random, GetParam().mostParts);
    const std::vector<RegionLine> drawn = GetParam().jitter ? Jittered(lines, random) : lines;
    SCOPED_TRACE("drawing " + std::to_string(drawing) + ": " + Describe(drawn));
    RegionOptions options;
    if (GetParam().sweep) options.SweepFromCorners = 0;
    const RegionAnswer answer = FillRegions(drawn, options);
    ASSERT_TRUE(answer.Status == RegionStatus::Filled || answer.Status == RegionStatus::NothingToFill);
    EXPECT_EQ(answer.Status == RegionStatus::Filled, !answer.Triangles.empty());
    ExpectValidTriangles(answer);
    ExpectCoversWhatTheOracleEncloses(lines, answer, kSide);
    if (HasFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, OracleComparisonTest,
                         testing::Values(OracleCase{"on_the_lattice", 4, false, 600, false},
                                         OracleCase{"jittered_within_tolerance", 4, true, 600, false},
                                         OracleCase{"crowded", 12, false, 200, false},
                                         OracleCase{"crowded_and_jittered", 12, true, 200, false},
                                         OracleCase{"on_the_lattice_swept", 4, false, 600, true},
                                         OracleCase{"jittered_within_tolerance_swept", 4, true, 600, true},
                                         OracleCase{"crowded_swept", 12, false, 200, true},
                                         OracleCase{"crowded_and_jittered_swept", 12, true, 200, true}),
                         [](const testing::TestParamInfo<OracleCase>& row) { return row.param.label; });

// Found by the fuzz target: a region of this drawing where ear clipping finds no ear, which the
// sweep then triangulates.
TEST(OracleDrawingTest, RegionWithoutAnEarIsFilled) {
  const int segments[][4] = {{13, 0, 13, 0},  {13, 0, 0, 3},   {0, 0, 14, 0}, {0, 11, 6, 6},  {7, 4, 10, 4},
                             {13, 2, 13, 2},  {2, 13, 13, 2},  {6, 2, 6, 6},  {7, 4, 6, 2},   {0, 4, 1, 6},
                             {2, 6, 7, 4},    {7, 4, 6, 2},    {6, 2, 10, 4}, {14, 0, 0, 0},  {0, 0, 14, 14},
                             {0, 14, 5, 5},   {0, 14, 9, 15},  {7, 10, 2, 2}, {12, 2, 9, 15}, {12, 0, 12, 12},
                             {12, 12, 2, 12}, {14, 9, 2, 12},  {2, 2, 0, 14}, {5, 5, 9, 5},   {3, 1, 9, 5},
                             {9, 9, 5, 8},    {9, 9, 5, 9},    {5, 9, 7, 13}, {14, 4, 0, 11}, {9, 2, 14, 0},
                             {14, 14, 3, 0},  {14, 14, 0, 14}, {5, 5, 0, 14}, {0, 0, 13, 0}};
  std::vector<RegionLine> lines;
  for (const auto& s : segments) {
    lines.push_back(
        {double(s[0]), double(s[1]), double(s[2]), double(s[3]), static_cast<std::int32_t>(lines.size())});
  }
  const RegionAnswer answer = FillRegions(lines);
  ASSERT_EQ(answer.Status, RegionStatus::Filled);
  ExpectValidTriangles(answer);
  ExpectCoversWhatTheOracleEncloses(lines, answer, 15);
}

}  // namespace
