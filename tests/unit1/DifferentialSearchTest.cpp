// The indexed search against the plain one: on generated drawings and on the search's edge cases
// both must give the same result and the same triangles, bit for bit, in the same order. Every
// generated drawing's answer is also checked against the drawing itself, without a search: the
// invariant of each triangle and, by brute force, that no closed triangle is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"
#include "MyFunc/Tolerance.h"
#include "Unit1/EndpointIndex.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/PointGrid.h"
#include "Unit1/SpatialLines.h"
#include "Unit1/TriangleSearch.h"
#include "TestSupport.h"
#include "TriangleAnswerChecks.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kCell = PointGrid(0.0).Width();
const double kBorder = kCell / 2;  // cell borders lie at kBorder plus multiples of kCell
const double kInf = std::numeric_limits<double>::infinity();

struct Segment {
  double X1, Y1, X2, Y2;
  std::int32_t ZFlags = 0;
  std::int32_t Group = 0;
};

// A line table with its group scales and "bz" flag, searched by both searches.
struct TestDrawing {
  std::vector<Segment> lines;
  std::array<double, kLayerGroupCount> groupScale;
  bool bzSeen = false;

  TestDrawing() { groupScale.fill(1.0); }

  GrowableTable<LineRec> Table() const {
    GrowableTable<LineRec> table;
    for (const Segment& s : lines) {
      LineRec& line = table.Append();
      line.Attr.ZFlags = s.ZFlags;
      line.Attr.Group = s.Group;
      line.X1 = s.X1, line.Y1 = s.Y1, line.X2 = s.X2, line.Y2 = s.Y2;
    }
    return table;
  }
};

struct Outcome {
  bool completed;
  TriangleList triangles;
};

