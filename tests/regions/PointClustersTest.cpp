// Point clusters compared with joining every pair within the tolerance, on points huddled
// around a few centres at every scale of coordinate: where a cell is a fraction of a unit,
// where the cells' numbers outgrow the integers a double holds exactly, and where the
// coordinates themselves are the cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "MyFunc/Tolerance.h"
#include "Regions/PointClusters.h"
#include "TestSupport.h"

namespace {

struct ScaleCase {
  std::string name;
  double centre;  // where the huddles lie, on both axes
};
PRINT_CASE_BY_NAME(ScaleCase)

// The lowest point of each point's cluster, by comparing every pair.
std::vector<int> ClustersByPairs(const std::vector<RegionPoint>& points) {
  std::vector<int> root(points.size());
  std::iota(root.begin(), root.end(), 0);
  const auto find = [&](int k) {
    while (root[static_cast<std::size_t>(k)] != k) k = root[static_cast<std::size_t>(k)];
    return k;
  };
  for (std::size_t a = 0; a < points.size(); ++a) {
    for (std::size_t b = a + 1; b < points.size(); ++b) {
      if (!SamePoint(points[a].X, points[a].Y, points[b].X, points[b].Y)) continue;
      const int ra = find(static_cast<int>(a)), rb = find(static_cast<int>(b));
      root[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
    }
  }
  std::vector<int> lowest(points.size());
  for (std::size_t k = 0; k < points.size(); ++k) lowest[k] = find(static_cast<int>(k));
  return lowest;
}

// Chains of points a third of the tolerance apart (transitive joins across cells), copies,
// and lone points a little beyond the tolerance, around four centres; zeros last.
std::vector<RegionPoint> Huddles(double centre, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<int> step(-7, 7), which(0, 3);
  std::vector<RegionPoint> points;
  for (int k = 0; k < 600; ++k) {
    const double cx = centre + (which(random) % 2) * 1e-6, cy = -centre + (which(random) / 2) * 1e-6;
    const double unit = k % 5 == 0 ? 1.3 * kPointTolerance : kPointTolerance / 3;
    points.push_back({cx + step(random) * unit, cy + step(random) * unit});
    if (k % 7 == 0) points.push_back(points.back());
  }
  // Zeros of both signs are one coordinate.
  for (const RegionPoint zero :
       {RegionPoint{0.0, -0.0}, RegionPoint{-0.0, 0.0}, RegionPoint{-0.0, -0.0}, RegionPoint{0.0, 0.0}}) {
    points.push_back(zero);
  }
  return points;
}

class PointClustersTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(PointClustersTest, JoinsWhatEveryPairWithinTheToleranceJoins) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    const std::vector<RegionPoint> points = Huddles(GetParam().centre, seed);
    const std::vector<int> expected = ClustersByPairs(points);
    WorkMeter meter;
    meter.Start(RegionOptions{}, points.size());
    PointClusters clusters;
    ASSERT_TRUE(clusters.Build(points, 0, meter));
    for (std::size_t k = 0; k < points.size(); ++k) {
      ASSERT_EQ(clusters.Root(static_cast<int>(k)), expected[k]) << "point " << k << ", seed " << seed;
    }
  }
}

TEST_P(PointClustersTest, EndpointsOfLinesClusterAsTheSamePointsDo) {
  const std::vector<RegionPoint> points = Huddles(GetParam().centre, 9);
  std::vector<RegionLine> lines;
  for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
    lines.push_back(
        {points[k].X, points[k].Y, points[k + 1].X, points[k + 1].Y, static_cast<std::int32_t>(k)});
  }
  const std::vector<RegionPoint> ends(points.begin(),
                                      points.begin() + static_cast<std::ptrdiff_t>(2 * lines.size()));
  const std::vector<int> expected = ClustersByPairs(ends);
  WorkMeter meter;
  meter.Start(RegionOptions{}, lines.size());
  PointClusters clusters;
  ASSERT_TRUE(clusters.BuildOnEndpoints(lines, meter));
  for (std::size_t k = 0; k < ends.size(); ++k)
    ASSERT_EQ(clusters.Root(static_cast<int>(k)), expected[k]) << "end " << k;
}

INSTANTIATE_TEST_SUITE_P(Scales, PointClustersTest,
                         testing::Values(ScaleCase{"near_zero", 0.0}, ScaleCase{"drawing_units", 1234.5678},
                                         ScaleCase{"cells_beyond_exact_integers", 3.0e8},
                                         ScaleCase{"just_below_two_to_the_40", 0x1p40 - 0.5},
                                         ScaleCase{"coordinates_as_cells", 5.0e12}),
                         ByName());

}  // namespace
