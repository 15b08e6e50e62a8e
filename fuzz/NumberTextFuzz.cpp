// Checks the answer's real number text on any finite double. The oracle rounds the exact
// decimal expansion of the value (printed in full by printf) to 15 significant digits,
// a remainder of one half or more rounding the magnitude up, and parses that with strtod.
// RealToText's text read back with TextToReal must give exactly that value, and the text
// must have the answer's shape: "-", digits, one point, "E" and the exponent only, no
// trailing zeros, no "+", the exponent form exactly outside 0.0001 to below 1E15.
// An input of 8 bytes is taken as the double's bits; any other input as a decimal text.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "MyFunc/NumberText.h"
#include "MyFunc/TextConvert.h"

namespace {

struct Rounded {
  std::string Digits;  // 1 to 15 digits, the first not 0, no trailing zeros
  int Exponent = 0;    // decimal power of the first digit
};

// The magnitude rounded half up to 15 significant digits, from its exact expansion.
Rounded RoundHalfUp(double magnitude) {
  char exact[1100];
  std::snprintf(exact, sizeof exact, "%.800e", magnitude);
  std::string digits;
  const char* p = exact;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  Rounded rounded;
  rounded.Exponent = std::atoi(p + 1);
  const bool up = digits[15] >= '5';
  digits.resize(15);
  if (up) {
    int i = 14;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.resize(15);
      ++rounded.Exponent;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  rounded.Digits = digits;
  return rounded;
}

void Fail(const char* what, double value, const std::string& text) {
  std::fprintf(stderr, "%s: value %.17g, text [%s]\n", what, value, text.c_str());
  std::abort();
}

void CheckShape(double value, const std::string& text, const Rounded& rounded) {
  const std::size_t e = text.find('E');
  const bool exponentForm = rounded.Exponent < -4 || rounded.Exponent >= 15;
  if ((e != std::string::npos) != exponentForm) Fail("fixed or exponent form chosen wrongly", value, text);
  const std::string mantissa = text.substr(0, e);
  if (mantissa.find_first_not_of("-0123456789.") != std::string::npos) Fail("stray character", value, text);
  if (mantissa.find('.') != std::string::npos && (mantissa.back() == '0' || mantissa.back() == '.')) {
    Fail("trailing zero or point", value, text);
  }
  if (e != std::string::npos) {
    const std::string exponent = text.substr(e + 1);
    const std::string digits = exponent[0] == '-' ? exponent.substr(1) : exponent;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
        (digits.size() > 1 && digits[0] == '0')) {
      Fail("malformed exponent", value, text);
    }
  }
}

void CheckValue(double value) {
  if (!std::isfinite(value)) return;
  const std::string text = RealToText(value);
  if (value == 0.0) {
    if (text != "0") Fail("zero not written as 0", value, text);
    return;
  }
  const Rounded rounded = RoundHalfUp(std::fabs(value));
  CheckShape(value, text, rounded);

  const std::string oracleText = (value < 0 ? "-0." : "0.") + rounded.Digits + "e" + std::to_string(rounded.Exponent + 1);
  errno = 0;
  const double expected = std::strtod(oracleText.c_str(), nullptr);
  const bool expectOverflow = errno == ERANGE && std::isinf(expected);
  try {
    const double readBack = TextToReal(text);
    if (expectOverflow) Fail("read back as a value although beyond a double", value, text);
    if (readBack != expected) Fail("read back differs from the value rounded to 15 digits", value, text);
  } catch (const RealOverflow&) {
    if (!expectOverflow) Fail("read back overflowed", value, text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  double value = 0.0;
  if (size == sizeof value) {
    std::memcpy(&value, data, sizeof value);
  } else {
    const std::string text(reinterpret_cast<const char*>(data), size);
    value = std::strtod(text.c_str(), nullptr);
  }
  CheckValue(value);
  return 0;
}
