// Circles, texts, points, blocks and the "sc"/"so" solids, their common file order and the
// growth of the tables.
#include <string>

#include "ReaderFixture.h"

namespace {

using EntityRecordTest = ReaderTest;

// A circle with three values goes to CircleTable and one with seven goes to CircleExTable.
// EntityOrder keeps each entity's kind and its index in its own table, in file order, which puts
// the line between the two circles.
TEST_F(EntityRecordTest, CirclesAndLinesKeepOneFileOrder) {
  ParseLines({"ci 10 20 5", "1 2 3 4", "ci 1 1 1", "ci 1 2 3 4 5 6 7"});
  const DrawingState& d = State();
  ASSERT_EQ(d.CircleTable.Count(), 2);
  EXPECT_EQ(d.CircleTable[0].Values[0], 10.0);
  EXPECT_EQ(d.CircleTable[0].Values[1], 20.0);
  EXPECT_EQ(d.CircleTable[0].Values[2], 5.0);
  ASSERT_EQ(d.CircleExTable.Count(), 1);
  EXPECT_EQ(d.CircleExTable[0].Values[6], 7.0);
  EXPECT_EQ(EntityOrderOf(d),
            (std::vector<EntityRef>{{kCircleKind, 0}, {kLineKind, 0}, {kCircleKind, 1}, {kCircleExKind, 0}}));
}

// A keyword's place in this list is its TextKind: "ch" is 0 and "c2" is 9.
TEST_F(EntityRecordTest, TextKindFollowsKeyword) {
  const char* keywords[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
  for (const char* keyword : keywords) ParseRecord(std::string(keyword) + " 0 0 0 0 x");
  ASSERT_EQ(State().TextTable.Count(), 10);
  for (int kind = 0; kind < 10; ++kind) EXPECT_EQ(State().TextTable[kind].TextKind, kind) << keywords[kind];
}

// Type 3 reads the third value of each header list: width 3.5, height 4.5, spacing 0.25 and colour
// 6. The text colour therefore comes from "hcc", not from "lc9". The quote keeps the double blank
// inside the text.
TEST_F(EntityRecordTest, TextOfTypeOneToTenTakesTextTypeEntry) {
  ParseLines({"hcw 1 2 3.5 4 5 6 7 8 9 10", "hch 1 2 4.5 4 5 6 7 8 9 10", "hcd 1 2 0.25 4 5 6 7 8 9 10",
              "hcc 1 2 6 4 5 6 7 8 9 10", "cn3", "cc4", "lc9", "ch 1 2 3 4 \"two  words"});
  const TextRec& text = State().TextTable[0];
  EXPECT_EQ(text.TextType, 3);
  EXPECT_EQ(text.Mode, 4);
  EXPECT_EQ(text.Width, 3.5);
  EXPECT_EQ(text.Height, 4.5);
  EXPECT_EQ(text.Spacing, 0.25);
  EXPECT_EQ(text.Attr.Color, 6);
  EXPECT_EQ(text.Values[3], 4.0);
  EXPECT_EQ(text.Text.View(), "two  words");
  EXPECT_EQ(text.FontName.View(), State().CurFontName);
}

// Type 0 and the out-of-range type 11 both take the current values that "cn0" set. ResetDrawing
// gives each pass a fresh state.
TEST_F(EntityRecordTest, TextOfOtherTypeTakesCurrentTextValues) {
  for (const char* type : {"cn0 5 6 0.5 7", "cn11"}) {
    ResetDrawing();
    ParseLines({"cn0 5 6 0.5 7", type, "ch 0 0 0 0 t"});
    const TextRec& text = State().TextTable[0];
    EXPECT_EQ(text.Width, 5.0) << type;
    EXPECT_EQ(text.Height, 6.0) << type;
    EXPECT_EQ(text.Spacing, 0.5) << type;
    EXPECT_EQ(text.Attr.Color, 7) << type;
  }
}

// Both the text and the font name stop at 255 bytes.
TEST_F(EntityRecordTest, LongTextAndFontNameCutTo255Bytes) {
  const std::string longText(300, 'a');
  ParseLines({"cn$" + std::string(400, 'f'), "ch 0 0 0 0 \"" + longText});
  const TextRec& text = State().TextTable[0];
  EXPECT_EQ(text.Text.View(), longText.substr(0, 255));
  EXPECT_EQ(text.FontName.View(), std::string(255, 'f'));
}

// Points take the "pn" colour 5, not "lc3". Two numbers make a short point and five make a long
// one, and the non-integer fifth field leaves IntValue at 0.
TEST_F(EntityRecordTest, PointsTakePointColour) {
  ParseLines({"pn5", "lc3", "pt 7 8", "pt 1 2 3 4 5.5"});
  const DrawingState& d = State();
  ASSERT_EQ(d.PtTable.Count(), 1);
  EXPECT_EQ(d.PtTable[0].X, 7.0);
  EXPECT_EQ(d.PtTable[0].Y, 8.0);
  EXPECT_EQ(d.PtTable[0].Attr.Color, 5);
  ASSERT_EQ(d.PtExTable.Count(), 1);
  const PtExRec& longPoint = d.PtExTable[0];
  EXPECT_EQ(longPoint.Attr.Color, 5);
  EXPECT_EQ(longPoint.Values[1], 4.0);
  EXPECT_EQ(longPoint.IntValue, 0);  // "5.5" is no integer
  EXPECT_EQ(EntityOrderOf(d), (std::vector<EntityRef>{{kPtKind, 0}, {kPtExKind, 0}}));
}

// Unlike text, a block name is not cut at 255 bytes.
TEST_F(EntityRecordTest, BlockNameKeptWhole) {
  const std::string name(300, 'n');
  ParseRecord("BL 1 2 " + name);
  ASSERT_EQ(State().BlockTable.Count(), 1);
  EXPECT_EQ(State().BlockTable[0].BlockName, name);
  EXPECT_EQ(State().BlockTable[0].X, 1.0);
}

// "sc" with 2.7 as its eighth field stores IntValue 0, while "se" stores 8. "so" keeps 2.7 as a
// double in Values[7], and "sg" puts its eighth value there too. "lc10 123" supplies the Rgb
// value.
TEST_F(EntityRecordTest, ScAndSoSolidsStoreFieldsInOrder) {
  ParseLines({"lc10 123", "sc 1 2 3 4 5 6 7 2.7", "se 1 2 3 4 5 6 7 8", "so 1 2 3 4 5 6 7 2.7",
              "sg 1 2 3 4 5 6 7 8 9"});
  const DrawingState& d = State();
  EXPECT_EQ(d.SolidScTable[0].IntValue, 0);
  EXPECT_EQ(d.SolidScTable[0].Values[6], 7.0);
  EXPECT_EQ(d.SolidScTable[0].Rgb, 123);
  EXPECT_EQ(d.SolidSeTable[0].IntValue, 8);
  EXPECT_EQ(d.SolidSoTable[0].Values[7], 2.7);
  EXPECT_EQ(d.SolidSgTable[0].Values[7], 8.0);
  EXPECT_EQ(
      EntityOrderOf(d),
      (std::vector<EntityRef>{{kSolidScKind, 0}, {kSolidSeKind, 0}, {kSolidSoKind, 0}, {kSolidSgKind, 0}}));
}

// After 1000 lines both tables hold exactly 1000. The 1001st line grows them to 2000, and every
// earlier entry, read by its x1 and order index, survives the growth.
TEST_F(EntityRecordTest, TablesGrowInBlocksOfThousandKeepingEntries) {
  for (int i = 0; i < 1000; ++i) ParseRecord(std::to_string(i) + " 0 0 0");
  EXPECT_EQ(State().LineTable.Capacity(), 1000);
  EXPECT_EQ(State().EntityOrder.Capacity(), 1000);
  ParseRecord("1000 0 0 0");
  EXPECT_EQ(State().LineTable.Capacity(), 2000);
  EXPECT_EQ(State().EntityOrder.Capacity(), 2000);
  for (int i = 0; i <= 1000; ++i) {
    ASSERT_EQ(State().LineTable[i].X1, i);
    ASSERT_EQ(State().EntityOrder[i].Index, i);
  }
}

}  // namespace
