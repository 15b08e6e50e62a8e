/*
 * Builds the colour list's texts in list order: one first entry, nine numbered line colours, then
 * 256 SXF entries, 1 + 9 + 256 = 266 items, matching kColorListSize.
 */
#include "Unit1/ColorList.h"

namespace {
constexpr char kCurrentLineColor[] = "\x8C\xBB\x8D\xDD\x90\xFC\x90\x46";  // 現在線色
constexpr char kLineColor[] = "\x90\xFC\x90\x46";                         // 線色
constexpr int kLineColorCount = 9;
constexpr int kSxfColorCount = 256;
}  // namespace

std::vector<std::string> ColorListItems() {
  std::vector<std::string> items;
  items.reserve(kColorListSize);
  items.emplace_back(kCurrentLineColor);
  for (int n = 1; n <= kLineColorCount; ++n) items.push_back(kLineColor + std::to_string(n));
  for (int n = 1; n <= kSxfColorCount; ++n) items.push_back("SXF-" + std::to_string(n));
  return items;
}
