/*
 * Checks WriteExchangeFile, which writes the bytes of the queued answer in place of the host's
 * exchange file, and WriteNothingToDoAnswer. The fixture derives from FreshDrawing, so each test
 * starts with an empty queue, and it works in a TempFolder. InjectWriteFault makes one chosen step
 * of the write fail, and TearDown clears it so that a fault never carries into another test. A
 * successful write leaves only the target in the folder. A failed one returns false and leaves the
 * old file, the queue and the folder as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "JwwGaibu/ExchangeWriter.h"
#include "JwwGaibu/OutputBuffer.h"
#include "MyFunc/FileAccess.h"
#include "TempFolder.h"
#include "output/QueuedLines.h"

namespace {

namespace fs = std::filesystem;

class WriteExchangeFileTest : public FreshDrawing {
 protected:
  void TearDown() override {
    InjectWriteFault(WriteFault::None);
    FreshDrawing::TearDown();
  }

  TempFolder folder_;
  const fs::path target_ = folder_ / "JWC_TEMP.TXT";
};

// An empty queue is answered with hq, whatever the file held before.
TEST_F(WriteExchangeFileTest, NothingQueuedWritesHq) {
  WriteBytes(target_, "lg0\r\nly0\r\n 0 0 4 0\r\n");
  EXPECT_TRUE(WriteExchangeFile(target_));
  EXPECT_EQ(ReadBytes(target_), "hq\r\n");
}

// The old content is far longer than the answer, so any leftover tail would show. The message ends
// in a quote and is joined to the next line. Afterwards the folder must hold only the target.
TEST_F(WriteExchangeFileTest, ReplacesTheHostFileByteForByte) {
  WriteBytes(target_, std::string(5000, 'x'));
  PutLine("bz");
  PutMessage("\x82\xA0\x22");  // ends in a quote: joined with the next line
  PutLine("lc10 255");
  PutLine("sl 0 0 4 0 0 3");
  EXPECT_TRUE(WriteExchangeFile(target_));
  EXPECT_EQ(ReadBytes(target_), "bz\r\nh#\x82\xA0\"lc10 255\r\nsl 0 0 4 0 0 3\r\n");
  EXPECT_TRUE(fs::exists(target_));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1)
      << "a temporary file was left";
}

TEST_F(WriteExchangeFileTest, CreatesTheFileWhenMissing) {
  PutLine("lc5");
  EXPECT_TRUE(WriteExchangeFile(target_));
  EXPECT_EQ(ReadBytes(target_), "lc5\r\n");
}

// A failed write must not create the missing folder or anything else.
TEST_F(WriteExchangeFileTest, FailsQuietlyInAFolderThatDoesNotExist) {
  PutLine("lc5");
  EXPECT_FALSE(WriteExchangeFile(folder_ / "missing" / "JWC_TEMP.TXT"));
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// Linux allows no new files under /proc, so creation fails here without any injected fault.
TEST_F(WriteExchangeFileTest, FailsQuietlyWhereNoFileCanBeCreated) {
  PutLine("lc5");
  EXPECT_FALSE(WriteExchangeFile("/proc/kelvaro-answer.txt"));
  EXPECT_FALSE(fs::exists("/proc/kelvaro-answer.txt"));
}

// A directory at the target path is neither replaced nor emptied: the write fails and the
// directory, with its file, stays the only entry in the folder.
TEST_F(WriteExchangeFileTest, LeavesAFolderAtThePathAlone) {
  fs::create_directory(target_);
  WriteBytes(target_ / "keep.txt", "keep");
  PutLine("lc5");
  EXPECT_FALSE(WriteExchangeFile(target_));
  EXPECT_EQ(ReadBytes(target_ / "keep.txt"), "keep");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
}

// A failed write leaves the file as it was (by then the "hq" put in place of the selection)
// and no temporary file, and keeps the queue for another try.
TEST_F(WriteExchangeFileTest, EachFailedStepLeavesTheFileAsItWasAndKeepsTheQueue) {
  PutLine("pl");
  PutLine("sl 0 0 4 0 0 3");
  PutLine("#");
  const std::string answer = AnswerBytes();
  // Each fault is tried in turn on the same queue. Writing hq again before each try makes every
  // round start from the same file, and comparing AnswerBytes shows that the queue was not used
  // up. After the loop, a clean write must produce exactly those bytes.
  for (WriteFault fault : {WriteFault::CreateAny, WriteFault::Write, WriteFault::FlushToDisk, WriteFault::Close,
                           WriteFault::Move}) {
    WriteBytes(target_, "hq\r\n");
    InjectWriteFault(fault);
    EXPECT_FALSE(WriteExchangeFile(target_)) << static_cast<int>(fault);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(ReadBytes(target_), "hq\r\n") << static_cast<int>(fault);
    EXPECT_EQ(AnswerBytes(), answer);
  }
  InjectWriteFault(WriteFault::None);
  EXPECT_TRUE(WriteExchangeFile(target_));
  EXPECT_EQ(ReadBytes(target_), answer);
}

// The selection is replaced by "hq" the moment it has been read; when no file can be written
// there at all, it is deleted rather than left for the host to carry out a second time.
TEST_F(WriteExchangeFileTest, NothingToDoAnswerTakesThePlaceOfTheSelection) {
  WriteBytes(target_, "0 0 4 0\r\n4 0 0 3\r\n0 3 0 0\r\n");
  WriteNothingToDoAnswer(target_);
  EXPECT_EQ(ReadBytes(target_), "hq\r\n");
  WriteBytes(target_, "0 0 4 0\r\n");
  // Because creation fails, the second call cannot put hq in place and must remove the selection,
  // which leaves the folder empty.
  InjectWriteFault(WriteFault::CreateAny);
  WriteNothingToDoAnswer(target_);
  EXPECT_TRUE(fs::is_empty(folder_.Path()));
}

// The join rule of the answer file.
struct AnswerCase {
  const char* name;
  std::vector<std::string> queued;
  std::string bytes;
};

PRINT_CASE_BY_NAME(AnswerCase)

using AnswerBytesTest = FreshDrawingWithParam<AnswerCase>;

TEST_P(AnswerBytesTest, EndsLinesWithCrLfAndJoinsAfterAQuote) {
  for (const std::string& line : GetParam().queued) PutLine(line);
  EXPECT_EQ(AnswerBytes(), GetParam().bytes);
}

// Lines end with CRLF, but a line ending in a quote is joined to the next with no break, and the
// joined pair is always ended. So a quote on the second line starts no further join, and
// four_quoted_lines pairs 1 with 2 and 3 with 4. A quoted last line gets no ending at all. An
// empty line after a quote only ends the line. The last row shows that the quote is looked for
// after the 255-byte cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerBytesTest,
    testing::Values(
        AnswerCase{"nothing_queued", {}, "hq\r\n"}, AnswerCase{"one_line", {"lc5"}, "lc5\r\n"},
        AnswerCase{"empty_line", {""}, "\r\n"}, AnswerCase{"empty_lines", {"", "", "x"}, "\r\n\r\nx\r\n"},
        AnswerCase{"quote_joins_next", {"A\"", "B"}, "A\"B\r\n"},
        AnswerCase{"joined_line_is_always_ended", {"A\"", "B\"", "C"}, "A\"B\"\r\nC\r\n"},
        AnswerCase{"three_quoted_lines", {"A\"", "B\"", "C\""}, "A\"B\"\r\nC\""},
        AnswerCase{"quoted_last_line_has_no_end", {"x", "A\""}, "x\r\nA\""},
        AnswerCase{"quote_alone", {"\""}, "\""}, AnswerCase{"quote_then_empty", {"A\"", ""}, "A\"\r\n"},
        AnswerCase{"empty_then_quote", {"", "\"", "y"}, "\r\n\"y\r\n"},
        AnswerCase{"quote_inside_is_plain", {"a\"b", "c"}, "a\"b\r\nc\r\n"},
        AnswerCase{"four_quoted_lines", {"1\"", "2\"", "3\"", "4\""}, "1\"2\"\r\n3\"4\"\r\n"},
        AnswerCase{"shift_jis_unchanged", {"h#" + kSelectTrianglesText}, "h#" + kSelectTrianglesText + "\r\n"},
        AnswerCase{"cut_line_ending_in_quote_joins",
                   {std::string(254, 'a') + "\"tail", "next"},
                   std::string(254, 'a') + "\"next\r\n"}),
    ByName());

}  // namespace
