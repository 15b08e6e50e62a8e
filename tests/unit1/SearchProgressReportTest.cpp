/*
 * Checks that a triangle search started through the form reports its progress as non-decreasing
 * fractions in [0, 1), the last of which falls within the last line's share. SetUp installs a sink
 * that appends each fraction to reports_. TearDown removes the sink and the escape probe, so no
 * later test reports into a destroyed fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/EscKey.h"
#include "MyFunc/SearchProgress.h"
#include "Unit1/HeadlessView.h"
#include "TestSupport.h"
#include "Unit1/TForm1.h"

namespace {

class SearchProgressReportTest : public FreshDrawing {
 protected:
  void SetUp() override {
    FreshDrawing::SetUp();
    SetEscapeProbe(nullptr);
    SetSearchProgressSink([this](double fraction) { reports_.push_back(fraction); });
  }
  void TearDown() override {
    SetSearchProgressSink(nullptr);
    SetEscapeProbe(nullptr);
    FreshDrawing::TearDown();
  }

  // A strip of n unit squares, each cut by its diagonal: 3 n + 1 lines, 2 n triangles.
  static void DrawStrip(int n) {
    // Each column below n adds its left side, bottom, top and diagonal. The break after column n's
    // left side closes the strip without adding lines past its end.
    for (int column = 0; column <= n; ++column) {
      AddLine(column, 0, column, 1);
      if (column == n) break;
      AddLine(column, 0, column + 1, 0);
      AddLine(column, 1, column + 1, 1);
      AddLine(column, 0, column + 1, 1);
    }
  }

  static void AddLine(double x1, double y1, double x2, double y2) {
    LineRec& line = Drawing().LineTable.Append();
    line.X1 = x1, line.Y1 = y1, line.X2 = x2, line.Y2 = y2;
  }

  // Declared before form_ so it is built first, because members are initialised in declaration
  // order and form_'s initialiser uses it.
  HeadlessView view_;
  TForm1 form_{view_, "kelvaro"};
  std::vector<double> reports_;
};

// The view shows these as a percentage in the caption while the search runs.
TEST_F(SearchProgressReportTest, TheSearchReportsRisingFractionsUpToItsLastLine) {
  DrawStrip(50);
  const double lines = Drawing().LineTable.Count();
  ASSERT_TRUE(form_.FindTriangles());
  EXPECT_EQ(form_.FoundTriangles().Count(), 100);
  ASSERT_FALSE(reports_.empty());
  EXPECT_TRUE(std::is_sorted(reports_.begin(), reports_.end()));
  EXPECT_GE(reports_.front(), 0.0);
  EXPECT_LT(reports_.back(), 1.0);
  EXPECT_GE(reports_.back(), (lines - 1) / lines);
}

}  // namespace
