// Shift-JIS bytes to the UTF-16 text of the wide Windows API, whatever the system's ANSI
// code page is.
#pragma once

#include <string>

std::wstring WideFromShiftJis(const std::string& text);
