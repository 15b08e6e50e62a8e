/*
 * Checks that settings text and Settings values convert both ways. Each round-trip case pairs
 * exact file bytes with a value. The parser must read the bytes to that value field by field, and
 * the formatter must write the value back to the same bytes. A separate test covers files the
 * program did not write, where the seventh line is optional and line ends may differ.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TestSupport.h"
#include "Unit1/Settings.h"

namespace {

// Settings files that the program writes itself read back to the same value and the same bytes.
struct RoundTripCase {
  const char* name;
  std::string bytes;
  Settings settings;
};

PRINT_CASE_BY_NAME(RoundTripCase)

class SettingsRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

// Fields are compared one by one so that a failure names the field that differs.
TEST_P(SettingsRoundTripTest, ParsesToTheValueAndFormatsBackToTheBytes) {
  const Settings parsed = ParseSettings(GetParam().bytes);
  const Settings& expected = GetParam().settings;
  EXPECT_EQ(parsed.SavedLeft, expected.SavedLeft);
  EXPECT_EQ(parsed.SavedTop, expected.SavedTop);
  EXPECT_EQ(parsed.ColorIndex, expected.ColorIndex);
  EXPECT_EQ(parsed.UseArbitraryColor, expected.UseArbitraryColor);
  EXPECT_EQ(parsed.ArbitraryColor, expected.ArbitraryColor);
  EXPECT_EQ(parsed.BracketAsCurve, expected.BracketAsCurve);
  EXPECT_EQ(parsed.FillClosedRegions, expected.FillClosedRegions);
  // The bytes are formatted from the expected value, not the parsed one, so the formatter is
  // checked apart from the parser.
  EXPECT_EQ(FormatSettings(expected), GetParam().bytes);
}

// Defaults and RegionsFilled differ only in the fill flag, and a seventh line "1" appears only for
// RegionsFilled. INT32_MIN checks the low end of the int range.
INSTANTIATE_TEST_SUITE_P(Files, SettingsRoundTripTest,
                         testing::Values(RoundTripCase{"Defaults", "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n",
                                                       Settings{}},
                                         RoundTripCase{"EveryField", "100\r\n200\r\n12\r\n1\r\n255\r\n1\r\n",
                                                       Settings{100, 200, 12, 1, 255, true}},
                                         RoundTripCase{"NegativePositionAndNoSelection",
                                                       "-30\r\n-2147483648\r\n-1\r\n2\r\n16777215\r\n0\r\n",
                                                       Settings{-30, INT32_MIN, -1, 2, 16777215, false}},
                                         // A seventh line only while closed regions are filled.
                                         RoundTripCase{"RegionsFilled", "0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n",
                                                       Settings{0, 0, 0, 0, 0, true, true}}),
                         ByName());

// Files from elsewhere: a seventh line other than "1" and files of other lengths.
TEST(SettingsSeventhLine, OnlyATrueFlagFillsClosedRegions) {
  // Six lines leave the flag false, and so does a seventh "0". Bare newline ends with no final
  // newline still read "1" as true, and a one-line file gives false.
  EXPECT_FALSE(ParseSettings("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n").FillClosedRegions);
  EXPECT_FALSE(ParseSettings("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n").FillClosedRegions);
  EXPECT_TRUE(ParseSettings("0\n0\n0\n0\n0\n0\n1").FillClosedRegions);
  EXPECT_FALSE(ParseSettings("1\r\n").FillClosedRegions);
}

}  // namespace
