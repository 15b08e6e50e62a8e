// Conversions between the exchange file's text and numbers or flags.
// Text is Shift-JIS bytes and is never converted; none of these functions keeps state.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown by TextToReal for a number text beyond the range of a double. It is the one
// error that ends reading the exchange file; the reader catches it.
class RealOverflow : public std::overflow_error {
 public:
  RealOverflow() : std::overflow_error("number beyond the range of a double") {}
};

// Lead byte of a two-byte Shift-JIS character (0x80-0x9F, 0xE0-0xFD).
inline bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFD);
}

std::string StripText(std::string_view text);
bool TextToFlag(std::string_view text);
const char* FlagToText(bool flag);
std::int32_t TextToInt(std::string_view text);
double TextToReal(std::string_view text);  // throws RealOverflow
