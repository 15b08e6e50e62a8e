/*
 * Checks how PutLine and PutMessage store lines in the drawing's output queue. Each line is cut to
 * its first 255 bytes, a message is h# followed by at most 253 bytes of text, and storage grows in
 * blocks of 1000 lines. FreshDrawing gives each test an empty queue, and QueuedLines reads it
 * back.
 */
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
  // The digits 0 to 9 repeat, so a cut at the wrong byte shows up as a different tail.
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

// 253 bytes of text plus the two-byte keyword keep a message within the 255-byte line limit.
TEST_F(PutLineTest, MessageIsKeywordAndAtMost253BytesOfText) {
  const std::string longText = NumberedBytes(260);
  PutMessage(longText);
  PutMessage(kSelectTrianglesText);
  PutMessage("");
  EXPECT_EQ(QueuedLines(),
            (std::vector<std::string>{"h#" + longText.substr(0, 253), "h#" + kSelectTrianglesText, "h#"}));
}

// Capacity is zero until the first line, 1000 after it and 2000 once the 1001st line arrives.
// ResetDrawing returns it to zero rather than keeping the block.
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

}  // namespace
