#include "MyFunc/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 15;

// The value rounded to 15 significant digits, as digits d1..dn (no trailing zeros, d1 != 0)
// and the exponent E with value = 0.d1..dn * 10^E.
struct RoundedDecimal {
  char digits[kSignificantDigits];
  int digitCount = 0;
  int exponent = 0;
};

// std::to_chars rounds the exact binary value correctly and ignores the locale; its
// scientific form "d.dddddddddddddde+XX" gives the digits and the exponent of d1.
RoundedDecimal RoundTo15Digits(double magnitude) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
  RoundedDecimal rounded;
  const char* p = text;
  for (; p < result.ptr && *p != 'e'; ++p) {
    if (*p != '.') rounded.digits[rounded.digitCount++] = *p;
  }
  while (rounded.digitCount > 1 && rounded.digits[rounded.digitCount - 1] == '0') --rounded.digitCount;
  rounded.exponent = std::atoi(p + 1) + 1;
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
