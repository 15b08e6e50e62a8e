// Reading whole exchange files: line ends, a missing file, the number overflow that stops the
// read, and hostile bytes that must neither crash nor hang the reader.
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