Outcome RunSearch(bool (*search)(const SearchInput&, TriangleList&), const TestDrawing& drawing,
                  const TriangleList& before = TriangleList{}) {
  const GrowableTable<LineRec> table = drawing.Table();
  Outcome outcome{false, before};
  outcome.completed = search(SearchInput{table, drawing.groupScale, drawing.bzSeen}, outcome.triangles);
  return outcome;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameTriangle(const TriangleRec& a, const TriangleRec& b) {
  for (int v = 0; v < 3; ++v) {
    if (!SameBits(a.V[v].X, b.V[v].X) || !SameBits(a.V[v].Y, b.V[v].Y) || !SameBits(a.V[v].Z, b.V[v].Z)) {
      return false;
    }
  }
  return true;
}

using answer_checks::Describe;

// The first `count` triangles of both lists are equal, bit for bit.
::testing::AssertionResult SamePrefix(const TriangleList& expected, const TriangleList& actual,
                                      std::int32_t count) {
  for (std::int32_t t = 0; t < count; ++t) {
    if (!SameTriangle(expected[t], actual[t])) {
      return ::testing::AssertionFailure()
             << "triangle " << t << ": expected " << Describe(expected[t]) << " got " << Describe(actual[t]);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameOutcome(const Outcome& plain, const Outcome& indexed) {
  if (plain.completed != indexed.completed) {
    return ::testing::AssertionFailure() << "result " << plain.completed << " vs " << indexed.completed;
  }
  if (plain.triangles.Count() != indexed.triangles.Count()) {
    return ::testing::AssertionFailure()
           << "count " << plain.triangles.Count() << " vs " << indexed.triangles.Count();
  }
  if (plain.triangles.Capacity() != indexed.triangles.Capacity()) {
    return ::testing::AssertionFailure()
           << "capacity " << plain.triangles.Capacity() << " vs " << indexed.triangles.Capacity();
  }
  return SamePrefix(plain.triangles, indexed.triangles, plain.triangles.Count());
}

// The answer's invariant and completeness, checked against the drawing alone.
::testing::AssertionResult AnswerHolds(const TestDrawing& drawing, const TriangleList& answer) {
  const GrowableTable<LineRec> table = drawing.Table();
  const SearchInput input{table, drawing.groupScale, drawing.bzSeen};
  ::testing::AssertionResult invariant = AnswerInvariantHolds(input, answer);
  if (!invariant) return invariant;
  return AnswerIsComplete(input, answer);
}

// Random drawings made to hit the search's hard spots: shared endpoints met within, exactly at
// and just beyond the tolerance, chains of near points, duplicated, reversed and zero-length
// lines, z-flags, scaled groups, huge and non-finite coordinates, points on cell borders.
class DrawingGenerator {
 public:
  explicit DrawingGenerator(std::uint64_t seed) : random_(seed) {}

  TestDrawing Next() {
    TestDrawing drawing;
    ChooseScales(drawing);
    MakePoints();
    const int lineCount = Between(3, 36);
    for (int n = 0; n < lineCount; ++n) drawing.lines.push_back(MakeLine(drawing));
    AddCopies(drawing);
    if (Chance(0.1)) SpoilCoordinates(drawing);
    if (Chance(0.5)) std::shuffle(drawing.lines.begin(), drawing.lines.end(), random_);
    return drawing;
  }

 private:
  struct Point {
    double X, Y;
  };

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  template <typename T, std::size_t N>
  T Pick(const std::array<T, N>& values) {
    return values[static_cast<std::size_t>(Between(0, static_cast<int>(N) - 1))];
  }

  void ChooseScales(TestDrawing& drawing) {
    static const std::array<double, 8> kScales{1.0, 1.0, 100.0, 0.0, 2.5, 1e-320, kNaN, 1e300};
    groupCount_ = Between(1, 3);
    for (int g = 1; g < groupCount_; ++g) drawing.groupScale[static_cast<std::size_t>(g)] = Pick(kScales);
    drawing.bzSeen = Chance(0.2);
  }

  // A few points on a small grid (so that triangles are common), placed around an origin and
  // spacing that vary from drawing to drawing.
  void MakePoints() {
    static const std::array<double, 6> kSpacings{1.0, 0.5, 3e-8, kCell, 1e-3, 7.0};
    static const std::array<double, 7> kOrigins{0.0, -2.0, kBorder + kCell * 5 - 1e-8, kBorder + kCell * -3, 1e12, 1e300, -1e-7};
    const double spacing = Pick(kSpacings);
    const double origin = Pick(kOrigins);
    const int side = Between(2, 4);
    points_.clear();
    for (int x = 0; x < side; ++x) {
      for (int y = 0; y < side; ++y) points_.push_back(Point{origin + x * spacing, origin + y * spacing});
    }
  }

  double Jitter() {
    static const std::array<double, 9> kOffsets{0.0, 0.0, 0.0, 0.4e-8, -0.4e-8, 1e-8, -1e-8, 1.5e-8, -1.5e-8};
    return Chance(0.3) ? Pick(kOffsets) : 0.0;
  }

  Segment MakeLine(const TestDrawing& drawing) {
    const std::size_t last = points_.size() - 1;
    const Point a = points_[static_cast<std::size_t>(Between(0, static_cast<int>(last)))];
    const Point b = Chance(0.05) ? a : points_[static_cast<std::size_t>(Between(0, static_cast<int>(last)))];
    Segment s{a.X + Jitter(), a.Y + Jitter(), b.X + Jitter(), b.Y + Jitter()};
    if (Chance(0.1)) s.ZFlags = Pick(std::array<std::int32_t, 6>{1, 2, 4, 8, 16, 5});
    s.Group = Between(0, groupCount_ - 1);
    // Written in the group's own unit, so that it meets the other groups after scaling.
    const double scale = drawing.groupScale[static_cast<std::size_t>(s.Group)];
    if (!drawing.bzSeen && std::isfinite(scale) && scale != 0.0 && Chance(0.8)) {
      s.X1 *= scale, s.Y1 *= scale, s.X2 *= scale, s.Y2 *= scale;
    }
    return s;
  }

  void AddCopies(TestDrawing& drawing) {
    const int copies = Between(0, 4);
    for (int c = 0; c < copies && !drawing.lines.empty(); ++c) {
      Segment s =
          drawing.lines[static_cast<std::size_t>(Between(0, static_cast<int>(drawing.lines.size()) - 1))];
      if (Chance(0.5)) std::swap(s.X1, s.X2), std::swap(s.Y1, s.Y2);
      drawing.lines.push_back(s);
    }
  }

  void SpoilCoordinates(TestDrawing& drawing) {
    Segment& s =
        drawing.lines[static_cast<std::size_t>(Between(0, static_cast<int>(drawing.lines.size()) - 1))];
    double* coordinates[] = {&s.X1, &s.Y1, &s.X2, &s.Y2};
    *coordinates[Between(0, 3)] = Pick(std::array<double, 3>{kNaN, kInf, -kInf});
  }

  std::mt19937_64 random_;
  std::vector<Point> points_;
  int groupCount_ = 1;
};

class DifferentialSearchTest : public ::testing::Test {
 protected:
  void SetUp() override { SetEscapeProbe(nullptr); }
  void TearDown() override { SetEscapeProbe(nullptr); }
};

TEST_F(DifferentialSearchTest, GeneratedDrawingsGiveTheSameAnswer) {
  DrawingGenerator generator(20240611);
  std::int64_t trianglesSeen = 0;
  for (int d = 0; d < 4000; ++d) {
    const TestDrawing drawing = generator.Next();
    const Outcome plain = RunSearch(FindTrianglesPlain, drawing);
    const Outcome indexed = RunSearch(FindTrianglesIndexed, drawing);
    ASSERT_TRUE(SameOutcome(plain, indexed)) << "drawing " << d;
    ASSERT_TRUE(AnswerHolds(drawing, indexed.triangles)) << "drawing " << d;
    trianglesSeen += plain.triangles.Count();
  }
  EXPECT_GT(trianglesSeen, 4000);  // the drawings are not all trivially empty
}

// Lines in an order a host hands over after edits: shuffled, about a third of them reversed.
void ShuffleAndReverseSome(std::vector<Segment>& lines, std::mt19937_64& random) {
  std::bernoulli_distribution reverse(1.0 / 3.0);
  for (Segment& s : lines) {
    if (reverse(random)) std::swap(s.X1, s.X2), std::swap(s.Y1, s.Y2);
  }
  std::shuffle(lines.begin(), lines.end(), random);
}

// A grid of cells, each with its bottom and left edge and one diagonal, closed at the top and
// right: two triangles per cell. Spacing and origin vary so that points fall on cell borders.
std::vector<Segment> MeshLines(int columns, int rows, std::mt19937_64& random) {
  static const std::array<double, 4> kSpacings{12.5, 1.0, 3e-8, kCell};
  const double w = kSpacings[std::uniform_int_distribution<std::size_t>(0, kSpacings.size() - 1)(random)];
  const double origin = kBorder + std::uniform_int_distribution<int>(-3, 3)(random) * kCell;
  std::vector<Segment> lines;
  auto at = [&](int c, int r) { return std::array<double, 2>{origin + c * w, origin + r * w * 0.75}; };
  auto add = [&](std::array<double, 2> a, std::array<double, 2> b) {
    lines.push_back({a[0], a[1], b[0], b[1]});
  };
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      add(at(c, r), at(c + 1, r));
      add(at(c, r), at(c, r + 1));
      add(at(c, r), at(c + 1, r + 1));
    }
    add(at(columns, r), at(columns, r + 1));
  }
  for (int c = 0; c < columns; ++c) add(at(c, rows), at(c + 1, rows));
  return lines;
}

TestDrawing ShuffledMesh(std::mt19937_64& random) {
  std::uniform_int_distribution<int> side(1, 9);
  TestDrawing drawing;
  drawing.lines = MeshLines(side(random), side(random), random);
  ShuffleAndReverseSome(drawing.lines, random);
  return drawing;
}

// Every line twice, once reversed, all shuffled.
TestDrawing DoubledMesh(std::mt19937_64& random) {
  std::uniform_int_distribution<int> side(1, 6);
  TestDrawing drawing;
  drawing.lines = MeshLines(side(random), side(random), random);
  const std::size_t count = drawing.lines.size();
  for (std::size_t n = 0; n < count; ++n) {
    const Segment s = drawing.lines[n];
    drawing.lines.push_back({s.X2, s.Y2, s.X1, s.Y1});
  }
  std::shuffle(drawing.lines.begin(), drawing.lines.end(), random);
  return drawing;
}

// Every pair of a few points on a circle joined: every vertex is shared by many triangles.
// Sometimes the points are moved by up to the tolerance from one line to the next.
TestDrawing FullyJoined(std::mt19937_64& random) {
  const int count = std::uniform_int_distribution<int>(3, 16)(random);
  const double radius = std::array<double, 3>{1000.0, 1e-6, 1.0}[random() % 3];
  const bool jitter = random() % 3 == 0;
  std::uniform_int_distribution<int> nudge(-2, 2);
  auto near = [&](double v) { return jitter ? v + nudge(random) * 0.5e-8 : v; };
  TestDrawing drawing;
  for (int a = 0; a < count; ++a) {
    for (int b = a + 1; b < count; ++b) {
      const double ta = 6.283185307179586 * a / count, tb = 6.283185307179586 * b / count;
      drawing.lines.push_back({near(radius * std::cos(ta)), near(radius * std::sin(ta)),
                               near(radius * std::cos(tb)), near(radius * std::sin(tb))});
    }
  }
  ShuffleAndReverseSome(drawing.lines, random);
  return drawing;
}

// Many copies of a few segments among a few points, exact or moved by up to the tolerance,
// some reversed, some of zero length: a cell crowded with lines that repeat each other.
TestDrawing CrowdedCopies(std::mt19937_64& random) {
  static const std::array<double, 4> kSpacings{1.0, 3e-8, 1e-8, kCell};
  static const std::array<double, 7> kOffsets{0.5e-8, -1e-8, 1e-8, 2e-8, -2e-8, 3e-8, 1e-9};
  const double w = kSpacings[random() % kSpacings.size()];
  const std::array<std::array<double, 2>, 4> points{{{0, 0}, {w, 0}, {0, w}, {w, w}}};
  std::vector<Segment> kinds;
  for (int k = 0; k < 8; ++k) {
    const auto& a = points[random() % 4];
    const auto& b = points[random() % 4];
    kinds.push_back({a[0], a[1], b[0], b[1]});
  }
  TestDrawing drawing;
  const int count = std::uniform_int_distribution<int>(20, 70)(random);
  for (int n = 0; n < count; ++n) {
    Segment s = kinds[random() % kinds.size()];
    double* coordinates[] = {&s.X1, &s.Y1, &s.X2, &s.Y2};
    if (random() % 3 == 0) *coordinates[random() % 4] += kOffsets[random() % kOffsets.size()];
    if (random() % 2 == 0) std::swap(s.X1, s.X2), std::swap(s.Y1, s.Y2);
    if (random() % 10 == 0) s.ZFlags = 1;
    drawing.lines.push_back(s);
  }
  return drawing;
}

struct DrawingFamily {
  const char* name;
  TestDrawing (*make)(std::mt19937_64&);
  int count;
};

PRINT_CASE_BY_NAME(DrawingFamily)

class DrawingFamilyTest : public ::testing::TestWithParam<DrawingFamily> {};

// Whatever the order of the lines and however crowded their points, the same answer.
TEST_P(DrawingFamilyTest, SameAnswerAsThePlainSearch) {
  SetEscapeProbe(nullptr);
  std::mt19937_64 random(9001);
  std::int64_t trianglesSeen = 0;
  for (int d = 0; d < GetParam().count; ++d) {
    const TestDrawing drawing = GetParam().make(random);
    const Outcome plain = RunSearch(FindTrianglesPlain, drawing);
    const Outcome indexed = RunSearch(FindTrianglesIndexed, drawing);
    ASSERT_TRUE(SameOutcome(plain, indexed)) << "drawing " << d;
    ASSERT_TRUE(AnswerHolds(drawing, indexed.triangles)) << "drawing " << d;
    trianglesSeen += plain.triangles.Count();
  }
  EXPECT_GT(trianglesSeen, GetParam().count);  // the drawings are not all trivially empty
}

INSTANTIATE_TEST_SUITE_P(Families, DrawingFamilyTest,
                         ::testing::Values(DrawingFamily{"ShuffledMesh", ShuffledMesh, 60},
                                           DrawingFamily{"DoubledMesh", DoubledMesh, 40},
                                           DrawingFamily{"FullyJoined", FullyJoined, 60},
                                           DrawingFamily{"CrowdedCopies", CrowdedCopies, 1500}),
                         ByName());

// Escape after some polls: both searches stop with false, and what each stored is the start of
// the full answer (they poll at different places, so they may stop after different triangles).
TEST_F(DifferentialSearchTest, EscapeLeavesAPrefixOfTheAnswer) {
  DrawingGenerator generator(77);
  for (int d = 0; d < 500; ++d) {
    const TestDrawing drawing = generator.Next();
    const Outcome full = RunSearch(FindTrianglesPlain, drawing);
    for (auto search : {FindTrianglesPlain, FindTrianglesIndexed}) {
      int polls = 0;
      SetEscapeProbe([&polls] { return ++polls < 0; });
      RunSearch(search, drawing);
      const int pollLimit = d % polls;  // fewer polls than the whole search makes
      polls = 0;
      SetEscapeProbe([&polls, pollLimit] { return ++polls > pollLimit; });
      const Outcome stopped = RunSearch(search, drawing);
      SetEscapeProbe(nullptr);
      ASSERT_FALSE(stopped.completed) << "drawing " << d;
      ASSERT_LE(stopped.triangles.Count(), full.triangles.Count()) << "drawing " << d;
      ASSERT_TRUE(SamePrefix(full.triangles, stopped.triangles, stopped.triangles.Count()))
          << "drawing " << d;
    }
  }
}

struct EdgeCase {
  const char* name;
  TestDrawing drawing;
};

TestDrawing Lines(std::vector<Segment> lines) {
  TestDrawing drawing;
  drawing.lines = std::move(lines);
  return drawing;
}

TestDrawing WithScales(TestDrawing drawing, double scale1, bool bzSeen = false) {
  drawing.groupScale[1] = scale1;
  drawing.bzSeen = bzSeen;
  return drawing;
}

// n lines between the hub (0, 0) and points on a circle, alternately inward and outward,
// closed by a rim between neighbouring spokes.
TestDrawing Wheel(int spokes) {
  TestDrawing drawing;
  for (int s = 0; s < spokes; ++s) {
    const double angle = 6.283185307179586 * s / spokes;
    const double next = 6.283185307179586 * (s + 1) / spokes;
    const Segment spoke{0, 0, std::cos(angle), std::sin(angle)};
    drawing.lines.push_back(s % 2 ? spoke : Segment{spoke.X2, spoke.Y2, 0, 0});
    drawing.lines.push_back(Segment{std::cos(angle), std::sin(angle), std::cos(next), std::sin(next)});
  }
  return drawing;
}

TestDrawing Copies(int copies) {
  TestDrawing drawing = Lines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}});
  for (int c = 0; c < copies; ++c) {
    drawing.lines.push_back(c % 2 ? Segment{0, 0, 4, 0} : Segment{4, 0, 0, 0});
  }
  return drawing;
}

