#include "MyFunc/TextConvert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace {

constexpr unsigned char kBlank = 0x20;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view SkipLeadingBlanks(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) == kBlank) ++start;
  return text.substr(start);
}

// The ASCII letters a-z become A-Z; the second byte of a two-byte character is left alone.
std::string UpperCaseAscii(std::string_view text) {
  std::string result(text);
  for (std::size_t i = 0; i < result.size(); ++i) {
    const auto byte = static_cast<unsigned char>(result[i]);
    if (IsLeadByte(byte)) {
      ++i;
    } else if (byte >= 'a' && byte <= 'z') {
      result[i] = static_cast<char>(byte - 'a' + 'A');
    }
  }
  return result;
}

// Parses a hexadecimal digit run into a 32-bit pattern; false when empty, not hex or wider than 32 bits.
bool ParseHexPattern(std::string_view digits, std::uint32_t& pattern) {
  if (digits.empty()) return false;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return false;
  }
  pattern = static_cast<std::uint32_t>(value);
  return true;
}

// Parses a decimal digit run with its sign into the 32-bit range; false when not digits or out of range.
bool ParseDecimal(std::string_view digits, bool negative, std::int32_t& result) {
  if (digits.empty()) return false;
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
    if (value > limit) return false;
  }
  result = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

// True when text is digits, an optional point with digits, and an optional exponent, as a whole.
bool IsRealSyntax(std::string_view text) {
  std::size_t i = 0;
  std::size_t mantissaDigits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// Whether a syntactically valid, out-of-range number text is too large (not too small):
// its first significant digit stands at a non-negative decimal power plus its exponent.
bool IsBeyondLargest(std::string_view text) {
  std::int64_t pointPosition = 0;  // decimal power of the first significant digit
  bool seenSignificant = false;
  bool afterPoint = false;
  std::size_t i = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      afterPoint = true;
    } else if (!seenSignificant) {
      if (c != '0') {
        seenSignificant = true;
        if (afterPoint) --pointPosition;
      } else if (afterPoint) {
        --pointPosition;
      }
    } else if (!afterPoint) {
      ++pointPosition;
    }
  }
  if (!seenSignificant) return false;
  std::int64_t exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return pointPosition + exponent >= 0;
}

}  // namespace

std::string StripText(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (IsLeadByte(byte)) {
      // A lead byte at the very end has no partner; it is kept as it is.
      const std::size_t length = (i + 1 < text.size()) ? 2 : 1;
      const std::string_view character = text.substr(i, length);
      if (character != "\x81\x40") result.append(character);  // full-width blank
      i += length;
    } else {
      if (byte > kBlank) result.push_back(static_cast<char>(byte));
      ++i;
    }
  }
  return result;
}

// Besides the letters and "1", four Shift-JIS texts are true: the full-width "１", the circle
// "○", "真" (true) and "正" (correct), which is how a Japanese user marks yes when editing the
// settings file by hand.
bool TextToFlag(std::string_view text) {
  static constexpr std::array<std::string_view, 10> kTrueTexts = {
      "T", "TR", "TRU", "TRUE", "1", "\x82\x50", "\x81\x9B", "ON", "\x90\x5E", "\x90\xB3"};
  const std::string cleaned = UpperCaseAscii(StripText(text));
  for (std::string_view accepted : kTrueTexts) {
    if (cleaned == accepted) return true;
  }
  return false;
}

const char* FlagToText(bool flag) { return flag ? "1" : "0"; }

std::int32_t TextToInt(std::string_view text) {
  std::string_view rest = SkipLeadingBlanks(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  // Hexadecimal after "$" (the reader reads a one-character layer group or layer code by putting
  // "$" before it, so that "A" to "F" give 10 to 15) or after "x", "X", "0x" or "0X" as written
  // by hand.
  const bool hex = !rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X' ||
                                     (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')));
  if (hex) {
    rest.remove_prefix(rest[0] == '0' ? 2 : 1);
    std::uint32_t pattern = 0;
    if (!ParseHexPattern(rest, pattern)) return 0;
    const std::uint32_t signedPattern = negative ? 0u - pattern : pattern;
    return static_cast<std::int32_t>(signedPattern);
  }
  std::int32_t value = 0;
  return ParseDecimal(rest, negative, value) ? value : 0;
}

double TextToReal(std::string_view text) {
  std::string_view rest = SkipLeadingBlanks(text);
  bool negative = false;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  if (!IsRealSyntax(rest)) return 0.0;
  double value = 0.0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (IsBeyondLargest(rest)) throw RealOverflow();
    value = 0.0;  // too small for a double: the nearest double is zero
  } else if (error != std::errc() || end != rest.data() + rest.size()) {
    return 0.0;
  }
  return negative ? -value : value;
}
