// Reading whole exchange files: line ends, a missing file, the number overflow that stops the
// read, and hostile bytes that must neither crash nor hang the reader.
#include <functional>
#include <string>

#include "MyFunc/TextConvert.h"
#include "ReaderFixture.h"
#include "TempFolder.h"

namespace {

class ReadFileTest : public ReaderTest {
 protected:
  // Writes bytes to a file in the temp folder and reads it.
  bool ReadBytesAsFile(const std::string& bytes) {
    const auto path = folder_ / "JWC_TEMP.TXT";
    WriteBytes(path, bytes);
    return ReadExchangeFile(path);
  }

  TempFolder folder_;
};

TEST_F(ReadFileTest, MissingFileLeavesStateUntouched) {
  ParseLines({"lc5", "1 2 3 4"});
  EXPECT_FALSE(ReadExchangeFile(folder_ / "absent.txt"));
  EXPECT_EQ(State().Current.CurColor, 5);
  EXPECT_EQ(State().LineTable.Count(), 1);
}

TEST_F(ReadFileTest, FolderInsteadOfFileGivesFalse) {
  EXPECT_FALSE(ReadExchangeFile(folder_.Path()));
}

TEST_F(ReadFileTest, EmptyFileKeepsDefaults) {
  EXPECT_TRUE(ReadBytesAsFile(""));
  EXPECT_EQ(State().LineTable.Count(), 0);
  EXPECT_EQ(State().GroupScale[0], 1.0);
  EXPECT_TRUE(State().GroupUnknown);
  EXPECT_FALSE(State().BzSeen);
}

TEST_F(ReadFileTest, MixedLineEndsAndLastLineWithoutLineFeed) {
  EXPECT_TRUE(ReadBytesAsFile("lc3\r\n1 2 3 4\n\r\n5 6 7 8\r\n\n9 10 11 12"));
  const DrawingState& d = State();
  ASSERT_EQ(d.LineTable.Count(), 3);
  EXPECT_EQ(d.LineTable[0].Attr.Color, 3);
  EXPECT_EQ(d.LineTable[1].Y2, 8.0);
  EXPECT_EQ(d.LineTable[2].X1, 9.0);
  EXPECT_EQ(d.LineTable[2].Y2, 12.0);
}

// A CR before LF is part of the line end, so a trailing blank before it still counts and a
// quoted text does not keep the CR.
TEST_F(ReadFileTest, CarriageReturnBelongsToLineEnd) {
  EXPECT_TRUE(ReadBytesAsFile("1 2 3 4 \r\nch 0 0 0 0 \"end\r\n"));
  EXPECT_EQ(State().LineTable.Count(), 0);
  ASSERT_EQ(State().TextTable.Count(), 1);
  EXPECT_EQ(State().TextTable[0].Text.View(), "end");
}

// A lone CR ends no line; it is a control byte and is dropped inside the one long line.
TEST_F(ReadFileTest, LoneCarriageReturnsEndNoLine) {
  EXPECT_TRUE(ReadBytesAsFile("1 2 3 4\r5 6 7 8\r"));
  EXPECT_EQ(State().LineTable.Count(), 0);  // "1 2 3 45 6 7 8": seven fields
  EXPECT_TRUE(ReadBytesAsFile("1 2\r 3 4\r"));
  ASSERT_EQ(State().LineTable.Count(), 1);
  EXPECT_EQ(State().LineTable[0].X2, 3.0);
}

TEST_F(ReadFileTest, OverflowStopsReadingAndKeepsEarlierRecords) {
  EXPECT_FALSE(ReadBytesAsFile("lc4\n1 2 3 4\n5 1e400 7 8\n9 10 11 12\n"));
  const DrawingState& d = State();
  ASSERT_EQ(d.LineTable.Count(), 1);
  EXPECT_EQ(d.LineTable[0].X1, 1.0);
  EXPECT_EQ(d.EntityOrder.Count(), 1);
  EXPECT_EQ(d.Current.CurColor, 4);
}

// The line that overflows stores nothing, not even part of its record.
TEST_F(ReadFileTest, OverflowingRecordChangesNothing) {
  const std::string lines[] = {
      "sl 0 0 1 1 2 -1e999", "cn0 1 2 1e400 3", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 9e9999",
      "ch 1e309 0 0 0 x",    "hp5 1 1e500",     "msg\n1e400 0 0 0",
      "z1\n1 2 3 -1e400"};
  for (const std::string& line : lines) {
    ResetDrawing();
    EXPECT_FALSE(ReadBytesAsFile(line)) << line;
    const DrawingState& d = State();
    EXPECT_EQ(d.EntityOrder.Count(), 0) << line;
    EXPECT_EQ(d.Solid2Table.Count(), 0) << line;
    EXPECT_EQ(d.CurTextType, 1) << line;
    EXPECT_EQ(d.GroupScale[0], 1.0) << line;
    EXPECT_EQ(d.PointCount, 0) << line;
    EXPECT_EQ(d.MsgLine.X2, 1.0) << line;
    EXPECT_EQ(d.MsgLine.Attr.ZFlags, 0) << line;
  }
}

// Only a number that a record converts can overflow: a number beyond a double in a field that
// the record taking the line leaves alone (a name, a text, a field beyond the ones it reads, a
// value its rule only reads in another case, a line no rule takes) must not stop the read.
struct UnconvertedOverflowCase {
  std::string name;
  std::string lines;
  std::function<void(const DrawingState&)> expect;
};

PRINT_CASE_BY_NAME(UnconvertedOverflowCase)

class UnconvertedOverflowTest : public ReaderCaseTest<UnconvertedOverflowCase> {
 protected:
  TempFolder folder_;
};

TEST_P(UnconvertedOverflowTest, ReadGoesOn) {
  const auto path = folder_ / "JWC_TEMP.TXT";
  WriteBytes(path, GetParam().lines + "\n9 10 11 12\n");
  EXPECT_TRUE(ReadExchangeFile(path));
  const DrawingState& d = State();
  ASSERT_GE(d.LineTable.Count(), 1);
  EXPECT_EQ(d.LineTable[d.LineTable.Count() - 1].X1, 9.0);
  GetParam().expect(d);
}

const std::string kOverflow = "1e400";

INSTANTIATE_TEST_SUITE_P(
    Reader, UnconvertedOverflowTest,
    ::testing::Values(
        UnconvertedOverflowCase{"NamesAndTexts",
                                "file=" + kOverflow + "\nlgn" + kOverflow + "\ncn$" + kOverflow +
                                    "\nch 1 2 3 4 " + kOverflow + "\nBL 1 2 " + kOverflow,
                                [](const DrawingState& d) {
                                  EXPECT_EQ(d.HeaderFileName, kOverflow);
                                  EXPECT_EQ(d.LayerGroupNames[0], kOverflow);
                                  EXPECT_EQ(d.CurFontName, kOverflow);
                                  ASSERT_EQ(d.TextTable.Count(), 1);
                                  EXPECT_EQ(d.TextTable[0].Text.View(), kOverflow);
                                  ASSERT_EQ(d.BlockTable.Count(), 1);
                                  EXPECT_EQ(d.BlockTable[0].BlockName, kOverflow);
                                }},
        UnconvertedOverflowCase{"FieldBeyondHeaderValues",
                                "hk 2.5 " + kOverflow + "\nhzs 420 297 " + kOverflow +
                                    "\nhs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2 " + kOverflow +
                                    "\nhcw 1 2 3 4 5 6 7 8 9 10 " + kOverflow + "\nhn 1 2 3 4 " + kOverflow,
                                [](const DrawingState& d) {
                                  EXPECT_EQ(d.HkValue, 2.5);
                                  EXPECT_EQ(d.PaperSize[1], 297.0);
                                  EXPECT_EQ(d.GroupScale[15], 2.0);
                                  EXPECT_EQ(d.TextTypes[9].Width, 10.0);
                                  EXPECT_EQ(d.HnValues[3], 4.0);
                                }},
        UnconvertedOverflowCase{"FieldBeyondEntityValues",
                                "ci 1 2 3 4 5 6 7 " + kOverflow + "\npt 1 2 3 4 5 " + kOverflow +
                                    "\nsl 0 0 4 0 4 3 0 3 " + kOverflow + "\nsc 1 2 3 4 5 6 7 8 " +
                                    kOverflow + "\nso 1 2 3 4 5 6 7 8 " + kOverflow,
                                [](const DrawingState& d) {
                                  EXPECT_EQ(d.CircleExTable.Count(), 1);
                                  EXPECT_EQ(d.PtExTable.Count(), 1);
                                  EXPECT_EQ(d.Solid4Table.Count(), 1);
                                  EXPECT_EQ(d.SolidScTable.Count(), 1);
                                  EXPECT_EQ(d.SolidSoTable.Count(), 1);
                                }},
        // Integer fields never overflow: a real's exponent is no integer and reads as 0.
        UnconvertedOverflowCase{"IntegerFields",
                                "pt 1 2 3 4 " + kOverflow + "\nlc10 7\nlc10 " + kOverflow + "\nhcc " +
                                    kOverflow + " 2 3 4 5 6 7 8 9 10",
                                [](const DrawingState& d) {
                                  ASSERT_EQ(d.PtExTable.Count(), 1);
                                  EXPECT_EQ(d.PtExTable[0].IntValue, 0);
                                  EXPECT_EQ(d.CurRgb, 0);
                                  EXPECT_EQ(d.TextTypes[0].Color, 0);
                                  EXPECT_EQ(d.TextTypes[2].Color, 3);
                                }},
        // "cn" reads its four values only for type 0 with all four given; "hp" reads its
        // point only for an index of 1 to 99.
        UnconvertedOverflowCase{
            "ValuesTheRuleDoesNotUseHere",
            "cn2 " + kOverflow + " 1 1 1\ncn0 " + kOverflow + " 1\nhp0 " + kOverflow + " " + kOverflow,
            [](const DrawingState& d) {
              EXPECT_EQ(d.CurTextType, 0);
              EXPECT_EQ(d.FirstTextType, 2);
              EXPECT_EQ(d.CurTextWidth, 2.0);
              EXPECT_EQ(d.PointCount, 0);
            }},
        UnconvertedOverflowCase{"RecordsThatTakeNoNumber",
                                "z1 " + kOverflow + "\npl " + kOverflow + "\n# " + kOverflow + "\nbz " +
                                    kOverflow + "\nhhp3 " + kOverflow,
                                [](const DrawingState& d) {
                                  EXPECT_TRUE(d.BzSeen);
                                  EXPECT_EQ(d.CurveCount, 1);
                                  EXPECT_EQ(d.Current.CurEntityFlags, 3);
                                  EXPECT_EQ(d.LineTable[0].Attr.ZFlags, 1);
                                }},
        UnconvertedOverflowCase{"LinesNoRuleTakes",
                                "1 2 3 4 " + kOverflow + "\nhs " + kOverflow + "\nci " + kOverflow +
                                    " 1 1 1\nsl " + kOverflow + " 1 1 1 1\nsc " + kOverflow + " 1 1 1 1 1 1",
                                [](const DrawingState& d) {
                                  EXPECT_EQ(d.EntityOrder.Count(), 1);
                                  EXPECT_EQ(d.GroupScale[0], 1.0);
                                }}),
    ByName());

TEST_F(ReaderTest, ParseRecordPassesOverflowToItsCaller) {
  EXPECT_THROW(ParseRecord("1e400 0 0 0"), RealOverflow);
  EXPECT_NO_THROW(ParseRecord("1e-400 0 0 0"));  // too small: reads as 0
  ASSERT_EQ(State().LineTable.Count(), 1);
  EXPECT_EQ(State().LineTable[0].X1, 0.0);
}

TEST_F(ReadFileTest, LineEndingInLeadByteLosesIt) {
  EXPECT_TRUE(ReadBytesAsFile("1 2 3 4\x82\r\n5 6 7 8\x9F\n"));
  ASSERT_EQ(State().LineTable.Count(), 2);
  EXPECT_EQ(State().LineTable[0].Y2, 4.0);
  EXPECT_EQ(State().LineTable[1].Y2, 8.0);
}

TEST_F(ReadFileTest, HostileBytesAreDropped) {
  const std::string bytes =
      std::string("1\0 2\xFE 3\xFF 4\n", 11) + std::string("\0\0\0\n", 4) + "\xFF\xFE\n\"\n=\n";
  EXPECT_TRUE(ReadBytesAsFile(bytes));
  ASSERT_EQ(State().LineTable.Count(), 1);
  EXPECT_EQ(State().LineTable[0].X1, 1.0);
  EXPECT_EQ(State().LineTable[0].Y2, 4.0);
  EXPECT_EQ(State().EntityOrder.Count(), 1);
}

TEST_F(ReadFileTest, TenMegabyteLines) {
  const std::size_t size = 10 * 1024 * 1024;
  std::string bytes = "ch 0 0 0 0 \"" + std::string(size, 'x') + "\n";
  std::string manyFields;
  manyFields.reserve(size);
  while (manyFields.size() < size) manyFields += "1 ";
  bytes += manyFields + "\n" + std::string(size, '\x82') + "\n1 2 3 4";
  EXPECT_TRUE(ReadBytesAsFile(bytes));
  ASSERT_EQ(State().TextTable.Count(), 1);
  EXPECT_EQ(State().TextTable[0].Text.View(), std::string(255, 'x'));
  ASSERT_EQ(State().LineTable.Count(), 1);
  EXPECT_EQ(State().LineTable[0].Y2, 4.0);
}

}  // namespace
