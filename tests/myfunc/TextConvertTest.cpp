/*
 * Pins down the text-to-value conversions TextToInt, TextToReal, StripText, TextToFlag and
 * FlagToText, each driven by a table of named cases through a value-parameterised test. The tables
 * fix the rule that bad text of any kind gives zero or false rather than an error. The one
 * exception is a well-formed real number beyond the range of a double, which throws RealOverflow.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "MyFunc/TextConvert.h"
#include "TestSupport.h"

namespace {

// ---------------------------------------------------------------------------------------------
// TextToInt

struct IntCase {
  const char* name;
  std::string text;
  std::int32_t expected;
};

PRINT_CASE_BY_NAME(IntCase)

class TextToIntTest : public testing::TestWithParam<IntCase> {};

// A result of zero cannot tell a rejected text from a real "0", so the rows with nonzero values
// and the sign and prefix rows carry the checks.
TEST_P(TextToIntTest, GivesValueOrZero) {
  EXPECT_EQ(TextToInt(GetParam().text), GetParam().expected);
}

// The rows fix the accepted form: leading spaces only (a tab is rejected), at most one sign
// directly before the digits, then decimal digits or a hex body after 0x, 0X, $, x or X, with
// nothing after. A decimal value must fit the 32-bit signed range, so 2147483648 gives 0. Hex
// takes any 32 bits and reinterprets them, so $FFFFFFFF gives -1 and -$FFFFFFFF gives 1. Leading
// zeros never count toward either limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToIntTest,
    testing::Values(
        IntCase{"plain", "42", 42}, IntCase{"leading_blank", " 42", 42}, IntCase{"trailing_blank", "42 ", 0},
        IntCase{"leading_tab_is_not_a_blank", "\t42", 0}, IntCase{"plus", "+7", 7},
        IntCase{"minus", "-7", -7}, IntCase{"sign_alone", "-", 0}, IntCase{"two_signs", "+-7", 0},
        IntCase{"blank_after_sign", "- 7", 0}, IntCase{"leading_zeros", "007", 7}, IntCase{"empty", "", 0},
        IntCase{"blanks_only", "   ", 0}, IntCase{"largest", "2147483647", 2147483647},
        IntCase{"one_beyond_largest", "2147483648", 0},
        IntCase{"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        IntCase{"one_below_smallest", "-2147483649", 0}, IntCase{"many_digits", "99999999999999999999", 0},
        IntCase{"zeros_before_largest", "000000000002147483647", 2147483647},
        IntCase{"partial_number", "12abc", 0}, IntCase{"exponent", "1e3", 0}, IntCase{"point", "3.0", 0},
        IntCase{"hex_0x", "0x1f", 31}, IntCase{"hex_0X", "0X1F", 31}, IntCase{"hex_dollar", "$1F", 31},
        IntCase{"hex_x", "x1f", 31}, IntCase{"hex_X", "XA", 10}, IntCase{"layer_code_a", "$a", 10},
        IntCase{"layer_code_F", "$F", 15}, IntCase{"dollar_alone", "$", 0}, IntCase{"0x_alone", "0x", 0},
        IntCase{"hex_bad_digit", "$1G", 0}, IntCase{"hex_trailing_blank", "$1F ", 0},
        IntCase{"hex_all_ones_is_minus_one", "$FFFFFFFF", -1},
        IntCase{"hex_top_bit", "$80000000", std::numeric_limits<std::int32_t>::min()},
        IntCase{"hex_33_bits", "$100000000", 0},
        IntCase{"hex_leading_zeros_do_not_count", "$000000000FF", 255}, IntCase{"hex_negated", "-$10", -16},
        IntCase{"hex_minus_all_ones", "-$FFFFFFFF", 1}, IntCase{"hex_plus", "+0x10", 16},
        IntCase{"hex_after_blanks", "  $10", 16}),
    ByName());

// ---------------------------------------------------------------------------------------------
// TextToReal

struct RealCase {
  const char* name;
  std::string text;
  double expected;
};

PRINT_CASE_BY_NAME(RealCase)

class TextToRealTest : public testing::TestWithParam<RealCase> {};

// EXPECT_EQ alone would accept 0.0 for -0.0 because they compare equal; the signbit check gives
// the minus_zero and negative_tiny rows their meaning.
TEST_P(TextToRealTest, GivesValueOrZero) {
  const double value = TextToReal(GetParam().text);
  EXPECT_EQ(value, GetParam().expected);
  EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected)) << "sign of " << value;
}

// Accepted real texts have leading spaces, an optional sign, digits with at most one point and at
// least one digit, and an optional e or E exponent that must have digits of its own. Hex, inf,
// nan, a comma, a tab and any trailing byte give 0.0. A value below the subnormal range becomes
// zero but keeps its sign. many_digits shows that a long decimal still rounds to the nearest
// double, here 0.1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToRealTest,
    testing::Values(
        RealCase{"exponent", "1.5e3", 1500.0}, RealCase{"negative", "-0.25", -0.25},
        RealCase{"leading_blank", " 12", 12.0}, RealCase{"trailing_blank", "12 ", 0.0},
        RealCase{"exponent_without_digits", "1E", 0.0}, RealCase{"exponent_sign_only", "1e+", 0.0},
        RealCase{"empty", "", 0.0}, RealCase{"point_first", ".5", 0.5}, RealCase{"point_last", "5.", 5.0},
        RealCase{"plus_alone", "+", 0.0}, RealCase{"minus_point", "-.", 0.0},
        RealCase{"point_alone", ".", 0.0}, RealCase{"plus_value", "+2.5", 2.5},
        RealCase{"upper_E_negative", "25E-1", 2.5}, RealCase{"exponent_plus", "2.5e+2", 250.0},
        RealCase{"partial_number", "12abc", 0.0}, RealCase{"comma", "1,5", 0.0},
        RealCase{"two_points", "1.2.3", 0.0}, RealCase{"hex", "0x10", 0.0}, RealCase{"inf_word", "inf", 0.0},
        RealCase{"nan_word", "nan", 0.0}, RealCase{"tab", "\t1", 0.0}, RealCase{"minus_zero", "-0", -0.0},
        RealCase{"tiny_becomes_zero", "1E-400", 0.0}, RealCase{"negative_tiny_becomes_zero", "-1E-400", -0.0},
        RealCase{"subnormal", "4.9e-324", 4.9406564584124654e-324},
        RealCase{"smallest_normal", "2.2250738585072014e-308", DBL_MIN},
        RealCase{"largest", "1.7976931348623157e308", DBL_MAX},
        RealCase{"many_digits", "0.1000000000000000055511151231257827", 0.1},
        RealCase{"huge_exponent_of_zero", "0e99999", 0.0}),
    ByName());

// A number beyond the range of a double is not bad text: it raises the one error that ends
// the reading of the exchange file.
TEST(TextToRealOverflow, ThrowsBeyondTheRangeOfADouble) {
  // Each text is well formed but above DBL_MAX: 1.8e308 lies just beyond it, 0.001e312 has a small
  // mantissa pushed over by its exponent, and the last exponent is too long for any integer type.
  for (const char* text : {"1E400", "-1E400", "1.8e308", "0.001e312", "1e99999999999999999999"}) {
    EXPECT_THROW(TextToReal(text), RealOverflow) << text;
  }
  // This is 401 digits with no exponent, so the overflow comes from the digits alone.
  const std::string manyDigits = "1" + std::string(400, '0');
  EXPECT_THROW(TextToReal(manyDigits), RealOverflow);
}

TEST(TextToRealOverflow, TinyValuesAndBadTextDoNotThrow) {
  // These are the mirror cases. Underflow gives zero rather than throwing, and an overflowing
  // value followed by any other byte is bad text that gives 0.0 without throwing.
  for (const char* text : {"1e-400", "0.0000001e-320", "1e-99999999999999999999", "1e400x", "1E400 "}) {
    // The EXPECT_EQ sits inside EXPECT_NO_THROW so that an exception fails the row and the loop
    // goes on to the next text.
    EXPECT_NO_THROW(EXPECT_EQ(TextToReal(text), 0.0)) << text;
  }
}

// ---------------------------------------------------------------------------------------------
// StripText and TextToFlag

struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

PRINT_CASE_BY_NAME(TextCase)

class StripTextTest : public testing::TestWithParam<TextCase> {};

// StripText drops ASCII blanks and control bytes anywhere in the text, and drops the two-byte
// blank of the first row only where that pair starts a character. A byte that follows a lead byte
// is a trail byte and is kept even when it has the value of a blank. 0x7F and single-byte katakana
// are kept, and so is a lead byte at the very end.
TEST_P(StripTextTest, DropsBlanksAndControls) {
  EXPECT_EQ(StripText(GetParam().text), GetParam().expected);
}

// all_controls builds its text with an explicit length of 4 so that the embedded NUL byte is part
// of the input; a plain literal would end at it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripTextTest,
    testing::Values(TextCase{"full_width_blanks_around", "\x81\x40ON \x81\x40", "ON"},
                    TextCase{"blanks_inside", "t r u e", "true"},
                    TextCase{"tab_and_line_ends", "a\tb\r\nc", "abc"},
                    TextCase{"all_controls", std::string("\x01\x1F\x00x", 4), "x"},
                    TextCase{"trail_byte_blank_kept", "\x82\x20", "\x82\x20"},
                    TextCase{"trail_byte_0x81_starts_no_blank", "\x81\x81\x40", "\x81\x81\x40"},
                    TextCase{"half_width_katakana_kept", "\xB1 \xDF", "\xB1\xDF"},
                    TextCase{"delete_byte_kept", "\x7F", "\x7F"},
                    TextCase{"kanji_kept", "\x90\x5E \x90\xB3", "\x90\x5E\x90\xB3"},
                    TextCase{"lead_byte_at_end_kept", "a\x90", "a\x90"}, TextCase{"empty", "", ""}),
    ByName());

struct FlagCase {
  const char* name;
  std::string text;
  bool expected;
};

PRINT_CASE_BY_NAME(FlagCase)

class TextToFlagTest : public testing::TestWithParam<FlagCase> {};

// After stripping, TextToFlag accepts a text that upper-cases to a non-empty prefix of TRUE, or
// one of the fixed true texts: 1, the full-width one, ON, and the two-byte texts of the shin and
// sei rows. Anything longer, such as TRUE1, anything numeric-looking, such as 1.0, and the empty
// text give false.
TEST_P(TextToFlagTest, AcceptsTheTrueTexts) {
  EXPECT_EQ(TextToFlag(GetParam().text), GetParam().expected);
}

// The last two rows tie FlagToText to TextToFlag, so a flag the program writes reads back as the
// same flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToFlagTest,
    testing::Values(FlagCase{"T", "T", true}, FlagCase{"tr", "tr", true}, FlagCase{"tRu", "tRu", true},
                    FlagCase{"tRuE", "tRuE", true}, FlagCase{"one", "1", true},
                    FlagCase{"full_width_one", "\x82\x50", true}, FlagCase{"white_circle", "\x81\x9B", true},
                    FlagCase{"on", "on", true}, FlagCase{"On_between_blanks", " On ", true},
                    FlagCase{"shin", "\x90\x5E", true}, FlagCase{"sei", "\x90\xB3", true},
                    FlagCase{"spread_with_full_width_blank", "t\x81\x40r u\te", true},
                    FlagCase{"TRUE1", "TRUE1", false}, FlagCase{"OFF", "OFF", false},
                    FlagCase{"YES", "YES", false}, FlagCase{"zero", "0", false},
                    FlagCase{"one_point_zero", "1.0", false},
                    FlagCase{"full_width_true", "\x82\x94\x82\x92\x82\x95\x82\x85", false},
                    FlagCase{"empty", "", false},
                    // 0x70 is "p" as a single byte; upper-cased it would be 0x50 and the pair would read as
                    // the full-width one. A trail byte is never upper-cased.
                    FlagCase{"trail_byte_not_upper_cased", "\x82\x70", false},
                    FlagCase{"trail_0x61_not_upper_cased", "\x82\x61", false},
                    FlagCase{"FlagToText_true", FlagToText(true), true},
                    FlagCase{"FlagToText_false", FlagToText(false), false}),
    ByName());

// The written flag is a digit rather than a word.
TEST(FlagToText, GivesOneOrZero) {
  EXPECT_STREQ(FlagToText(true), "1");
  EXPECT_STREQ(FlagToText(false), "0");
}

}  // namespace
