#include "MyFunc/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

// The digits come from the exact decimal expansion of the binary value (std::to_chars is exact
// at any precision and ignores the locale), so the 16th digit decides the rounding: a
// remainder of one half or more rounds the magnitude up, ties included, where a 15-digit
// to_chars would round a tie to even. to_chars writes no terminating NUL, so every scan stops
// at its end pointer.
RoundedDecimal RoundTo15Digits(double magnitude) {
  char text[kExactDigits + 16];
  const auto result =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kExactDigits - 1);
  char digits[kSignificantDigits + 1] = {};
  int digitCount = 0;
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.' && digitCount <= kSignificantDigits) digits[digitCount++] = *p;
  }
  const char* exponentText = p + 1;
  if (exponentText < result.ptr && *exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, result.ptr, exponent);

  RoundedDecimal rounded;
  rounded.exponent = exponent + 1;
  std::copy(digits, digits + kSignificantDigits, rounded.digits);
  if (digits[kSignificantDigits] >= '5') {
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
  const RoundedDecimal rounded = RoundTo15Digits(std::fabs(value));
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
