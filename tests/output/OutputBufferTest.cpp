#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "JwwGaibu/OutputBuffer.h"
#include "TestSupport.h"
#include "output/QueuedLines.h"

namespace {

// A text of the given length whose bytes tell their position, so a wrong cut shows.
std::string NumberedBytes(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('0' + i % 10));
  return text;
}

using PutLineTest = FreshDrawing;

TEST_F(PutLineTest, KeepsTheFirst255Bytes) {
  const std::string longText = NumberedBytes(300);
  PutLine(longText);
  PutLine(NumberedBytes(255));
  PutLine("");
  EXPECT_EQ(QueuedLines(), (std::vector<std::string>{longText.substr(0, 255), NumberedBytes(255), ""}));
}

// The cut counts bytes, not characters: a two-byte character across byte 255 loses its second byte.
TEST_F(PutLineTest, CutsThroughATwoByteCharacter) {
  PutLine(std::string(254, 'a') + "\x82\xA0");
  EXPECT_EQ(QueuedLines().at(0), std::string(254, 'a') + "\x82");
}

TEST_F(PutLineTest, MessageIsKeywordAndAtMost253BytesOfText) {
  const std::string longText = NumberedBytes(260);
  PutMessage(longText);
  PutMessage(kSelectTrianglesText);
  PutMessage("");
  EXPECT_EQ(QueuedLines(),
            (std::vector<std::string>{"h#" + longText.substr(0, 253), "h#" + kSelectTrianglesText, "h#"}));
}

TEST_F(PutLineTest, StorageGrowsInBlocksOf1000) {
  const auto& lines = Drawing().OutputLines;
  EXPECT_EQ(lines.Capacity(), 0);
  PutLine("first");
  EXPECT_EQ(lines.Capacity(), 1000);
  for (int i = 1; i < 1000; ++i) PutLine("sl 0 0 4 0 0 3");
  EXPECT_EQ(lines.Count(), 1000);
  EXPECT_EQ(lines.Capacity(), 1000);
  PutLine("last");
  EXPECT_EQ(lines.Count(), 1001);
  EXPECT_EQ(lines.Capacity(), 2000);
  EXPECT_EQ(QueuedLines().front(), "first");
  EXPECT_EQ(QueuedLines().back(), "last");
  ResetDrawing();
  EXPECT_EQ(lines.Count(), 0);
  EXPECT_EQ(lines.Capacity(), 0);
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
