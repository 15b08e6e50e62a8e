// The quarters' pairs of segments: every pair that crosses inside both segments is among them,
// however the segments crowd or share ends, and no pair that shares an end is.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Regions/Geometry.h"
#include "Regions/SegmentQuadtree.h"
#include "TestSupport.h"

namespace {

using Segment = SegmentQuadtree::Segment;

// Segments between numbered points.
struct Drawing {
  std::vector<RegionPoint> points;
  std::vector<std::pair<int, int>> ends;

  int Point(double x, double y) {
    points.push_back({x, y});
    return static_cast<int>(points.size()) - 1;
  }
  void Join(int a, int b) { ends.push_back({a, b}); }
  Segment At(std::size_t k) const {
    const auto [a, b] = ends[k];
    return {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)], a, b};
  }
};

constexpr double kPi = 3.14159265358979323846;

// Spokes from a hub to a circle and the rim between their ends, with chords across many spokes.
Drawing WheelWithChords() {
  Drawing d;
  const int hub = d.Point(0, 0), spokes = 3000;
  std::vector<int> rim;
  for (int s = 0; s < spokes; ++s) {
    rim.push_back(d.Point(1000 * std::cos(2 * kPi * s / spokes), 1000 * std::sin(2 * kPi * s / spokes)));
    d.Join(s % 2 ? hub : rim.back(), s % 2 ? rim.back() : hub);
  }
  for (int s = 0; s < spokes; ++s)
    d.Join(rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>((s + 1) % spokes)]);
  for (int s = 0; s < spokes; s += 97)
    d.Join(rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>((s + 40) % spokes)]);
  return d;
}

// Short segments between points of a small integer lattice: many touch, overlap, cross at
// lattice points and lie along the cells' edges.
Drawing LatticeSegments() {
  Drawing d;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(0, 12);
  std::vector<int> lattice;
  for (int x = 0; x <= 12; ++x) {
    for (int y = 0; y <= 12; ++y) lattice.push_back(d.Point(x, y));
  }
  for (int k = 0; k < 600; ++k) {
    const int a = coordinate(random) * 13 + coordinate(random),
              b = coordinate(random) * 13 + coordinate(random);
    if (a != b) d.Join(lattice[static_cast<std::size_t>(a)], lattice[static_cast<std::size_t>(b)]);
  }
  return d;
}

// Lines through one point, which none of them ends at, and two stars close together.
Drawing ConcurrentLinesAndTwoStars() {
  Drawing d;
  for (int k = 0; k < 200; ++k) {
    const double a = kPi * k / 200;
    d.Join(d.Point(-std::cos(a), -std::sin(a)), d.Point(std::cos(a), std::sin(a)));
  }
  const int first = d.Point(5, 5), second = d.Point(5 + 1e-6, 5);
  for (int k = 0; k < 300; ++k) {
    const double a = 2 * kPi * k / 300;
    d.Join(k % 2 ? first : second, d.Point(5 + std::cos(a), 5 + std::sin(a)));
  }
  return d;
}

// Segments of every length at random, from dots to the width of the drawing.
Drawing MixedLengths() {
  Drawing d;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-100, 100), scale(-12, 2);
  for (int k = 0; k < 1500; ++k) {
    const double x = place(random), y = place(random), length = std::pow(10.0, scale(random)),
                 a = place(random);
    d.Join(d.Point(x, y), d.Point(x + length * std::cos(a), y + length * std::sin(a)));
  }
  return d;
}

struct QuadtreeCase {
  std::string name;
  std::function<Drawing()> make;
};
PRINT_CASE_BY_NAME(QuadtreeCase)

class SegmentQuadtreeTest : public testing::TestWithParam<QuadtreeCase> {};

TEST_P(SegmentQuadtreeTest, FormsEveryCrossingPairAndNoPairWithACommonEnd) {
  const Drawing d = GetParam().make();
  std::set<std::pair<int, int>> formed;
  bool commonEnd = false, unordered = false;
  WorkMeter meter;
  meter.Start(RegionOptions{}, d.ends.size());
  SegmentQuadtree quarters;
  const bool finished = quarters.ForEachNearPair(
      d.ends.size(), d.points.size(), [&](std::size_t k) { return d.At(k); }, meter,
      [&](int i, int j) {
        const Segment s = d.At(static_cast<std::size_t>(i)), t = d.At(static_cast<std::size_t>(j));
        commonEnd |= s.EndA == t.EndA || s.EndA == t.EndB || s.EndB == t.EndA || s.EndB == t.EndB;
        unordered |= i >= j;
        formed.insert({i, j});
        return true;
      });
  ASSERT_TRUE(finished);
  EXPECT_FALSE(commonEnd);
  EXPECT_FALSE(unordered);
  std::size_t crossings = 0;
  for (std::size_t i = 0; i < d.ends.size(); ++i) {
    for (std::size_t j = i + 1; j < d.ends.size(); ++j) {
      const Segment s = d.At(i), t = d.At(j);
      if (s.EndA == t.EndA || s.EndA == t.EndB || s.EndB == t.EndA || s.EndB == t.EndB) continue;
      if (Orient(s.A, s.B, t.A) * Orient(s.A, s.B, t.B) >= 0 ||
          Orient(t.A, t.B, s.A) * Orient(t.A, t.B, s.B) >= 0)
        continue;
      ++crossings;
      EXPECT_EQ(formed.count({static_cast<int>(i), static_cast<int>(j)}), 1u)
          << "segments " << i << " and " << j << " cross";
    }
  }
  EXPECT_GT(crossings, 0u);
}

INSTANTIATE_TEST_SUITE_P(Drawings, SegmentQuadtreeTest,
                         testing::Values(QuadtreeCase{"wheel_with_chords", WheelWithChords},
                                         QuadtreeCase{"lattice_segments", LatticeSegments},
                                         QuadtreeCase{"concurrent_lines_and_two_stars",
                                                      ConcurrentLinesAndTwoStars},
                                         QuadtreeCase{"mixed_lengths", MixedLengths}),
                         ByName());

// A wheel's spokes all end at its hub and its rim is short beside them: the work stays within
// a small budget per segment, as it would not if the spokes near the hub were paired.
TEST(SegmentQuadtreeWork, WheelOfSpokesStaysWithinAFixedWorkPerSegment) {
  Drawing d;
  const int hub = d.Point(0, 0), spokes = 20000;
  std::vector<int> rim;
  for (int s = 0; s < spokes; ++s) {
    rim.push_back(d.Point(1000 * std::cos(2 * kPi * s / spokes), 1000 * std::sin(2 * kPi * s / spokes)));
    d.Join(hub, rim.back());
  }
  for (int s = 0; s < spokes; ++s)
    d.Join(rim[static_cast<std::size_t>(s)], rim[static_cast<std::size_t>((s + 1) % spokes)]);
  RegionOptions options;
  options.WorkPerLine = 192;
  options.WorkConstant = 0;
  WorkMeter meter;
  meter.Start(options, d.ends.size());
  SegmentQuadtree quarters;
  EXPECT_TRUE(quarters.ForEachNearPair(
      d.ends.size(), d.points.size(), [&](std::size_t k) { return d.At(k); }, meter,
      [](int, int) { return true; }));
}

}  // namespace
