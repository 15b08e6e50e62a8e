// Whole runs of the native program on golden inputs: the answer and the settings file must
// match the expected bytes, every answer triangle must be closed by input lines, once and
// counter-clockwise, and the search the program runs must give, on the same input, a complete
// answer that holds the invariant checked against the input alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "TempFolder.h"
#include "TestSupport.h"
#include "TriangleAnswerChecks.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/SearchLines.h"

namespace {

const std::filesystem::path kTestData = KELVARO_TEST_DATA_DIR;

struct Point {
  double X, Y;
};
struct Side {
  Point A, B;
};

// Runs the headless program in a fresh folder with the input (and settings, when given) beside it.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& name) {
    std::filesystem::copy_file(KELVARO_HEADLESS_EXE, folder_ / "kelvaro");
    std::filesystem::copy_file(kTestData / "inputs" / (name + ".txt"), folder_ / "JWC_TEMP.TXT");
    const auto settings = kTestData / "inputs" / (name + ".dat");
    if (std::filesystem::exists(settings)) std::filesystem::copy_file(settings, folder_ / "kelvaro.dat");
    const std::string command = "cd '" + folder_.Path().string() + "' && ./kelvaro";
    exitCode_ = std::system(command.c_str());
  }
  int ExitCode() const { return exitCode_; }
  std::string Answer() const { return ReadBytes(folder_ / "JWC_TEMP.TXT"); }
  std::string Settings() const { return ReadBytes(folder_ / "kelvaro.dat"); }
  std::filesystem::path AnswerPath() const { return folder_ / "JWC_TEMP.TXT"; }

 private:
  TempFolder folder_;
  int exitCode_ = -1;
};

bool Near(double a, double b, double scale) { return std::fabs(a - b) <= 1e-12 * std::fmax(1.0, std::fabs(a)) + 1e-8 * scale; }
bool Near(const Point& p, const Point& q, double scale) { return Near(p.X, q.X, scale) && Near(p.Y, q.Y, scale); }

// The usable input lines in the answer's unit: scaled into the common unit as the search
// does, then by the output factor of the first layer group.
std::vector<Side> UsableSidesOf(const std::filesystem::path& input, double& factor) {
  ResetDrawing();
  ReadExchangeFile(input);
  const DrawingState& d = Drawing();
  factor = d.BzSeen ? 1.0 : GroupScaleOf(d.GroupScale, d.FirstGroup);
  std::vector<Side> sides;
  for (const LineRec& line : d.LineTable) {
    if (!IsUsableLine(line)) continue;
    const ScaledLine s = ScaleLine(line, d.GroupScale, d.BzSeen);
    sides.push_back(Side{{s.X1 * factor, s.Y1 * factor}, {s.X2 * factor, s.Y2 * factor}});
  }
  return sides;
}

std::vector<std::array<Point, 3>> SolidsOf(const std::filesystem::path& answer) {
  ResetDrawing();
  ReadExchangeFile(answer);
  std::vector<std::array<Point, 3>> solids;
  for (const Solid3Rec& s : Drawing().Solid3Table) solids.push_back({Point{s.X1, s.Y1}, {s.X2, s.Y2}, {s.X3, s.Y3}});
  EXPECT_EQ(Drawing().Solid2Table.Count(), 0) << "a degenerate solid was written";
  return solids;
}

bool HasSide(const std::vector<Side>& sides, const Point& p, const Point& q, double factor) {
  for (const Side& s : sides) {
    if ((Near(s.A, p, factor) && Near(s.B, q, factor)) || (Near(s.A, q, factor) && Near(s.B, p, factor))) return true;
  }
  return false;
}

bool SameTriangle(const std::array<Point, 3>& t, const std::array<Point, 3>& u, double factor) {
  for (int r = 0; r < 3; ++r) {
    if (Near(t[0], u[r], factor) && Near(t[1], u[(r + 1) % 3], factor) && Near(t[2], u[(r + 2) % 3], factor)) return true;
  }
  return false;
}

// Each answer triangle is closed by three usable input lines, appears once and is
// counter-clockwise (or of zero area).
void ExpectTriangleInvariants(const std::filesystem::path& input, const std::filesystem::path& answer) {
  double factor = 1.0;
  const std::vector<Side> sides = UsableSidesOf(input, factor);
  const auto solids = SolidsOf(answer);
  for (std::size_t n = 0; n < solids.size(); ++n) {
    const auto& t = solids[n];
    EXPECT_TRUE(HasSide(sides, t[0], t[1], factor) && HasSide(sides, t[1], t[2], factor) &&
                HasSide(sides, t[2], t[0], factor))
        << "triangle " << n << " is not closed by input lines";
    const double cross = (t[1].X - t[0].X) * (t[2].Y - t[0].Y) - (t[1].Y - t[0].Y) * (t[2].X - t[0].X);
    EXPECT_GE(cross, -1e-9) << "triangle " << n << " is clockwise";
    for (std::size_t m = 0; m < n; ++m) EXPECT_FALSE(SameTriangle(solids[m], t, factor)) << "triangle " << n << " twice";
  }
}

// The search the program runs, on the input read in this process: its triangles hold the
// invariant, none is missing, and the answer file has one solid for each.
void ExpectCompleteSearchAnswer(const std::filesystem::path& input, const std::string& answer) {
  ResetDrawing();
  ReadExchangeFile(input);
  const DrawingState& d = Drawing();
  const SearchInput search{d.LineTable, d.GroupScale, d.BzSeen};
  TriangleList found;
  ASSERT_TRUE(FindTrianglesIndexed(search, found));
  EXPECT_TRUE(AnswerInvariantHolds(search, found));
  EXPECT_TRUE(AnswerIsComplete(search, found));
  std::int32_t solids = 0;
  for (std::size_t at = answer.find("sl "); at != std::string::npos; at = answer.find("\nsl ", at + 1)) ++solids;
  EXPECT_EQ(solids, found.Count());
  FreeDrawing();
}

class GoldenRunTest : public ::testing::TestWithParam<const char*> {};

TEST_P(GoldenRunTest, AnswerAndSettingsMatchByteForByte) {
  const std::string name = GetParam();
  ProgramRun run(name);
  ASSERT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(run.Answer(), ReadBytes(kTestData / "expected" / (name + ".txt")));
  const auto expectedSettings = kTestData / "expected" / (name + ".dat");
  if (std::filesystem::exists(expectedSettings)) {
    EXPECT_EQ(run.Settings(), ReadBytes(expectedSettings));
  }
  ExpectTriangleInvariants(kTestData / "inputs" / (name + ".txt"), run.AnswerPath());
  ExpectCompleteSearchAnswer(kTestData / "inputs" / (name + ".txt"), run.Answer());
}

INSTANTIATE_TEST_SUITE_P(Inputs, GoldenRunTest,
                         ::testing::Values("example", "two_triangles_curve", "no_lines", "no_triangle", "bz_scaled",
                                           "scaled_groups", "arbitrary_colour", "colour_already_current",
                                           "fractions", "flags_and_curves"),
                         [](const ::testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

TEST(ProgramRunTest, MissingExchangeFileAnswersAndWritesDefaults) {
  TempFolder folder;
  std::filesystem::copy_file(KELVARO_HEADLESS_EXE, folder / "kelvaro");
  const std::string command = "cd '" + folder.Path().string() + "' && ./kelvaro";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), kSelectTrianglesAnswer);
  EXPECT_EQ(ReadBytes(folder / "kelvaro.dat"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

}  // namespace
