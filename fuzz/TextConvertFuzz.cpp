// Checks TextToInt, TextToReal and TextToFlag on any text against oracles written another
// way: regular expressions for the accepted grammar, strtoll/strtoul/strtod (C locale,
// correctly rounded) for the values. A text outside the grammar must give exactly 0; a real
// beyond the range of a double must throw RealOverflow and nothing else may.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "MyFunc/TextConvert.h"

namespace {

// Longer texts add nothing to the grammar and make the regular expressions slow.
constexpr std::size_t kLongestText = 256;

void Fail(const char* what, const std::string& text) {
  std::fprintf(stderr, "%s for the text [", what);
  for (unsigned char c : text) std::fprintf(stderr, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
  std::fprintf(stderr, "]\n");
  std::abort();
}

std::string WithoutLeadingZeros(const std::string& digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? std::string() : digits.substr(first);
}

std::int32_t ExpectedInt(const std::string& text) {
  static const std::regex decimal(R"(^ *([+-]?)([0-9]+)$)");
  static const std::regex hex(R"(^ *([+-]?)(\$|0[xX]|[xX])([0-9A-Fa-f]+)$)");
  std::smatch match;
  if (std::regex_match(text, match, decimal)) {
    const std::string digits = WithoutLeadingZeros(match[2]);
    if (digits.size() > 10) return 0;
    long long value = digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, 10);
    if (match[1] == "-") value = -value;
    if (value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<std::int32_t>(value);
  }
  if (std::regex_match(text, match, hex)) {
    const std::string digits = WithoutLeadingZeros(match[3]);
    if (digits.size() > 8) return 0;
    std::uint32_t pattern = digits.empty() ? 0u : static_cast<std::uint32_t>(std::strtoul(digits.c_str(), nullptr, 16));
    if (match[1] == "-") pattern = 0u - pattern;
    std::int32_t value;
    std::memcpy(&value, &pattern, sizeof value);
    return value;
  }
  return 0;
}

void CheckInt(const std::string& text) {
  if (TextToInt(text) != ExpectedInt(text)) Fail("TextToInt differs from the oracle", text);
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckReal(const std::string& text) {
  static const std::regex real(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)");
  const bool valid = std::regex_match(text, real);
  bool expectOverflow = false;
  double expected = 0.0;
  if (valid) {
    errno = 0;
    expected = std::strtod(text.c_str(), nullptr);
    expectOverflow = errno == ERANGE && std::isinf(expected);
  }
  try {
    const double value = TextToReal(text);
    if (expectOverflow) Fail("TextToReal gave a value for a number beyond a double", text);
    if (!SameBits(value, expected)) Fail("TextToReal differs from strtod", text);
  } catch (const RealOverflow&) {
    if (!expectOverflow) Fail("TextToReal threw RealOverflow", text);
  }
}

// For texts of plain ASCII: drop blanks and control bytes, upper-case, compare with the list.
void CheckFlag(const std::string& text) {
  bool ascii = true;
  std::string cleaned;
  for (unsigned char c : text) {
    if (c >= 0x80) ascii = false;
    if (c > 0x20) cleaned.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
  }
  const bool flag = TextToFlag(text);
  if (TextToFlag(" \t" + text) != flag) Fail("TextToFlag changed by leading blanks", text);
  if (!ascii) return;
  const bool expected = cleaned == "T" || cleaned == "TR" || cleaned == "TRU" || cleaned == "TRUE" ||
                        cleaned == "1" || cleaned == "ON";
  if (flag != expected) Fail("TextToFlag differs from the oracle", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kLongestText) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckInt(text);
  CheckReal(text);
  CheckFlag(text);
  return 0;
}
