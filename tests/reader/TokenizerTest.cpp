/*
 * Drives RecordTokenizer::Split over single lines and checks the fields it yields. The cases cover
 * how blanks and tabs separate fields, how a quote or an equals sign ends separation, and how the
 * bytes the tokenizer treats as lead bytes carry the next byte with them. They also cover which
 * control bytes vanish and how fields past the thirty-second are dropped. A separate test checks
 * that repeated Split calls on one tokenizer show only the newest line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JwwGaibu/RecordTokenizer.h"
#include "ReaderFixture.h"

namespace {

struct SplitCase {
  std::string name;
  std::string line;
  std::vector<std::string> fields;  // empty: the line holds no record (FieldCount 0)
};

PRINT_CASE_BY_NAME(SplitCase)

std::string Words(int count, const std::string& tail = "") {
  // Joins "w0", "w1", ... with single blanks and appends tail as it is; Words(3, " ") gives "w0 w1
  // w2 ".
  std::string line;
  for (int i = 0; i < count; ++i) line += (i ? " w" : "w") + std::to_string(i);
  return line + tail;
}

// The fields Words(count) must split into; for 3 that is {"w0", "w1", "w2"}.
std::vector<std::string> WordFields(int count) {
  std::vector<std::string> fields;
  for (int i = 0; i < count; ++i) fields.push_back("w" + std::to_string(i));
  return fields;
}

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, GivesFields) {
  const SplitCase& c = GetParam();
  RecordTokenizer tokenizer;
  // The record is a reference into the tokenizer, and each Split rewrites it, as the last test
  // shows.
  const RecordFields& record = tokenizer.Split(c.line);
  // ASSERT so that the loop below never indexes c.fields past its end.
  ASSERT_EQ(record.FieldCount, static_cast<int>(c.fields.size()));
  for (int i = 0; i < record.FieldCount; ++i) EXPECT_EQ(record.Field(i), c.fields[i]) << "field " << i;
  // Every slot from FieldCount up to kMaxFields must read empty, so nothing left over from
  // splitting shows through.
  for (int i = record.FieldCount; i < kMaxFields; ++i) EXPECT_TRUE(record.Field(i).empty()) << "field " << i;
}

// "ci 1 2 3 " gets a fifth, empty field from its trailing blank, while a lone quote or a line of
// blanks opens none. After a quote the rest of the line is one field, with that quote and any tabs
// dropped and blanks and later quotes kept. A lead byte at the end of the line has no byte to
// carry and is dropped. Control bytes, NUL, 0xFE and 0xFF vanish, but 0x7F stays.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, SplitTest,
    ::testing::Values(
        SplitCase{"FourNumbers", "10 20 30 40", {"10", "20", "30", "40"}},
        SplitCase{"LeadingBlanksAndTabs", " \t  bz", {"bz"}},
        SplitCase{"RunsOfSeparatorsCountOnce", "ci\t 1  \t2 3", {"ci", "1", "2", "3"}},
        SplitCase{"TrailingBlankOpensCountedEmptyField", "ci 1 2 3 ", {"ci", "1", "2", "3", ""}},
        SplitCase{"TrailingRunOpensOneField", "ci 1 2 3 \t ", {"ci", "1", "2", "3", ""}},
        SplitCase{
            "QuoteEndsSeparationAndIsDropped", "ch 1 2 3 4 \"a  \"b", {"ch", "1", "2", "3", "4", "a  \"b"}},
        SplitCase{"QuoteInsideFieldJoinsRest", "ab\"c d", {"abc d"}},
        SplitCase{
            "TabInQuotedTextDroppedBlankKept", "ch 1 2 3 4 \"a\tb c", {"ch", "1", "2", "3", "4", "ab c"}},
        SplitCase{"EqualsStaysAndEndsSeparation",
                  "file=C:\\My Drawings\\a b.dat",
                  {"file=C:\\My Drawings\\a b.dat"}},
        SplitCase{"EqualsInLaterField", "a b=c \"d", {"a", "b=c \"d"}},
        SplitCase{"EqualsAfterQuoteIsPlain", "\"x=y z", {"x=y z"}},
        SplitCase{"LeadByteHidesBlank", "\x82\x20x y", {"\x82\x20x", "y"}},
        SplitCase{"LeadByteHidesQuote", "\x81\"a b", {"\x81\"a", "b"}},
        SplitCase{"LeadByteHidesEquals", "\x81=a b", {"\x81=a", "b"}},
        SplitCase{
            "LeadByteHidesControlByte", std::string("\xE0\x01 b", 4), {std::string("\xE0\x01", 2), "b"}},
        SplitCase{"LeadByte0x80", "\x80 x", {"\x80 x"}}, SplitCase{"LeadByte0xFD", "\xFD x", {"\xFD x"}},
        SplitCase{"HalfWidthKanaIsOneByte", "\xA1 \xDF", {"\xA1", "\xDF"}},
        SplitCase{"LeadByteAtEndDropped", "ab \x82", {"ab", ""}},
        SplitCase{"LeadByteAtEndOfFieldDropped", "ab\x9F", {"ab"}},
        SplitCase{"ControlBytesDropped",
                  std::string("a\x01"
                              "b\rc\x7F",
                              6),
                  {"abc\x7F"}},
        SplitCase{"NulDropped",
                  std::string("1\0"
                              "0 2",
                              5),
                  {"10", "2"}},
        SplitCase{"FeAndFfDropped",
                  "a\xFE\xFF"
                  "b \xFF",
                  {"ab", ""}},
        SplitCase{"QuoteThenBlankKeepsBlank", "\" x", {" x"}}, SplitCase{"EmptyLine", "", {}},
        SplitCase{"BlanksAndTabsOnly", "  \t ", {}}, SplitCase{"LoneQuote", "\"", {}},
        SplitCase{"ControlBytesOnly", "\r\x01\xFE", {}},
        SplitCase{"ThirtyTwoFields", Words(32), WordFields(32)},
        SplitCase{"ThirtyThirdFieldDropped", Words(33), WordFields(32)},
        SplitCase{"BlankAfterThirtySecondOpensNothing", Words(32, " "), WordFields(32)},
        SplitCase{"QuoteBeyondThirtySecondDropped", Words(32, " \"a b c"), WordFields(32)},
        SplitCase{"QuoteInThirtySecondKeepsRest", Words(31, " \"x y z"),
                  [] {
                    // Thirty-one words and then the quoted rest as the thirty-second field, with
                    // its quote dropped and its blanks kept.
                    auto fields = WordFields(31);
                    fields.push_back("x y z");
                    return fields;
                  }()}),
    ByName());

// The fields are views into one buffer that the tokenizer keeps: a shorter line after a longer
// one must not show bytes of the longer one.
TEST(Tokenizer, ReusedBufferHoldsOnlyTheNewLine) {
  RecordTokenizer tokenizer;
  // Five fields of up to eight bytes, so leftovers would show in the two short fields and in the
  // third slot.
  tokenizer.Split("aaaaaaaa bbbbbbbb cccccccc dddddddd eeee");
  const RecordFields& record = tokenizer.Split("x y");
  ASSERT_EQ(record.FieldCount, 2);
  EXPECT_EQ(record.Field(0), "x");
  EXPECT_EQ(record.Field(1), "y");
  // The third slot held "cccccccc" after the first line and must now read empty.
  EXPECT_TRUE(record.Field(2).empty());
}

}  // namespace
