// Curve numbers, the "msg" composite and the one-shot z-flags: state that one record leaves
// for the records after it.
#include <functional>

#include "ReaderFixture.h"

namespace {

struct SequenceCase {
  std::string name;
  std::vector<std::string> lines;
  std::function<void(const DrawingState&)> expect;
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.name;
}

using SequenceTest = ReaderCaseTest<SequenceCase>;

TEST_P(SequenceTest, LeavesState) {
  ParseLines(GetParam().lines);
  GetParam().expect(State());
}

std::vector<int> CurvesOf(const DrawingState& d) {
  std::vector<int> curves;
  for (const LineRec& line : d.LineTable) curves.push_back(line.Curve);
  return curves;
}

std::vector<int> ZFlagsOfLines(const DrawingState& d) {
  std::vector<int> flags;
  for (const LineRec& line : d.LineTable) flags.push_back(line.Attr.ZFlags);
  return flags;
}

INSTANTIATE_TEST_SUITE_P(
    Curves, SequenceTest,
    ::testing::Values(
        SequenceCase{"HashEndsCurve",
                     {"pl", "1 2 3 4", "1 2 3 4", "#", "1 2 3 4", "pl", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 1, 0, 2}));
                       EXPECT_EQ(d.CurveCount, 2);
                     }},
        SequenceCase{"SecondPlWithoutHash",
                     {"pl", "1 2 3 4", "pl", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 2}));
                     }},
        SequenceCase{"OtherEntityEndsCurve",
                     {"pl", "1 2 3 4", "ci 0 0 1", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 0}));
                     }},
        SequenceCase{"AttributeRecordEndsCurve",
                     {"pl", "lg1", "1 2 3 4", "pl", "lc3", "1 2 3 4", "pl", "pn2", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{0, 0, 0}));
                     }},
        SequenceCase{"HeaderFlagAndPointRecordsKeepCurve",
                     {"pl", "hk 1", "z1", "hp3 1 2", "hhp2", "bz", "unknown", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{1})); }},
        SequenceCase{"MsgEndsCurve",
                     {"pl", "msg", "#", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{0})); }}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Composite, SequenceTest,
    ::testing::Values(SequenceCase{"LinesAfterMsgAreHeld",
                                   {"msg", "1 2 3 4", "5 6 7 8"},
                                   [](const DrawingState& d) {
                                     EXPECT_EQ(d.LineTable.Count(), 0);
                                     EXPECT_EQ(d.EntityOrder.Count(), 0);
                                     EXPECT_EQ(d.MsgLine.X1, 5.0);
                                     EXPECT_EQ(d.MsgLine.Y2, 8.0);
                                     EXPECT_TRUE(d.MsgPending);
                                   }},
                      SequenceCase{"HashEndsMsg",
                                   {"msg", "#", "1 2 3 4"},
                                   [](const DrawingState& d) { EXPECT_EQ(d.LineTable.Count(), 1); }},
                      SequenceCase{
                          "PlEndsMsg",
                          {"msg", "pl", "1 2 3 4"},
                          [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{1})); }},
                      SequenceCase{"AttributeRecordsKeepMsg",
                                   {"msg", "lc5", "z2", "1 2 3 4", "cs 0 0 0 0 \"label"},
                                   [](const DrawingState& d) {
                                     ASSERT_EQ(d.MsgTextTable.Count(), 1);
                                     const MsgTextRec& composite = d.MsgTextTable[0];
                                     EXPECT_EQ(composite.Line.Attr.Color, 5);
                                     EXPECT_EQ(composite.Line.Attr.ZFlags, 2);
                                     EXPECT_EQ(composite.Attr.ZFlags, 0);
                                     EXPECT_EQ(composite.Attr.Color, 5);
                                     EXPECT_EQ(composite.TextPart.Text.View(), "label");
                                   }},
                      SequenceCase{"CsMakesComposite",
                                   {"pl", "msg", "1 2 3 4", "cs 9 8 7 6 \"hello world"},
                                   [](const DrawingState& d) {
                                     EXPECT_EQ(d.LineTable.Count(), 0);
                                     EXPECT_EQ(d.TextTable.Count(), 0);
                                     ASSERT_EQ(d.MsgTextTable.Count(), 1);
                                     const MsgTextRec& composite = d.MsgTextTable[0];
                                     EXPECT_EQ(composite.Line.X1, 1.0);
                                     EXPECT_EQ(composite.Line.Y2, 4.0);
                                     EXPECT_EQ(composite.Line.Curve, 0);
                                     EXPECT_EQ(composite.TextPart.TextKind, 2);
                                     EXPECT_EQ(composite.TextPart.Values[0], 9.0);
                                     EXPECT_EQ(composite.TextPart.Text.View(), "hello world");
                                     EXPECT_EQ(EntityOrderOf(d), (std::vector<EntityRef>{{kMsgTextKind, 0}}));
                                     EXPECT_FALSE(d.MsgPending);
                                   }},
                      SequenceCase{"OtherTextEndsMsgAndDropsHeldLine",
                                   {"msg", "1 2 3 4", "ch 0 0 0 0 \"t", "cs 0 0 0 0 \"u"},
                                   [](const DrawingState& d) {
                                     EXPECT_EQ(d.MsgTextTable.Count(), 0);
                                     EXPECT_EQ(d.TextTable.Count(), 2);
                                     EXPECT_EQ(d.LineTable.Count(), 0);
                                     EXPECT_EQ(d.MsgLine.X1, 1.0);
                                   }},
                      SequenceCase{"CsWithoutHeldLineTakesDefaultLine",
                                   {"msg", "cs 0 0 0 0 \"t"},
                                   [](const DrawingState& d) {
                                     ASSERT_EQ(d.MsgTextTable.Count(), 1);
                                     const LineRec& line = d.MsgTextTable[0].Line;
                                     EXPECT_EQ(line.X2, 1.0);
                                     EXPECT_EQ(line.Attr.Color, 1);
                                     EXPECT_EQ(line.Attr.LineType, 1);
                                   }},
                      SequenceCase{"SecondMsgReusesEarlierLine",
                                   {"msg", "5 6 7 8", "cs 0 0 0 0 \"a", "msg", "cs 0 0 0 0 \"b"},
                                   [](const DrawingState& d) {
                                     ASSERT_EQ(d.MsgTextTable.Count(), 2);
                                     EXPECT_EQ(d.MsgTextTable[1].Line.X1, 5.0);
                                   }}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    ZFlags, SequenceTest,
    ::testing::Values(
        SequenceCase{"UsedByNextLineOnly",
                     {"z1", "1 2 3 4", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{1, 0}));
                     }},
        SequenceCase{"RepeatedFlagOnce",
                     {"z1", "z1", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{1})); }},
        SequenceCase{"FlagsCombine",
                     {"z1", "z3", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{5})); }},
        SequenceCase{"IgnoredRecordKeepsFlags",
                     {"z1", "nothing here at all yet", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{1})); }},
        SequenceCase{"EveryEntityClearsFlags",
                     {"z2", "ci 0 0 1", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(d.CircleTable[0].Attr.ZFlags, 2);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }},
        SequenceCase{"HeldLineClearsFlags",
                     {"z4", "msg", "1 2 3 4", "#", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(d.MsgLine.Attr.ZFlags, 8);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }},
        SequenceCase{"SolidClearsFlags",
                     {"z5", "sl 0 0 1 1", "1 2 3 4"},
                     [](const DrawingState& d) {
                       EXPECT_EQ(d.Solid2Table[0].Attr.ZFlags, 16);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }}),
    CaseName());

}  // namespace
