// Header and attribute records: stored values, the first-seen values and their flags, the
// one-byte codes and the suffixes of "hp" and "hhp".
#include <functional>

#include "ReaderFixture.h"

namespace {

// One parameterised case: a name that identifies it, the records to parse, and a check on the
// resulting state.
struct StateCase {
  std::string name;
  std::vector<std::string> lines;
  std::function<void(const DrawingState&)> expect;
};

PRINT_CASE_BY_NAME(StateCase)

using HeaderAttributeTest = ReaderCaseTest<StateCase>;

// All of a case's records are parsed into one state before the check runs.
TEST_P(HeaderAttributeTest, SetsState) {
  ParseLines(GetParam().lines);
  GetParam().expect(State());
}

// Each case below feeds header or attribute records with no entities and reads back the stored
// state, the "first seen" fields and the unknown flags.
INSTANTIATE_TEST_SUITE_P(Reader, HeaderAttributeTest,
                         ::testing::
                             Values(StateCase{"GroupScalesStoredZeroAndBadTextIncluded",
                                              {"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 0 x"},
                                              [](const DrawingState& d) {
                                                // "hs" has sixteen slots. Here fourteen numbers fill
                                                // slots 0 to 13, the literal 0 is stored in slot 14,
                                                // and the unreadable "x" leaves slot 15 at 0.
                                                for (int g = 0; g < 14; ++g)
                                                  EXPECT_EQ(d.GroupScale[g], g + 1.0);
                                                EXPECT_EQ(d.GroupScale[14], 0.0);
                                                EXPECT_EQ(d.GroupScale[15], 0.0);
                                              }},
                                    StateCase{"PaperHnAndHk",
                                              {"hzs 420 297", "hn 1 2 3 4", "hk 2.5"},
                                              [](const DrawingState& d) {
                                                // "hzs" fills both paper values, "hn" fills four
                                                // values, and "hk" keeps its fraction, 2.5.
                                                EXPECT_EQ(d.PaperSize, (std::array<double, 2>{420, 297}));
                                                EXPECT_EQ(d.HnValues, (std::array<double, 4>{1, 2, 3, 4}));
                                                EXPECT_EQ(d.HkValue, 2.5);
                                              }},
                                    StateCase{
                                        "TextTypeTables",
                                        {"hcw 1 2 3 4 5 6 7 8 9 10", "hch 11 12 13 14 15 16 17 18 19 20",
                                         "hcd .1 .2 .3 .4 .5 .6 .7 .8 .9 1", "hcc 1 2 3 4 5 6 7 8 9 x"},
                                        [](const DrawingState& d) {
                                          // The third value of each list fills TextTypes[2], so
                                          // ".3" becomes a spacing of 0.3. The "x" in the tenth
                                          // place of "hcc" gives TextTypes[9] colour 0.
                                          EXPECT_EQ(d.TextTypes[2].Width, 3.0);
                                          EXPECT_EQ(d.TextTypes[2].Height, 13.0);
                                          EXPECT_EQ(d.TextTypes[2].Spacing, 0.3);
                                          EXPECT_EQ(d.TextTypes[2].Color, 3);
                                          EXPECT_EQ(d.TextTypes[9].Color, 0);
                                        }},
                                    StateCase{"FirstGroupKeptCurrentFollows",
                                              {"lg3", "lg5"},
                                              [](const DrawingState& d) {
                                                // The first "lg" fixes FirstGroup and later ones
                                                // only move the current group. Seeing any group
                                                // clears GroupUnknown.
                                                EXPECT_EQ(d.FirstGroup, 3);
                                                EXPECT_EQ(d.Current.CurGroup, 5);
                                                EXPECT_FALSE(d.GroupUnknown);
                                              }},
                                    StateCase{"GroupHexDigitF",
                                              {"lgf"},
                                              [](const DrawingState& d) {
                                                // The group digit is read as hexadecimal, so "f" is
                                                // 15.
                                                EXPECT_EQ(d.FirstGroup, 15);
                                                EXPECT_EQ(d.Current.CurGroup, 15);
                                              }},
                                    StateCase{"GroupOnlyFirstByteCounts",
                                              {"lgA", "lg12"},
                                              [](const DrawingState& d) {
                                                // Upper-case "A" gives 10. In "lg12" only the "1" is
                                                // read, so the current group becomes 1.
                                                EXPECT_EQ(d.FirstGroup, 10);
                                                EXPECT_EQ(d.Current.CurGroup, 1);
                                              }},
                                    StateCase{
                                        "GroupBadOrMissingDigitIsZero",
                                        {"lg7", "lgg"},
                                        [](const DrawingState& d) { EXPECT_EQ(d.Current.CurGroup, 0); }},
                                    StateCase{
                                        "GroupWithoutDigitIsZero",
                                        {"lg7", "lg"},
                                        [](const DrawingState& d) { EXPECT_EQ(d.Current.CurGroup, 0); }},
                                    StateCase{
                                        "GroupState",
                                        {"lg4 9"},
                                        [](const DrawingState& d) { EXPECT_EQ(d.LayerGroupStates[4], 9); }},
                                    StateCase{"LayerStateAtGroupAndLayer",
                                              {"lg2", "ly3 5", "lyB"},
                                              [](const DrawingState& d) {
                                                // "ly3 5" stores 5 at index group * 16 + layer, here
                                                // 2 * 16 + 3 = 35. "lyB" makes layer 11 current, but
                                                // the first layer stays 3, and the group set by
                                                // "lg2" is kept.
                                                EXPECT_EQ(d.LayerStates[2 * 16 + 3], 5);
                                                EXPECT_EQ(d.FirstLayer, 3);
                                                EXPECT_EQ(d.Current.CurLayer, 11);
                                                EXPECT_EQ(d.Current.CurGroup, 2);
                                              }},
                                    StateCase{"LgnBeforeAnyLgNamesGroupZero",
                                              {"lgnBase", "lg1", "lgnTop"},
                                              [](const DrawingState& d) {
                                                // "lgn" names the current group. Before any "lg"
                                                // that is group 0, and after "lg1" it is group 1.
                                                EXPECT_EQ(d.LayerGroupNames[0], "Base");
                                                EXPECT_EQ(d.LayerGroupNames[1], "Top");
                                              }},
                                    StateCase{"NameEndsAtBlankUnlessQuoted",
                                              {"lgnTwo words", "lg1", "lgn\"Two words"},
                                              [](const DrawingState& d) {
                                                // An unquoted name stops at the first blank. A
                                                // leading quote keeps the rest of the record, blank
                                                // included.
                                                EXPECT_EQ(d.LayerGroupNames[0], "Two");
                                                EXPECT_EQ(d.LayerGroupNames[1], "Two words");
                                              }},
                                    StateCase{"NoColourRecordKeepsDefaults",
                                              {"10 20 30 40"},
                                              [](const DrawingState& d) {
                                                // With no "lc" record the colour stays at its
                                                // default 1, and ColorUnknown stays set.
                                                EXPECT_EQ(d.FirstColor, 1);
                                                EXPECT_EQ(d.Current.CurColor, 1);
                                                EXPECT_TRUE(d.ColorUnknown);
                                              }},
                                    StateCase{"FirstColourEvenWhenTen",
                                              {"lc10 255", "lc3"},
                                              [](const DrawingState& d) {
                                                // Colour 10 still counts as the first colour. Its
                                                // second field, 255, becomes CurRgb.
                                                EXPECT_EQ(d.FirstColor, 10);
                                                EXPECT_EQ(d.Current.CurColor, 3);
                                                EXPECT_EQ(d.CurRgb, 255);
                                              }},
                                    StateCase{"RgbOnlyWithColourTenAndSecondField",
                                              {"lc10 100", "lc10", "lc5 200"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurRgb, 100); }},
                                    StateCase{
                                        "NegativeColourStored",
                                        {"lc-4"},
                                        [](const DrawingState& d) { EXPECT_EQ(d.Current.CurColor, -4); }},
                                    StateCase{"LineTypeAndWidthFirstSeen",
                                              {"lt2", "lw3", "lt5", "lw6"},
                                              [](const DrawingState& d) {
                                                // The first "lt" and "lw" are kept as the first
                                                // values while the current ones follow the latest
                                                // record, and both unknown flags are cleared.
                                                EXPECT_EQ(d.FirstLineType, 2);
                                                EXPECT_EQ(d.FirstLineWidth, 3);
                                                EXPECT_EQ(d.Current.CurLineType, 5);
                                                EXPECT_EQ(d.Current.CurLineWidth, 6);
                                                EXPECT_FALSE(d.LineTypeUnknown);
                                                EXPECT_FALSE(d.LineWidthUnknown);
                                              }},
                                    StateCase{"TextTypeZeroSetsFirstAndCurrentValues",
                                              {"cn0 4 5 0.5 6", "cn2"},
                                              [](const DrawingState& d) {
                                                // The four values of "cn0" are width, height,
                                                // spacing and colour. A later "cn2" changes the
                                                // current type but keeps those current values, width
                                                // 4 and colour 6.
                                                EXPECT_EQ(d.FirstTextType, 0);
                                                EXPECT_EQ(d.FirstTextWidth, 4.0);
                                                EXPECT_EQ(d.FirstTextHeight, 5.0);
                                                EXPECT_EQ(d.FirstTextSpacing, 0.5);
                                                EXPECT_EQ(d.FirstTextColor, 6);
                                                EXPECT_EQ(d.CurTextType, 2);
                                                EXPECT_EQ(d.CurTextWidth, 4.0);
                                                EXPECT_EQ(d.CurTextColor, 6);
                                              }},
                                    StateCase{"TextTypeZeroWithTwoValuesKeepsValues",
                                              {"cn0 4 5"},
                                              [](const DrawingState& d) {
                                                // With only two numbers, "cn0" takes none of them,
                                                // so width and height stay at 2. The type still
                                                // counts as seen.
                                                EXPECT_EQ(d.CurTextType, 0);
                                                EXPECT_EQ(d.CurTextWidth, 2.0);
                                                EXPECT_EQ(d.CurTextHeight, 2.0);
                                                EXPECT_EQ(d.FirstTextWidth, 2.0);
                                                EXPECT_FALSE(d.TextTypeUnknown);
                                              }},
                                    StateCase{"LaterTypeZeroChangesOnlyCurrent",
                                              {"cn3", "cn0 7 8 9 4"},
                                              [](const DrawingState& d) {
                                                // The first type is 3, and the first width stays at
                                                // the default 2. The later "cn0" changes only the
                                                // current values.
                                                EXPECT_EQ(d.FirstTextType, 3);
                                                EXPECT_EQ(d.FirstTextWidth, 2.0);
                                                EXPECT_EQ(d.CurTextWidth, 7.0);
                                                EXPECT_EQ(d.CurTextColor, 4);
                                              }},
                                    StateCase{"FirstFontNameIsFirstNonEmpty",
                                              {"cn$", "cn$Gothic", "cn$Mincho"},
                                              [](const DrawingState& d) {
                                                // An empty "cn$" does not count as the first font
                                                // name; the first non-empty one, "Gothic", does.
                                                EXPECT_EQ(d.FirstFontName, "Gothic");
                                                EXPECT_EQ(d.CurFontName, "Mincho");
                                              }},
                                    StateCase{"TextModeDigit",
                                              {"cc7"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurTextMode, 7); }},
                                    StateCase{"TextModeNineIsZero",
                                              {"cc7", "cc9"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurTextMode, 0); }},
                                    StateCase{"TextModeLetterIsZero",
                                              {"cc7", "ccx"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurTextMode, 0); }},
                                    StateCase{"TextModeNothingIsZero",
                                              {"cc7", "cc"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurTextMode, 0); }},
                                    StateCase{"TextModeFirstDigitOnly",
                                              {"cc12"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurTextMode, 1); }},
                                    StateCase{"PointColour",
                                              {"pn5"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.CurPointColor, 5); }},
                                    StateCase{"ZFlagsOrTogether",
                                              {"z1", "z1", "z3"},
                                              [](const DrawingState& d) { EXPECT_EQ(d.ZFlags, 5); }},
                                    StateCase{
                                        "AllZFlags",
                                        {"z1", "z2", "z3", "z4", "z5"},
                                        [](const DrawingState& d) { EXPECT_EQ(d.ZFlags, 31); }},
                                    StateCase{"PointEntryWithSuffix",
                                              {"hp7ln 1.5 -2"},
                                              [](const DrawingState& d) {
                                                // The number after "hp" is the table index, 7. The
                                                // suffix "ln" gives kind 2, and the numbers give x
                                                // and y. The entry is marked used and counted once.
                                                const PointRec& p = d.PointTable[7];
                                                EXPECT_TRUE(p.Used);
                                                EXPECT_EQ(p.X, 1.5);
                                                EXPECT_EQ(p.Y, -2.0);
                                                EXPECT_EQ(p.Kind, 2);
                                                EXPECT_EQ(d.PointCount, 1);
                                              }},
                                    StateCase{"PointEntrySuffixKinds",
                                              {"hp1 0 0", "hp2- 0 0", "hp3ci 0 0", "hp4ch 0 0", "hp99ln 0 0"},
                                              [](const DrawingState& d) {
                                                // Suffix kinds: none gives 0, "-" gives 1, "ln"
                                                // gives 2, "ci" gives 3 and "ch" gives 4. Index 99
                                                // is accepted.
                                                EXPECT_EQ(d.PointTable[1].Kind, 0);
                                                EXPECT_EQ(d.PointTable[2].Kind, 1);
                                                EXPECT_EQ(d.PointTable[3].Kind, 3);
                                                EXPECT_EQ(d.PointTable[4].Kind, 4);
                                                EXPECT_EQ(d.PointTable[99].Kind, 2);
                                                EXPECT_EQ(d.PointCount, 5);
                                              }},
                                    StateCase{"PointEntryLastTestedSuffixDecides",
                                              {"hp3ln- 1 2"},
                                              [](const DrawingState& d) {
                                                // With both suffixes written as "ln-", the entry is
                                                // used and takes kind 2.
                                                EXPECT_TRUE(d.PointTable[3].Used);
                                                EXPECT_EQ(d.PointTable[3].Kind, 2);
                                              }},
                                    StateCase{"PointEntryOutsideRangeIgnored",
                                              {"hp0 1 2", "hp100 1 2", "hp-3 1 2", "hpx 1 2"},
                                              [](const DrawingState& d) {
                                                // Indices 0, 100, a negative one and a non-number
                                                // are all rejected, so nothing is used or counted.
                                                // The accepted range seen here is 1 to 99.
                                                EXPECT_EQ(d.PointCount, 0);
                                                for (const PointRec& p : d.PointTable) EXPECT_FALSE(p.Used);
                                              }},
                                    StateCase{"RepeatedPointIndexCountsTwice",
                                              {"hp5 1 2", "hp5 3 4"},
                                              [](const DrawingState& d) {
                                                // PointCount counts "hp" records, not distinct
                                                // indices, and the later record overwrites the
                                                // entry's values.
                                                EXPECT_EQ(d.PointCount, 2);
                                                EXPECT_EQ(d.PointTable[5].X, 3.0);
                                              }},
                                    StateCase{"EntityFlagsWithSuffix",
                                              {"hhp12ln"},
                                              [](const DrawingState& d) {
                                                // "hhp" takes the digits before its suffix as the
                                                // entity flag word, here 12.
                                                EXPECT_EQ(d.Current.CurEntityFlags, 12);
                                              }},
                                    StateCase{"EntityFlagsAloneIsZero",
                                              {"hhp7", "hhp"},
                                              [](const DrawingState& d) {
                                                // An "hhp" with no digits sets the flags back to 0.
                                                EXPECT_EQ(d.Current.CurEntityFlags, 0);
                                              }}),
                         ByName());