// A line, then one that differs from it only by 2e-8 at its end point, which alone meets the
// second side of a triangle; the start point's cell is crowded by copies of an unrelated line.
TestDrawing NearCopyInACrowdedCell() {
  TestDrawing drawing = Lines({{0, 0, 4, 0}, {0, 0, 4, 2e-8}, {4, 2.5e-8, 0, 3}, {0, 3, 0, 0}});
  for (int c = 0; c < 20; ++c) drawing.lines.push_back(Segment{0, 0, -5, -5});
  return drawing;
}

PRINT_CASE_BY_NAME(EdgeCase)

class EdgeCaseTest : public DifferentialSearchTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCaseTest, SameAnswerAsThePlainSearch) {
  const TestDrawing& drawing = GetParam().drawing;
  const Outcome plain = RunSearch(FindTrianglesPlain, drawing);
  EXPECT_TRUE(SameOutcome(plain, RunSearch(FindTrianglesIndexed, drawing)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeCaseTest,
    ::testing::Values(
        EdgeCase{"Empty", Lines({})},
        EdgeCase{"OnlyUnusableLines", Lines({{0, 0, 4, 0, 1}, {4, 0, 0, 3, 4}, {0, 3, 0, 0, 5}})},
        // a meets b and b meets c within the tolerance, a and c are 2e-8 apart
        EdgeCase{"ToleranceChain", Lines({{0, 0, 4, 0},
                                          {4 + 1e-8, 0, 0, 3},
                                          {0, 3, 2e-8, 0},
                                          {4 + 2e-8, 0, 0, 3},
                                          {0, 3, 1e-8, 0},
                                          {4, 0, 2e-8, 3}})},
        EdgeCase{"AcrossACellBorder", Lines({{kBorder + kCell * 3 - 0.5e-8, 0, 4, 0},
                                             {4, 0, 0, kBorder + kCell * 7 + 0.5e-8},
                                             {0, kBorder + kCell * 7 - 0.5e-8, kBorder + kCell * 3 + 0.5e-8, 1e-8}})},
        EdgeCase{"CollinearAndZeroLength",
                 Lines({{0, 0, 4, 0}, {4, 0, 2, 0}, {2, 0, 0, 0}, {2, 0, 2, 0}, {0, 0, 0, 0}, {4, 0, 4, 0}})},
        EdgeCase{"ReversedAndRepeatedSides",
                 Lines({{0, 0, 4, 0}, {4, 0, 0, 0}, {4, 0, 0, 3}, {0, 3, 4, 0}, {0, 3, 0, 0}, {0, 0, 4, 0}})},
        EdgeCase{"HugeCoordinates", Lines({{1e300, 1e300, 3e300, 1e300},
                                           {3e300, 1e300, 1e300, 2e300},
                                           {1e300, 2e300, 1e300, 1e300},
                                           {0, 0, 1e-8, 0},
                                           {1e-8, 0, 0, 1e-8},
                                           {0, 1e-8, 0, 0}})},
        EdgeCase{"LargestDoubles", Lines({{-1.7e308, -1.7e308, 1.7e308, -1.7e308},
                                          {1.7e308, -1.7e308, 0, 1.7e308},
                                          {0, 1.7e308, -1.7e308, -1.7e308}})},
        EdgeCase{"ScaleMakesInfinity",
                 WithScales(Lines({{0, 0, 4, 0, 0, 1}, {4, 0, 0, 3, 0, 1}, {0, 3, 0, 0, 0, 1}, {0, 0, 4, 0}}),
                            1e-320)},
        EdgeCase{"NotANumberInput", Lines({{0, 0, 4, 0},
                                           {4, 0, kNaN, 3},
                                           {kNaN, 3, 0, 0},
                                           {4, 0, 0, 3},
                                           {0, 3, 0, 0},
                                           {kNaN, kNaN, kNaN, kNaN}})},
        EdgeCase{"InfiniteInput", Lines({{0, 0, kInf, 0},
                                         {kInf, 0, 0, 3},
                                         {0, 3, 0, 0},
                                         {0, 0, 4, 0},
                                         {4, 0, 0, 3},
                                         {-kInf, kInf, 0, 0}})},
        EdgeCase{"GroupsOfScaleOneAndHundred",
                 WithScales(Lines({{0, 0, 1, 0}, {100, 0, 0, 100, 0, 1}, {0, 1, 0, 0}}), 100.0)},
        EdgeCase{"GroupsWithBz",
                 WithScales(Lines({{0, 0, 1, 0}, {100, 0, 0, 100, 0, 1}, {0, 1, 0, 0}}), 100.0, true)},
        EdgeCase{"GroupsOutsideTheTable",
                 WithScales(Lines({{0, 0, 4, 0, 0, -1}, {4, 0, 0, 3, 0, 16}, {0, 3, 0, 0, 0, 1}}), 1.0)},
        EdgeCase{"ZeroScale", WithScales(Lines({{0, 0, 4, 0, 0, 1}, {4, 0, 0, 3, 0, 1}, {0, 3, 0, 0}}), 0.0)},
        EdgeCase{"Wheel", Wheel(40)}, EdgeCase{"ManyCopiesOfOneSide", Copies(60)},
        EdgeCase{"NearCopyInACrowdedCell", NearCopyInACrowdedCell()}),
    ByName());

// The search appends: triangles already in the list count as stored for the duplicate test.
TEST_F(DifferentialSearchTest, TrianglesAlreadyInTheListAreKept) {
  TriangleList before;
  before.Add(TriangleRec{{{4, 0, 0}, {0, 3, 0}, {0, 0, 0}}});
  before.Add(TriangleRec{{{kNaN, 0, 0}, {kInf, 1, 0}, {1e300, 0, 0}}});
  // Within the tolerance of the second triangle found, but in cells where no line ends.
  before.Add(TriangleRec{{{0, 3 + 1e-8, 0}, {4, -1e-8, 0}, {4, 3, 0}}});
  const TestDrawing drawing = Lines({{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0}, {4, 0, 4, 3}, {4, 3, 0, 3}});
  const Outcome plain = RunSearch(FindTrianglesPlain, drawing, before);
  EXPECT_EQ(plain.triangles.Count(), 3);
  EXPECT_TRUE(SameOutcome(plain, RunSearch(FindTrianglesIndexed, drawing, before)));
}

TEST_F(DifferentialSearchTest, EscapeHeldAtTheStartStopsBeforeAnyWork) {
  int polls = 0;
  SetEscapeProbe([&polls] { return ++polls >= 1; });
  const Outcome stopped = RunSearch(FindTrianglesIndexed, Copies(10));
  EXPECT_FALSE(stopped.completed);
  EXPECT_EQ(stopped.triangles.Count(), 0);
  EXPECT_EQ(polls, 1);
}

// The index never misses a line with an endpoint within the tolerance of a point, whatever the
// cell width: points near cell borders, at the tolerance, and among huge coordinates.
TEST(EndpointIndexTest, FindsEveryLineWithAnEndpointWithinTheTolerance) {
  std::mt19937_64 random(5);
  for (const double far : {0.0, 1e6, 1e300}) {
    TestDrawing drawing;
    const std::array<double, 7> offsets{0, 0.5e-8, 1e-8, -1e-8, 1.01e-8, -2e-8, 3e-8};
    std::uniform_int_distribution<std::size_t> pick(0, offsets.size() - 1);
    std::uniform_int_distribution<int> cell(-3, 3);
    for (int n = 0; n < 400; ++n) {
      const double x = kBorder + cell(random) * kCell + offsets[pick(random)];
      const double y = kBorder + cell(random) * kCell + offsets[pick(random)];
      drawing.lines.push_back(Segment{x, y, far, far});
    }
    const GrowableTable<LineRec> table = drawing.Table();
    const SearchInput input{table, drawing.groupScale, false};
    SpatialLines lines;
    ASSERT_TRUE(lines.Build(input, [] { return false; }));
    ASSERT_EQ(lines.Count(), table.Count());
    EndpointIndex index;
    ASSERT_TRUE(index.Build(lines, [] { return false; }));
    for (LineIndex q = 0; q < lines.Count(); ++q) {
      const ScaledLine& query = lines.Points(q);
      std::vector<LineIndex> found;
      index.AppendLinesNear(Endpoint{q, LineEnd::Start, query.X1, query.Y1}, found);
      for (LineIndex& line : found) line = lines.Original(line);  // now a table index
      for (TableIndex line = 0; line < table.Count(); ++line) {
        const LineRec& l = table[line];
        if (SamePoint(l.X1, l.Y1, query.X1, query.Y1)) {
          ASSERT_NE(std::find(found.begin(), found.end(), line), found.end())
              << "far " << far << " line " << line;
        }
      }
    }
  }
}

}  // namespace
