// The settings file: six lines, CR LF each.
//   line 1  left position      line 4  arbitrary colour in use (1, else 0)
//   line 2  top position       line 5  arbitrary colour, red + 256 green + 65536 blue
//   line 3  colour list index  line 6  bracket as one curve ("1" or "0")
//   line 7  "1" when every closed region is filled; absent otherwise
// Missing or short files give 0 (unchecked) for what is not there; lines may also end in LF
// alone.
#include "Unit1/Settings.h"

#include <vector>

#include "MyFunc/NumberText.h"
#include "MyFunc/TextConvert.h"

namespace {

constexpr int kSettingsLineCount = 7;

// The first lines of the file without their line ends (LF, or CR LF); missing lines are empty.
std::vector<std::string_view> SplitSettingsLines(std::string_view bytes) {
  std::vector<std::string_view> lines(kSettingsLineCount);
  for (auto& line : lines) {
    if (bytes.empty()) break;
    const std::size_t end = bytes.find('\n');
    line = bytes.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  return lines;
}

void AppendSettingsLine(std::string& out, std::int32_t value) {
  AppendIntText(out, value);
  out.append("\r\n");
}

}  // namespace

Settings ParseSettings(std::string_view bytes) {
  const std::vector<std::string_view> lines = SplitSettingsLines(bytes);
  Settings settings;
  settings.SavedLeft = TextToInt(lines[0]);
  settings.SavedTop = TextToInt(lines[1]);
  settings.ColorIndex = TextToInt(lines[2]);
  settings.UseArbitraryColor = TextToInt(lines[3]);
  settings.ArbitraryColor = TextToInt(lines[4]);
  settings.BracketAsCurve = TextToFlag(lines[5]);
  settings.FillClosedRegions = TextToFlag(lines[6]);
  return settings;
}

std::string FormatSettings(const Settings& settings) {
  std::string bytes;
  for (std::int32_t value : {settings.SavedLeft, settings.SavedTop, settings.ColorIndex,
                             settings.UseArbitraryColor, settings.ArbitraryColor}) {
    AppendSettingsLine(bytes, value);
  }
  bytes.append(FlagToText(settings.BracketAsCurve));
  bytes.append("\r\n");
  if (settings.FillClosedRegions) bytes.append("1\r\n");
  return bytes;
}
