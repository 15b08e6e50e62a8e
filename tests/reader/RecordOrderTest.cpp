// Which record takes a line: the keyword tests in their fixed order, where a longer keyword
// must win over the shorter one it begins with and any four-field line left over is a line.
#include <array>
#include <functional>

#include "ReaderFixture.h"

namespace {

// One case per row of the table: the lines fed in order to a fresh drawing, and the checks run on
// the resulting state.
struct OrderCase {
  std::string name;
  std::vector<std::string> lines;
  std::function<void(const DrawingState&)> expect;
};

PRINT_CASE_BY_NAME(OrderCase)

using OrderTest = ReaderCaseTest<OrderCase>;

// Feeds the case's lines to a fresh drawing, then lets the case's own lambda inspect what they
// produced.
TEST_P(OrderTest, RecordTakesLine) {
  ParseLines(GetParam().lines);
  GetParam().expect(State());
}

// Asserts exactly one LineRec and checks its four coordinates, so the case fails when a keyword
// line falls to the line rule too often or not at all.
void ExpectOneLine(const DrawingState& d, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(d.LineTable.Count(), 1);
  const LineRec& line = d.LineTable[0];
  EXPECT_EQ(line.X1, x1);
  EXPECT_EQ(line.Y1, y1);
  EXPECT_EQ(line.X2, x2);
  EXPECT_EQ(line.Y2, y2);
}

// No record of any kind was stored, so no rule, not even the four-field line rule, took the lines.
void ExpectNoEntity(const DrawingState& d) {
  EXPECT_EQ(d.EntityOrder.Count(), 0);
}

// Each case pins one step of the keyword order: a keyword line with the field count its rule needs
// goes to that rule, and with four fields it otherwise falls through to the line rule.
INSTANTIATE_TEST_SUITE_P(
    Reader, OrderTest,
    ::testing::Values(
        OrderCase{"BareFourNumbersIsLine",
                  {"10 20 30 40"},
                  [](const DrawingState& d) {
                    ExpectOneLine(d, 10, 20, 30, 40);
                    // No "pl" came first, so the line belongs to no curve.
                    EXPECT_EQ(d.LineTable[0].Curve, 0);
                    EXPECT_EQ(EntityOrderOf(d), (std::vector<EntityRef>{{kLineKind, 0}}));
                  }},
        OrderCase{"ThreeOrFiveNumbersIgnored", {"1 2 3", "1 2 3 4 5"}, ExpectNoEntity},
        OrderCase{"TrailingBlankMakesFiveFields", {"1 2 3 4 "}, ExpectNoEntity},
        OrderCase{"WordInFieldZeroReadsAsZero",
                  {"abc 1 2 3"},
                  [](const DrawingState& d) { ExpectOneLine(d, 0, 1, 2, 3); }},
        OrderCase{"SlWithFourFieldsIsLine",
                  {"sl 1 2 3"},
                  [](const DrawingState& d) { ExpectOneLine(d, 0, 1, 2, 3); }},
        OrderCase{"PtWithFourFieldsIsLine",
                  {"pt 1 2 3"},
                  [](const DrawingState& d) { ExpectOneLine(d, 0, 1, 2, 3); }},
        OrderCase{"TextKeywordWithFourFieldsIsLine",
                  {"cs 1 2 3"},
                  [](const DrawingState& d) {
                    // Four fields are too few for the text rule, so the line rule takes it, reads
                    // "cs" as 0 and stores no text.
                    ExpectOneLine(d, 0, 1, 2, 3);
                    EXPECT_EQ(d.TextTable.Count(), 0);
                  }},
        OrderCase{"HsWithThreeValuesIsLine",
                  {"hs 5 6 7"},
                  [](const DrawingState& d) {
                    // "hs" needs sixteen values, so "hs 5 6 7" is a line from (0, 5) to (6, 7) and
                    // GroupScale keeps its default.
                    ExpectOneLine(d, 0, 5, 6, 7);
                    EXPECT_EQ(d.GroupScale[0], 1.0);
                  }},
        OrderCase{"ShortHeaderAndSolidRecordsOfFourFieldsAreLines",
                  {"hcw 1 2 3", "hch 1 2 3", "hcd 1 2 3", "hcc 1 2 3", "hn 1 2 3", "sc 1 2 3", "se 1 2 3",
                   "so 1 2 3", "sg 1 2 3"},
                  [](const DrawingState& d) {
                    // Each of the nine lines has four fields and becomes a line whose X1 comes
                    // from its keyword read as 0 and whose Y2 is 3.
                    ASSERT_EQ(d.LineTable.Count(), 9);
                    for (const LineRec& line : d.LineTable) {
                      EXPECT_EQ(line.X1, 0.0);
                      EXPECT_EQ(line.Y2, 3.0);
                    }
                    // "hcw", "hcc" and "hn" changed none of their header values: the text type
                    // keeps width 3 and colour 2, and the hn value stays 0.
                    EXPECT_EQ(d.TextTypes[0].Width, 3.0);
                    EXPECT_EQ(d.TextTypes[0].Color, 2);
                    EXPECT_EQ(d.HnValues[0], 0.0);
                  }},
        OrderCase{"HsWithFifteenValuesChangesNothing",
                  {"hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
                  [](const DrawingState& d) {
                    // Fifteen values are one short of sixteen and also not four fields, so no rule
                    // takes the line.
                    for (double scale : d.GroupScale) EXPECT_EQ(scale, 1.0);
                    ExpectNoEntity(d);
                  }},
        OrderCase{"CiWithThreeValuesIsCircle",
                  {"ci 1 2 3"},
                  [](const DrawingState& d) {
                    // "ci 1 2 3" has four fields yet becomes a circle, so the ci test comes before
                    // the line rule.
                    EXPECT_EQ(d.CircleTable.Count(), 1);
                    EXPECT_EQ(d.LineTable.Count(), 0);
                  }},
        OrderCase{"CiWithFiveToSevenFieldsIgnored",
                  {"ci 1 2 3 4", "ci 1 2 3 4 5", "ci 1 2 3 4 5 6"},
                  ExpectNoEntity},
        OrderCase{"PtWithFiveFieldsIgnored", {"pt 1 2 3 4"}, ExpectNoEntity},
        OrderCase{"SlWithSixOrEightFieldsIgnored", {"sl 1 2 3 4 5", "sl 1 2 3 4 5 6 7"}, ExpectNoEntity},
        OrderCase{"HkWithFourFieldsIsHeader",
                  {"hk 7 8 9"},
                  [](const DrawingState& d) {
                    // Only the first value reaches HkValue; the hk test comes before the line
                    // rule.
                    EXPECT_EQ(d.HkValue, 7.0);
                    ExpectNoEntity(d);
                  }},
        OrderCase{"HpWithFourFieldsIsPointEntry",
                  {"hp7 1 2 3"},
                  [](const DrawingState& d) {
                    // The number after "hp" picks entry 7 of PointTable; a point entry is not an
                    // entity.
                    EXPECT_TRUE(d.PointTable[7].Used);
                    ExpectNoEntity(d);
                  }},
        OrderCase{"HpWithOneNumberChangesNothing",
                  {"hp7 1"},
                  [](const DrawingState& d) {
                    // Two fields are too few for hp and too few for the line rule, so nothing
                    // changes.
                    EXPECT_EQ(d.PointCount, 0);
                    EXPECT_FALSE(d.PointTable[7].Used);
                  }},
        OrderCase{"BlWithFourFieldsIsBlock",
                  {"BL 1 2 name"},
                  [](const DrawingState& d) {
                    // "BL" with three more fields takes the line as a block even though the last
                    // field is a name.
                    EXPECT_EQ(d.BlockTable.Count(), 1);
                    EXPECT_EQ(d.LineTable.Count(), 0);
                  }},
        OrderCase{"ColourWithFourFieldsIsColour",
                  {"lc5 1 2 3"},
                  [](const DrawingState& d) {
                    // Fields after "lc5" are ignored; they do not turn the line into a line
                    // entity.
                    EXPECT_EQ(d.Current.CurColor, 5);
                    ExpectNoEntity(d);
                  }},
        OrderCase{"LgnBeforeLg",
                  {"lgnTitle"},
                  [](const DrawingState& d) {
                    // The name goes to group 0 and GroupUnknown stays true, so the shorter "lg"
                    // test did not read "nTitle" as a group.
                    EXPECT_EQ(d.LayerGroupNames[0], "Title");
                    EXPECT_TRUE(d.GroupUnknown);
                  }},
        OrderCase{"LynBeforeLy",
                  {"lg2", "ly3", "lynWalls"},
                  [](const DrawingState& d) {
                    // Layer names are indexed group times 16 plus layer: after "lg2" and "ly3", 2
                    // * 16 + 3 = 35, and "lyn" leaves CurLayer at 3.
                    EXPECT_EQ(d.LayerNames[2 * 16 + 3], "Walls");
                    EXPECT_EQ(d.Current.CurLayer, 3);
                  }},
        OrderCase{"CnDollarBeforeCn",
                  {"cn$Mincho"},
                  [](const DrawingState& d) {
                    // The text type stays 1 and TextTypeUnknown stays true, so "cn" did not take
                    // "$Mincho" as a type number.
                    EXPECT_EQ(d.CurFontName, "Mincho");
                    EXPECT_EQ(d.CurTextType, 1);
                    EXPECT_TRUE(d.TextTypeUnknown);
                  }},
        OrderCase{"HhpIsNotHp",
                  {"hhp5 1 2"},
                  [](const DrawingState& d) {
                    // "hhp5" sets the entity flags and adds no point.
                    EXPECT_EQ(d.Current.CurEntityFlags, 5);
                    EXPECT_EQ(d.PointCount, 0);
                  }},
        OrderCase{"BeginsWithTakesLongerWord",
                  {"lcblue"},
                  [](const DrawingState& d) {
                    // "lc" takes "lcblue" and reads "blue" as colour 0; ColorUnknown turns false
                    // because a colour was set.
                    EXPECT_EQ(d.Current.CurColor, 0);
                    EXPECT_FALSE(d.ColorUnknown);
                  }},
        OrderCase{"KeywordsAreCaseSensitive",
                  {"Z1", "LC5", "bl 1 2 x", "10 20 30 40"},
                  [](const DrawingState& d) {
                    // Uppercase keywords match no test: the colour keeps 1, "BL" is not "bl", and
                    // "Z1" leaves the last line's z-flags at 0.
                    EXPECT_EQ(d.Current.CurColor, 1);
                    EXPECT_EQ(d.BlockTable.Count(), 0);
                    EXPECT_EQ(d.LineTable.Count(), 2);  // "bl 1 2 x" has four fields
                    EXPECT_EQ(d.LineTable[1].Attr.ZFlags, 0);
                  }},
        OrderCase{"Z1WithMoreFieldsIsZ1",
                  {"z1 a b c", "1 2 3 4"},
                  [](const DrawingState& d) {
                    // z1 ignores its extra fields and still sets the z-flags of the following line
                    // to 1.
                    ASSERT_EQ(d.LineTable.Count(), 1);
                    EXPECT_EQ(d.LineTable[0].Attr.ZFlags, 1);
                  }},
        OrderCase{"BzAfterBlanks", {"   bz"}, [](const DrawingState& d) { EXPECT_TRUE(d.BzSeen); }},
        // The folder is Shift-JIS "図面".
        OrderCase{"FileNameKeepsBlanks",
                  {"file=C:\\\x90\x7d\x96\xca\\plan 2.dat"},
                  [](const DrawingState& d) { EXPECT_EQ(d.HeaderFileName, "C:\\\x90\x7d\x96\xca\\plan 2.dat"); }},
        OrderCase{"HashWithSuffixIsNoBracketEnd",
                  {"pl", "#x", "1 2 3 4"},
                  [](const DrawingState& d) {
                    // Only a bare "#" closes the curve, so after "#x" the line still gets Curve 1.
                    ASSERT_EQ(d.LineTable.Count(), 1);
                    EXPECT_EQ(d.LineTable[0].Curve, 1);
                  }},
        OrderCase{"NothingLinesChangeNothing",
                  {"", "   ", "\"", "unknown", "z1"},
                  [](const DrawingState& d) {
                    // An empty line, a line of blanks, a lone quote and an unknown word store
                    // nothing; "z1" alone stores nothing either but still sets ZFlags to 1.
                    ExpectNoEntity(d);
                    EXPECT_EQ(d.ZFlags, 1);
                  }}),
    ByName());

// A keyword with too few fields for its rule, and not four fields either, is a line that no
// test takes: it must change nothing at all, neither the header values nor the curve, the
// pending "msg" or the z-flags that the next records still need.
struct IgnoredCase {
  std::string name;
  // Placed between set-up records and a later record that shows whether anything changed.
  std::string line;
};

PRINT_CASE_BY_NAME(IgnoredCase)

using IgnoredLineTest = ReaderCaseTest<IgnoredCase>;

// Start values that an ignored header line must not touch: paper 1189 by 841, four zero hn values,
// and every text type 3 by 3 with spacing 0 and colour 2.
void ExpectHeaderDefaults(const DrawingState& d) {
  EXPECT_EQ(d.PaperSize, (std::array<double, 2>{1189.0, 841.0}));
  EXPECT_EQ(d.HnValues, (std::array<double, 4>{0, 0, 0, 0}));
  for (const TextTypeRec& type : d.TextTypes) {
    EXPECT_EQ(type.Width, 3.0);
    EXPECT_EQ(type.Height, 3.0);
    EXPECT_EQ(type.Spacing, 0.0);
    EXPECT_EQ(type.Color, 2);
  }
}

TEST_P(IgnoredLineTest, ChangesNothing) {
  const std::string& line = GetParam().line;
  // "pl" opens a curve and "z2" sets the z-flags, so the closing line must still be the only
  // entity, with Curve 1 and ZFlags 2.
  ParseLines({"pl", "z2", line, "1 2 3 4"});
  const DrawingState& d = State();
  ASSERT_EQ(EntityOrderOf(d), (std::vector<EntityRef>{{kLineKind, 0}}));
  EXPECT_EQ(d.LineTable[0].Curve, 1);
  EXPECT_EQ(d.LineTable[0].Attr.ZFlags, 2);
  ExpectHeaderDefaults(d);

  // A second pass on a fresh drawing checks that the ignored line leaves the pending "msg" line
  // (5, 6)-(7, 8) to pair with the later "cs" text as one MsgTextTable entry.
  ResetDrawing();
  ParseLines({"msg", "5 6 7 8", line, "cs 0 0 0 0 \"t"});
  ASSERT_EQ(State().MsgTextTable.Count(), 1);
  EXPECT_EQ(State().MsgTextTable[0].Line.X1, 5.0);
  EXPECT_EQ(State().EntityOrder.Count(), 1);
}

// "hzs 420" has two fields and a nine-value "hcw" has ten; neither is four, so the line rule
// cannot take them either.
INSTANTIATE_TEST_SUITE_P(TooFewFields, IgnoredLineTest,
                         ::testing::Values(IgnoredCase{"HzsWithOneValue", "hzs 420"},
                                           IgnoredCase{"HcwWithNineValues", "hcw 1 2 3 4 5 6 7 8 9"},
                                           IgnoredCase{"HchWithNineValues", "hch 1 2 3 4 5 6 7 8 9"},
                                           IgnoredCase{"HcdWithNineValues", "hcd 1 2 3 4 5 6 7 8 9"},
                                           IgnoredCase{"HccWithNineValues", "hcc 1 2 3 4 5 6 7 8 9"},
                                           IgnoredCase{"HnWithTwoValues", "hn 1 2"},
                                           IgnoredCase{"TextWithFourValues", "ch 1 2 3 4"},
                                           IgnoredCase{"CsWithFourValues", "cs 1 2 3 4"},
                                           IgnoredCase{"TextKeywordAlone", "c2"},
                                           IgnoredCase{"BlWithTwoValues", "BL 1 2"},
                                           IgnoredCase{"SlWithFiveValues", "sl 1 2 3 4 5"},
                                           IgnoredCase{"SlWithSevenValues", "sl 1 2 3 4 5 6 7"},
                                           IgnoredCase{"ScWithSevenValues", "sc 1 2 3 4 5 6 7"},
                                           IgnoredCase{"SeWithSevenValues", "se 1 2 3 4 5 6 7"},
                                           IgnoredCase{"SoWithSevenValues", "so 1 2 3 4 5 6 7"},
                                           IgnoredCase{"SgWithSevenValues", "sg 1 2 3 4 5 6 7"}),
                         ByName());

}  // namespace
