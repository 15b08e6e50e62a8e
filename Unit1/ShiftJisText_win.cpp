/*
 * Converts Shift-JIS bytes to UTF-16 with two MultiByteToWideChar calls: one sizes the result, the
 * other fills it.
 */
#include "Unit1/ShiftJisText_win.h"

#include "MyFunc/WinApi.h"

namespace {
constexpr UINT kShiftJisCodePage = 932;
}

std::wstring WideFromShiftJis(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int byteCount = static_cast<int>(text.size());
  // Given no buffer, this call only counts the UTF-16 units. A count of 0 means failure, and the
  // result is then empty.
  const int wideCount = MultiByteToWideChar(kShiftJisCodePage, 0, text.data(), byteCount, nullptr, 0);
  if (wideCount <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(wideCount), L'\0');
  MultiByteToWideChar(kShiftJisCodePage, 0, text.data(), byteCount, wide.data(), wideCount);
  return wide;
}
