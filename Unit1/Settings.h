// The choices the dialog remembers between runs, as one plain value, and the text of the
// settings file that keeps them beside the executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Settings {
  std::int32_t SavedLeft = 0;  // the dialog's top-left corner, screen pixels
  std::int32_t SavedTop = 0;
  std::int32_t ColorIndex = 0;         // index into the colour list
  std::int32_t UseArbitraryColor = 0;  // 1 when the arbitrary colour is to be used, else 0
  std::int32_t ArbitraryColor = 0;     // red + 256 green + 65536 blue
  bool BracketAsCurve = false;         // the answer's solids bracketed as one curve
  bool FillClosedRegions = false;      // every closed region filled instead of triangles only
};

// The settings in the file's bytes; what is missing or not a number takes its default.
Settings ParseSettings(std::string_view bytes);
// The file's bytes for the settings: six lines, CR LF each, and a seventh only when closed
// regions are filled, so that the file of anyone who never checks that box stays as it was.
std::string FormatSettings(const Settings& settings);
