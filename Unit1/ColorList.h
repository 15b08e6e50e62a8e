// The items of the dialog's colour list.
#pragma once

#include <string>
#include <vector>

inline constexpr int kColorListSize = 266;

// Index 0 "現在線色" (the current line colour), 1-9 "線色1" ... "線色9", 10-265 "SXF-1" ... "SXF-256";
// Shift-JIS bytes.
std::vector<std::string> ColorListItems();
