#include "MyFunc/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kSignificantDigits = 15;

// The value rounded to 15 significant digits, as digits d1..dn (no trailing zeros, d1 != 0)
// and the exponent E with value = 0.d1..dn * 10^E.
struct RoundedDecimal {
  char digits[kSignificantDigits];
  int digitCount = 0;
  int exponent = 0;
};

// Significant digits of a double's exact decimal expansion: the smallest subnormal has 751,
// no double has more than 767.
constexpr int kExactDigits = 767;
// Digits asked for on the fast path: two beyond the fifteen kept.
constexpr int kGuardedDigits = kSignificantDigits + 2;

struct DecimalDigits {
  char digits[kGuardedDigits];  // the first 17 significant digits, zero padded
  int exponent = 0;             // decimal exponent of the first digit
};

// The first digits of the value in scientific form, as std::to_chars writes them for the
// given precision (exact binary value, correctly rounded, locale free). to_chars writes no
// terminating NUL, so every scan stops at its end pointer.
DecimalDigits ScientificDigits(double magnitude, int precision) {
  char text[kExactDigits + 16];
  const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, precision);
  DecimalDigits decimal{};
  std::fill(decimal.digits, decimal.digits + kGuardedDigits, '0');
  int digitCount = 0;
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.' && digitCount < kGuardedDigits) decimal.digits[digitCount++] = *p;
  }
  const char* exponentText = p + 1;
  if (exponentText < result.ptr && *exponentText == '+') ++exponentText;
  std::from_chars(exponentText, result.ptr, decimal.exponent);
  return decimal;
}

// The shortest text that reads back as the value (to_chars without a precision). When it has
// at most 15 digits it is the value rounded to 15 digits: a double lies within half a unit of
// its 16th digit of that text, far from any 15-digit rounding boundary (for normal values;
// a subnormal's last bit can be worth more). Values read from the
// host's text with up to 15 digits take this quick way.
bool ShortestHasAtMost15Digits(double magnitude, RoundedDecimal& rounded) {
  if (magnitude < std::numeric_limits<double>::min()) return false;  // subnormals have fewer bits
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
  int digitCount = 0;
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p == '.') continue;
    if (digitCount == kSignificantDigits) return false;
    rounded.digits[digitCount++] = *p;
  }
  const char* exponentText = p + 1;
  if (exponentText < result.ptr && *exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, result.ptr, exponent);
  rounded.exponent = exponent + 1;
  rounded.digitCount = digitCount;
  while (rounded.digitCount > 1 && rounded.digits[rounded.digitCount - 1] == '0') --rounded.digitCount;
  return true;
}

// Rounds to 15 significant digits with a remainder of one half or more rounding up, ties
// included (to_chars alone would round a tie to even). Seventeen correctly rounded digits
// decide every case except a 16th and 17th digit of "50", where the exact value may lie on
// either side of the half; only then is the exact decimal expansion written out.
RoundedDecimal RoundTo15Digits(double magnitude) {
  RoundedDecimal shortest;
  if (ShortestHasAtMost15Digits(magnitude, shortest)) return shortest;
  DecimalDigits decimal = ScientificDigits(magnitude, kGuardedDigits - 1);
  if (decimal.digits[kSignificantDigits] == '5' && decimal.digits[kSignificantDigits + 1] == '0') {
    decimal = ScientificDigits(magnitude, kExactDigits - 1);
  }
  RoundedDecimal rounded;
  rounded.exponent = decimal.exponent + 1;
  std::copy(decimal.digits, decimal.digits + kSignificantDigits, rounded.digits);
  if (decimal.digits[kSignificantDigits] >= '5') {
    int i = kSignificantDigits - 1;
    while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
    if (i >= 0) {
      ++rounded.digits[i];
    } else {  // 999999999999999|5 becomes 100000000000000 one decade up
      rounded.digits[0] = '1';
      ++rounded.exponent;
    }
  }
  rounded.digitCount = kSignificantDigits;
  while (rounded.digitCount > 1 && rounded.digits[rounded.digitCount - 1] == '0') --rounded.digitCount;
  return rounded;
}

void AppendFixed(std::string& out, const RoundedDecimal& rounded) {
  const int n = rounded.digitCount;
  const int e = rounded.exponent;
  if (e > 0) {
    for (int i = 0; i < e; ++i) out.push_back(i < n ? rounded.digits[i] : '0');
    if (n > e) {
      out.push_back('.');
      out.append(rounded.digits + e, static_cast<std::size_t>(n - e));
    }
  } else {
    out.append("0.");
    out.append(static_cast<std::size_t>(-e), '0');
    out.append(rounded.digits, static_cast<std::size_t>(n));
  }
}

void AppendScientific(std::string& out, const RoundedDecimal& rounded) {
  out.push_back(rounded.digits[0]);
  if (rounded.digitCount > 1) {
    out.push_back('.');
    out.append(rounded.digits + 1, static_cast<std::size_t>(rounded.digitCount - 1));
  }
  out.push_back('E');
  AppendIntText(out, rounded.exponent - 1);
}

// Whole numbers below 10^15 have at most 15 digits: rounding to 15 significant digits keeps
// them, and they are written in fixed notation without a point. Drawings are mostly drawn on
// whole units, so most of the answer takes this way.
constexpr double kLargestPlainInteger = 1e15;

void AppendWholeNumber(std::string& out, double magnitude) {
  char text[16];
  const auto result = magnitude < 4294967296.0
                          ? std::to_chars(text, text + sizeof text, static_cast<std::uint32_t>(magnitude))
                          : std::to_chars(text, text + sizeof text, static_cast<std::uint64_t>(magnitude));
  out.append(text, result.ptr);
}

}  // namespace

void AppendIntText(std::string& out, std::int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

void AppendRealText(std::string& out, double value) {
  if (value == 0.0) {
    out.push_back('0');
    return;
  }
  if (std::isnan(value)) {
    out.append("NAN");
    return;
  }
  if (std::signbit(value)) out.push_back('-');
  if (std::isinf(value)) {
    out.append("INF");
    return;
  }
  const double magnitude = std::fabs(value);
  if (magnitude < kLargestPlainInteger && magnitude == std::floor(magnitude)) {
    AppendWholeNumber(out, magnitude);
    return;
  }
  const RoundedDecimal rounded = RoundTo15Digits(magnitude);
  if (rounded.exponent >= -3 && rounded.exponent <= 15) {
    AppendFixed(out, rounded);
  } else {
    AppendScientific(out, rounded);
  }
}

std::string RealToText(double value) {
  std::string text;
  AppendRealText(text, value);
  return text;
}
