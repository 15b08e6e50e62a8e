// Curve numbers, the "msg" composite and the one-shot z-flags: state that one record leaves
// for the records after it.
#include <functional>

#include "ReaderFixture.h"

namespace {

// One parameterised case: a name that identifies it, the records fed to the reader in order, and a
// check run on the drawing state left after the last record.
struct SequenceCase {
  std::string name;
  std::vector<std::string> lines;
  std::function<void(const DrawingState&)> expect;
};

PRINT_CASE_BY_NAME(SequenceCase)

using SequenceTest = ReaderCaseTest<SequenceCase>;

// All of a case's lines go through one parse, so whatever a record leaves behind is still in force
// for the records after it; the check then sees only the final state.
TEST_P(SequenceTest, LeavesState) {
  ParseLines(GetParam().lines);
  GetParam().expect(State());
}

// Gives the curve number of each stored line, in table order. In the cases below, 0 marks a line
// that lies outside any open "pl" curve.
std::vector<int> CurvesOf(const DrawingState& d) {
  std::vector<int> curves;
  for (const LineRec& line : d.LineTable) curves.push_back(line.Curve);
  return curves;
}

// The opening record, then each record followed by a line record whose x1 counts the records
// (1, 2, 3 ...), so a failing position names its record. EachBetween repeats the opening
// record before each one; EachAfter gives it once.
std::vector<std::string> EachBetween(const std::string& opening, const std::vector<std::string>& records) {
  std::vector<std::string> lines;
  int position = 0;
  for (const std::string& record : records) {
    // For example, EachBetween("pl", {"lg1", "ly1"}) gives "pl", "lg1", "1 0 0 0", "pl", "ly1", "2
    // 0 0 0". Each record is therefore tested against a freshly opened curve, and one failing
    // record does not hide the others.
    lines.insert(lines.end(), {opening, record, std::to_string(++position) + " 0 0 0"});
  }
  return lines;
}

// For example, EachAfter("pl", {"a", "b"}) gives "pl", "a", "1 0 0 0", "b", "2 0 0 0". The later
// lines keep the opening's effect only if every record before them left it in force.
std::vector<std::string> EachAfter(const std::string& opening, const std::vector<std::string>& records) {
  std::vector<std::string> lines{opening};
  int position = 0;
  for (const std::string& record : records)
    lines.insert(lines.end(), {record, std::to_string(++position) + " 0 0 0"});
  return lines;
}

// Gives the x1 of each stored line. With EachBetween or EachAfter, x1 is the record's position, so
// a gap in the sequence names the record whose line was held back or lost.
std::vector<double> StartXOfLines(const DrawingState& d) {
  std::vector<double> xs;
  for (const LineRec& line : d.LineTable) xs.push_back(line.X1);
  return xs;
}

// Gives the z-flag word stamped into each stored line's attributes, in table order.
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
                       // Trace: the first "pl" opens curve 1 and both lines take it. "#" closes
                       // the curve, so the next line gets 0. The second "pl" opens curve 2.
                       // CurveCount ends at 2, one for each "pl".
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 1, 0, 2}));
                       EXPECT_EQ(d.CurveCount, 2);
                     }},
        SequenceCase{"SecondPlWithoutHash",
                     {"pl", "1 2 3 4", "pl", "1 2 3 4"},
                     [](const DrawingState& d) {
                       // A "pl" while a curve is still open starts a new number; it does not
                       // continue curve 1.
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 2}));
                     }},
        SequenceCase{"OtherEntityEndsCurve",
                     {"pl", "1 2 3 4", "ci 0 0 1", "1 2 3 4"},
                     [](const DrawingState& d) {
                       // A circle between two lines closes the curve, so the line after it gets
                       // curve 0.
                       EXPECT_EQ(CurvesOf(d), (std::vector<int>{1, 0}));
                     }},
        SequenceCase{"AttributeRecordEndsCurve",
                     EachBetween("pl", {"lg1", "ly1", "lc3", "lt2", "lw3", "cn$Font", "cn2", "cc3", "pn2"}),
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), std::vector<int>(9, 0)); }},
        SequenceCase{"HeaderRecordsKeepCurve",
                     EachAfter("pl", {"file=C:\\work\\plan.kvr", "lgnBase", "lynWalls",
                                      "hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2", "hzs 420 297",
                                      "hcw 1 2 3 4 5 6 7 8 9 10", "hch 1 2 3 4 5 6 7 8 9 10",
                                      "hcd 1 2 3 4 5 6 7 8 9 10", "hcc 1 2 3 4 5 6 7 8 9 10", "hn 1 2 3 4"}),
                     [](const DrawingState& d) {
                       // All ten header records came after the single "pl", and each line still
                       // carries curve 1, so none of these records closes a curve.
                       EXPECT_EQ(CurvesOf(d), std::vector<int>(10, 1));
                       // Each record was taken by its own rule.
                       EXPECT_EQ(d.HeaderFileName, "C:\\work\\plan.kvr");
                       EXPECT_EQ(d.LayerGroupNames[0], "Base");
                       EXPECT_EQ(d.LayerNames[0], "Walls");
                       // "hs" fills sixteen group scales, and index 15 is the last of them. The
                       // final checks read the tenth entry of each ten-value text-type list and
                       // the fourth "hn" value.
                       EXPECT_EQ(d.GroupScale[15], 2.0);
                       EXPECT_EQ(d.PaperSize[0], 420.0);
                       const TextTypeRec& last = d.TextTypes[9];
                       EXPECT_EQ(last.Width, 10.0);
                       EXPECT_EQ(last.Height, 10.0);
                       EXPECT_EQ(last.Spacing, 10.0);
                       EXPECT_EQ(last.Color, 10);
                       EXPECT_EQ(d.HnValues[3], 4.0);
                     }},
        SequenceCase{"HeaderFlagAndPointRecordsKeepCurve",
                     {"pl", "hk 1", "z1", "hp3 1 2", "hhp2", "bz", "unknown", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{1})); }},
        SequenceCase{"MsgEndsCurve",
                     {"pl", "msg", "#", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{0})); }}),
    ByName());