// The running attributes in force are stamped into every entity, the flag word included.
TEST_F(ReaderTest, EntityHeaderIsStampedFromRunningAttributes) {
  // The first line is stamped with flags 3, group 2, layer 4, colour 6, line type 7, width 8 and
  // z-flag 2. The bare "hhp" then sets the flags to 0 for the second line, while colour 6 stays in
  // force.
  ParseLines({"hhp3", "lg2", "ly4", "lc6", "lt7", "lw8", "z2", "1 2 3 4", "hhp", "5 6 7 8"});
  const EntityAttributes& first = State().LineTable[0].Attr;
  EXPECT_EQ(first.EntityFlags, 3);
  EXPECT_EQ(first.Group, 2);
  EXPECT_EQ(first.Layer, 4);
  EXPECT_EQ(first.Color, 6);
  EXPECT_EQ(first.LineType, 7);
  EXPECT_EQ(first.LineWidth, 8);
  EXPECT_EQ(first.ZFlags, 2);
  EXPECT_EQ(State().LineTable[1].Attr.EntityFlags, 0);
  EXPECT_EQ(State().LineTable[1].Attr.Color, 6);
}

// A second ResetDrawing after a read puts everything back.
TEST_F(ReaderTest, ResetAfterReadRestoresDefaults) {
  // Resetting after a read empties the tables and the entity order, puts the font name back to its
  // default text, and sets GroupUnknown again.
  ParseLines({"cn$Mincho", "lg3", "1 2 3 4", "ci 1 2 3"});
  ResetDrawing();
  EXPECT_EQ(State().LineTable.Count(), 0);
  EXPECT_EQ(State().EntityOrder.Count(), 0);
  EXPECT_EQ(State().CircleTable.Count(), 0);
  EXPECT_EQ(State().CurFontName, "<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>");
  EXPECT_TRUE(State().GroupUnknown);
}

}  // namespace
