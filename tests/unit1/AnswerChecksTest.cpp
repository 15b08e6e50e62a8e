// The answer checks themselves: a correct answer passes, and each kind of broken answer is caught
// by the check that should catch it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "TestSupport.h"
#include "TriangleAnswerChecks.h"
#include "Unit1/TriangleSearch.h"

namespace {

// Two triangles sharing the side from (4, 0) to (0, 3), and a line that closes nothing.
const double kLines[][4] = {{0, 0, 4, 0}, {4, 0, 0, 3}, {0, 3, 0, 0},
                            {4, 0, 4, 3}, {4, 3, 0, 3}, {9, 9, 8, 8}};

// One way to spoil the search's correct answer, with what each check must then report.
struct BrokenAnswerCase {
  const char* name;
  std::function<void(std::vector<TriangleRec>&)> spoil;
  bool invariantHolds;
  bool complete;
};

PRINT_CASE_BY_NAME(BrokenAnswerCase)

class AnswerChecksTest : public FreshDrawingWithParam<BrokenAnswerCase> {
 protected:
  // Loads the six lines of kLines, in order, into the fresh drawing's line table before each case
  // runs.
  void SetUp() override {
    FreshDrawingWithParam::SetUp();
    for (const auto& l : kLines) {
      LineRec& line = Drawing().LineTable.Append();
      line.X1 = l[0], line.Y1 = l[1], line.X2 = l[2], line.Y2 = l[3];
    }
  }
  // The search and both checks read the same table and group scales, with the bz flag off.
  SearchInput Input() const { return SearchInput{Drawing().LineTable, Drawing().GroupScale, false}; }
};

TEST_P(AnswerChecksTest, CatchesTheFault) {
  TriangleList found;
  ASSERT_TRUE(FindTrianglesPlain(Input(), found));
  // kLines closes exactly two triangles, (0,0),(4,0),(0,3) and (4,0),(4,3),(0,3); the line from
  // (9,9) to (8,8) closes none.
  ASSERT_EQ(found.Count(), 2);
  std::vector<TriangleRec> triangles(found.begin(), found.end());
  GetParam().spoil(triangles);
  TriangleList answer;
  // The spoiled vector is copied into a new list so the checks judge only what the spoil left.
  for (const TriangleRec& t : triangles) answer.Add(t);
  EXPECT_EQ(static_cast<bool>(AnswerInvariantHolds(Input(), answer)), GetParam().invariantHolds);
  EXPECT_EQ(static_cast<bool>(AnswerIsComplete(Input(), answer)), GetParam().complete);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerChecksTest,
    ::testing::Values(
        BrokenAnswerCase{"Correct", [](std::vector<TriangleRec>&) {}, true, true},
        BrokenAnswerCase{"InAnotherOrderAndRotated",
                         [](std::vector<TriangleRec>& found) {
                           std::swap(found[0], found[1]);
                           // Rotating the vertices by one place keeps the same triangle in the
                           // same direction, so both checks must still pass.
                           found[0] = TriangleRec{{found[0].V[1], found[0].V[2], found[0].V[0]}};
                         },
                         true, true},
        BrokenAnswerCase{"OneMissing", [](std::vector<TriangleRec>& found) { found.pop_back(); }, true,
                         false},
        BrokenAnswerCase{"OneTwice", [](std::vector<TriangleRec>& found) { found.push_back(found[0]); },
                         false, true},
        BrokenAnswerCase{"RotationTwice",
                         [](std::vector<TriangleRec>& found) {
                           // Adds the first triangle again as a rotation, so the invariant must
                           // catch a duplicate even though no two records are identical, while
                           // completeness still holds.
                           found.push_back(TriangleRec{{found[0].V[2], found[0].V[0], found[0].V[1]}});
                         },
                         false, true},
        BrokenAnswerCase{"Clockwise", [](std::vector<TriangleRec>& found) { SwapVertices2And3(found[1]); },
                         false, false},
        BrokenAnswerCase{"NotClosedByInputLines",
                         [](std::vector<TriangleRec>& found) {
                           // (9,9) is an endpoint in the drawing, but no line joins it to (0,0) or
                           // (0,3), so this triangle is not closed by the input lines.
                           found.push_back(TriangleRec{{{0, 0, 0}, {9, 9, 0}, {0, 3, 0}}});
                         },
                         false, true},
        BrokenAnswerCase{"VertexMovedBeyondTheTolerance",
                         [](std::vector<TriangleRec>& found) { found[0].V[0].X += 2e-8; }, false, false},
        BrokenAnswerCase{"VertexMovedWithinTheTolerance",
                         [](std::vector<TriangleRec>& found) { found[0].V[0].X += 1e-9; }, true, true}),
    ByName());

}  // namespace