// "msg" holds back the next plain line instead of storing it. A following "cs" text joins the held
// line into one composite record; other records end the hold.
INSTANTIATE_TEST_SUITE_P(
    Composite, SequenceTest,
    ::testing::Values(
        SequenceCase{"LinesAfterMsgAreHeld",
                     {"msg", "1 2 3 4", "5 6 7 8"},
                     [](const DrawingState& d) {
                       // Neither held line reaches the line table or the entity order. Each later
                       // line replaces the held one, so MsgLine ends with the second line's
                       // values: x1 5 and y2 8.
                       EXPECT_EQ(d.LineTable.Count(), 0);
                       EXPECT_EQ(d.EntityOrder.Count(), 0);
                       EXPECT_EQ(d.MsgLine.X1, 5.0);
                       EXPECT_EQ(d.MsgLine.Y2, 8.0);
                       EXPECT_TRUE(d.MsgPending);
                     }},
        SequenceCase{"HashEndsMsg",
                     {"msg", "#", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(d.LineTable.Count(), 1); }},
        SequenceCase{"PlEndsMsg",
                     {"msg", "pl", "1 2 3 4"},
                     [](const DrawingState& d) { EXPECT_EQ(CurvesOf(d), (std::vector<int>{1})); }},
        SequenceCase{"AttributeRecordsKeepMsg",
                     {"msg", "lc5", "z2", "1 2 3 4", "cs 0 0 0 0 \"label"},
                     [](const DrawingState& d) {
                       // "lc5" and "z2" come between "msg" and the held line, yet the "cs" still
                       // makes a composite, so attribute records do not end the hold. The ASSERT
                       // stops the test before it indexes an empty table.
                       ASSERT_EQ(d.MsgTextTable.Count(), 1);
                       const MsgTextRec& composite = d.MsgTextTable[0];
                       // The held line took colour 5 and the z-flag 2 when it was read. That used
                       // up the z-flags, so the composite's own header, stamped at "cs", gets 0
                       // but keeps colour 5.
                       EXPECT_EQ(composite.Line.Attr.Color, 5);
                       EXPECT_EQ(composite.Line.Attr.ZFlags, 2);
                       EXPECT_EQ(composite.Attr.ZFlags, 0);
                       EXPECT_EQ(composite.Attr.Color, 5);
                       EXPECT_EQ(composite.TextPart.Text.View(), "label");
                     }},
        SequenceCase{"CsMakesComposite",
                     {"pl", "msg", "1 2 3 4", "cs 9 8 7 6 \"hello world"},
                     [](const DrawingState& d) {
                       // The line and the text live only inside the composite, so neither plain
                       // table grows. The line's curve is 0 even though "pl" came first, because
                       // "msg" ended the curve. The entity order holds a single composite entry,
                       // and the hold is cleared.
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
        // Each line after one of these goes to the table: the entity ended the "msg".
        SequenceCase{
            "EveryOtherEntityEndsMsg",
            EachBetween("msg", {"ci 0 0 1", "ci 1 2 3 4 5 6 7", "pt 1 2", "pt 1 2 3 4 5", "BL 1 2 name",
                                "sl 0 0 1 1", "sl 0 0 4 0 4 3", "sl 0 0 4 0 4 3 0 3", "sc 1 2 3 4 5 6 7 8",
                                "se 1 2 3 4 5 6 7 8", "so 1 2 3 4 5 6 7 8", "sg 1 2 3 4 5 6 7 8"}),
            [](const DrawingState& d) {
              // Twelve entity records are each followed by a line, and all twelve lines are stored
              // with x1 1 to 12, so each of these entities ended the hold.
              EXPECT_EQ(StartXOfLines(d), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
              EXPECT_FALSE(d.MsgPending);
            }},
        // The text part is a text like any other: its colour comes from the text
        // type (1-10) or from the last "cn" of type 0; the composite's own header
        // and the held line keep the line colour.
        SequenceCase{"CompositeTextPartTakesTextColour",
                     {"hcc 1 2 8 4 5 6 7 8 9 10", "hcw 1 2 3.5 4 5 6 7 8 9 10", "lc5", "cn3", "msg",
                      "1 2 3 4", "cs 0 0 0 0 \"a", "cn0 4 5 0.5 6", "msg", "cs 0 0 0 0 \"b"},
                     [](const DrawingState& d) {
                       // Trace: "cn3" selects text type 3. Its colour is the third "hcc" value, 8,
                       // and its width the third "hcw" value, 3.5. "cn0 4 5 0.5 6" then sets type
                       // 0 with width 4, spacing 0.5 and colour 6 for the second text. Both
                       // headers keep "lc5".
                       ASSERT_EQ(d.MsgTextTable.Count(), 2);
                       const MsgTextRec& typed = d.MsgTextTable[0];
                       EXPECT_EQ(typed.Attr.Color, 5);
                       EXPECT_EQ(typed.Line.Attr.Color, 5);
                       EXPECT_EQ(typed.TextPart.Attr.Color, 8);
                       EXPECT_EQ(typed.TextPart.TextType, 3);
                       EXPECT_EQ(typed.TextPart.Width, 3.5);
                       const MsgTextRec& own = d.MsgTextTable[1];
                       EXPECT_EQ(own.Attr.Color, 5);
                       EXPECT_EQ(own.TextPart.Attr.Color, 6);
                       EXPECT_EQ(own.TextPart.TextType, 0);
                       EXPECT_EQ(own.TextPart.Width, 4.0);
                       EXPECT_EQ(own.TextPart.Spacing, 0.5);
                     }},
        SequenceCase{"OtherTextEndsMsgAndDropsHeldLine",
                     {"msg", "1 2 3 4", "ch 0 0 0 0 \"t", "cs 0 0 0 0 \"u"},
                     [](const DrawingState& d) {
                       // "ch" ends the hold, so both texts go to the plain text table and the "cs"
                       // makes no composite. The held line is never stored, but MsgLine still
                       // keeps its values.
                       EXPECT_EQ(d.MsgTextTable.Count(), 0);
                       EXPECT_EQ(d.TextTable.Count(), 2);
                       EXPECT_EQ(d.LineTable.Count(), 0);
                       EXPECT_EQ(d.MsgLine.X1, 1.0);
                     }},
        SequenceCase{"CsWithoutHeldLineTakesDefaultLine",
                     {"msg", "cs 0 0 0 0 \"t"},
                     [](const DrawingState& d) {
                       // With no line held since "msg", the composite gets a default line: x2 1,
                       // colour 1 and line type 1.
                       ASSERT_EQ(d.MsgTextTable.Count(), 1);
                       const LineRec& line = d.MsgTextTable[0].Line;
                       EXPECT_EQ(line.X2, 1.0);
                       EXPECT_EQ(line.Attr.Color, 1);
                       EXPECT_EQ(line.Attr.LineType, 1);
                     }},
        SequenceCase{"SecondMsgReusesEarlierLine",
                     {"msg", "5 6 7 8", "cs 0 0 0 0 \"a", "msg", "cs 0 0 0 0 \"b"},
                     [](const DrawingState& d) {
                       // After the first composite, MsgLine still holds "5 6 7 8", and the second
                       // "msg" with no new line reuses it.
                       ASSERT_EQ(d.MsgTextTable.Count(), 2);
                       EXPECT_EQ(d.MsgTextTable[1].Line.X1, 5.0);
                     }}),
    ByName());

// In these cases "zN" sets the value 1 << (N-1): z1 is 1, z3 is 4, z4 is 8 and z5 is 16. The
// values are ORed together, and the next entity takes them and clears them.
INSTANTIATE_TEST_SUITE_P(
    ZFlags, SequenceTest,
    ::testing::Values(
        SequenceCase{"UsedByNextLineOnly",
                     {"z1", "1 2 3 4", "1 2 3 4"},
                     [](const DrawingState& d) {
                       // Only the first line carries the flag; the second sees it cleared.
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
                       // The circle takes flag 2 and clears it, so the line after it has none.
                       EXPECT_EQ(d.CircleTable[0].Attr.ZFlags, 2);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }},
        SequenceCase{"HeldLineClearsFlags",
                     {"z4", "msg", "1 2 3 4", "#", "1 2 3 4"},
                     [](const DrawingState& d) {
                       // "z4" is stamped as 8 on the held line. Holding that line cleared the
                       // flags even though it was never stored, so the line after "#" gets 0.
                       EXPECT_EQ(d.MsgLine.Attr.ZFlags, 8);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }},
        SequenceCase{"SolidClearsFlags",
                     {"z5", "sl 0 0 1 1", "1 2 3 4"},
                     [](const DrawingState& d) {
                       // "z5" gives 16 on the solid, and the solid clears the flags for the line
                       // after it.
                       EXPECT_EQ(d.Solid2Table[0].Attr.ZFlags, 16);
                       EXPECT_EQ(ZFlagsOfLines(d), (std::vector<int>{0}));
                     }}),
    ByName());

}  // namespace
