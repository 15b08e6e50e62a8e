/*
 * Pins down the number text of the answer: RealToText and AppendRealText write a double rounded to
 * 15 significant digits, and AppendIntText writes a 64-bit integer in plain decimal. The tables
 * fix where fixed notation ends, how rounding carries, and how exponents are written.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "MyFunc/NumberText.h"
#include "TestSupport.h"

namespace {

struct RealTextCase {
  const char* name;
  double value;
  const char* text;
};

PRINT_CASE_BY_NAME(RealTextCase)

class RealTextTest : public testing::TestWithParam<RealTextCase> {};

// Rounding to 15 digits hides binary error: 0.1 + 0.2 is 0.30000000000000004 and prints as 0.3,
// and 1/3 stops after fifteen threes. Trailing zeros and a trailing point are dropped, and minus
// zero prints as 0 with no sign.
TEST_P(RealTextTest, Writes15SignificantDigits) {
  EXPECT_EQ(RealToText(GetParam().value), GetParam().text);
}

// The documented table of the answer's number text.
INSTANTIATE_TEST_SUITE_P(
    Documented, RealTextTest,
    testing::Values(RealTextCase{"one", 1.0, "1"}, RealTextCase{"half", 0.5, "0.5"},
                    RealTextCase{"negative", -2.25, "-2.25"}, RealTextCase{"integer", 1200.0, "1200"},
                    RealTextCase{"fraction", 123456.789, "123456.789"},
                    RealTextCase{"point_one_plus_point_two", 0.1 + 0.2, "0.3"},
                    RealTextCase{"one_third", 1.0 / 3.0, "0.333333333333333"},
                    RealTextCase{"two_thirds", 2.0 / 3.0, "0.666666666666667"},
                    RealTextCase{"smallest_fixed", 0.0001, "0.0001"},
                    RealTextCase{"small_fixed", 0.00012, "0.00012"},
                    RealTextCase{"largest_short_exponent", 0.00001, "1E-5"},
                    RealTextCase{"short_exponent_fraction", 0.000012, "1.2E-5"},
                    RealTextCase{"small_exponent", 1.5e-7, "1.5E-7"},
                    RealTextCase{"largest_fixed", 999999999999999.0, "999999999999999"},
                    RealTextCase{"ten_to_the_15", 1e15, "1E15"},
                    RealTextCase{"sixteen_digits", 1234567890123456.0, "1.23456789012346E15"},
                    RealTextCase{"large_exponent", 2e20, "2E20"},
                    RealTextCase{"seventeen_digits", 12.345678901234567, "12.3456789012346"},
                    RealTextCase{"minus_zero", -0.0, "0"}),
    ByName());

// Fixed notation covers rounded magnitudes from 1e-4 up to below 1e15. Outside that range the form
// is a mantissa without trailing zeros, then E, then the exponent, with no plus sign and no
// padding. The range is judged on the rounded value. 9.999999999999996 carries to 10,
// 0.00009999999999999999 rounds to 0.0001 and stays fixed, and 999999999999999.6 becomes 1E15.
INSTANTIATE_TEST_SUITE_P(
    Hard, RealTextTest,
    testing::Values(RealTextCase{"zero", 0.0, "0"},
                    RealTextCase{"carry_into_new_digit", 9.999999999999996, "10"},
                    RealTextCase{"carry_across_fixed_boundary", 0.00009999999999999999, "0.0001"},
                    RealTextCase{"just_below_fixed", 0.00009999, "9.999E-5"},
                    RealTextCase{"rounds_down_to_fixed", 999999999999999.4, "999999999999999"},
                    RealTextCase{"rounds_up_to_exponent", 999999999999999.6, "1E15"},
                    RealTextCase{"zeros_filled_before_point", 1e14, "100000000000000"},
                    RealTextCase{"largest_32_bit_integer", 4294967295.0, "4294967295"},
                    RealTextCase{"integer_above_32_bits", -8589934593.0, "-8589934593"},
                    RealTextCase{"fifteen_digits_rounded", 123456789012345.6, "123456789012346"},
                    RealTextCase{"zeros_after_point", 0.000123456789012345678, "0.000123456789012346"},
                    RealTextCase{"negative_exponent_form", -0.00001, "-1E-5"},
                    RealTextCase{"negative_sixteen_digits", -1234567890123456.0, "-1.23456789012346E15"},
                    RealTextCase{"negative_fraction", -0.1, "-0.1"},
                    RealTextCase{"three_digit_exponent", 1e100, "1E100"},
                    RealTextCase{"negative_three_digit_exponent", 1.5e-100, "1.5E-100"},
                    RealTextCase{"smallest_subnormal", 5e-324, "4.94065645841247E-324"},
                    RealTextCase{"smallest_normal", DBL_MIN, "2.2250738585072E-308"},
                    RealTextCase{"largest", DBL_MAX, "1.79769313486232E308"},
                    RealTextCase{"negative_largest", -DBL_MAX, "-1.79769313486232E308"},
                    RealTextCase{"all_nines_rounded", 0.99999999999999994, "1"},
                    RealTextCase{"scaled_coordinate", 1234.5 * 0.001, "1.2345"},
                    // Exact halves (16-digit integers held exactly) round the magnitude up.
                    RealTextCase{"exact_half_rounds_up", 1000000000000005.0, "1.00000000000001E15"},
                    RealTextCase{"exact_half_up_not_to_even", 1000000000000025.0, "1.00000000000003E15"},
                    RealTextCase{"negative_exact_half", -1000000000000005.0, "-1.00000000000001E15"}),
    ByName());

// Text is added after what the string already holds, with no separator; the caller writes the
// spaces between fields.
TEST(RealText, AppendsAfterWhatIsThere) {
  std::string line = "sl ";
  AppendRealText(line, 1.5);
  line.push_back(' ');
  AppendRealText(line, -0.00001);
  EXPECT_EQ(line, "sl 1.5 -1E-5");
}

// The int64 minimum is in the table because its magnitude is the one value that does not fit in
// int64.
TEST(IntText, WritesPlainDecimal) {
  const struct {
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},
               {7, "7"},
               {-7, "-7"},
               {16777215, "16777215"},
               {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
               {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}};
  for (const auto& c : cases) {
    std::string text = "lc";
    AppendIntText(text, c.value);
    EXPECT_EQ(text, std::string("lc") + c.text);
  }
}

}  // namespace
