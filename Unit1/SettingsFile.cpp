// The settings file beside the executable: six lines, CR LF each.
//   line 1  left position      line 4  arbitrary colour in use (1, else 0)
//   line 2  top position       line 5  arbitrary colour, red + 256 green + 65536 blue
//   line 3  colour list index  line 6  bracket as one curve ("1" or "0")
// Missing or short files, and lines a read error cut off, give 0 (unchecked) for what is not
// there.
#include <string>
#include <string_view>
#include <vector>

#include "MyFunc/FileAccess.h"
#include "MyFunc/NumberText.h"
#include "MyFunc/TextConvert.h"
#include "Unit1/TForm1.h"

namespace {

constexpr int kSettingsLineCount = 6;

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

void TForm1::LoadSettings(const std::filesystem::path& name) {
  SavedLeft = SavedTop = ColorIndex = UseArbitraryColor = ArbitraryColor = 0;
  view_.SetCurveChecked(false);
  std::string bytes;
  const ReadResult read = ReadWholeFile(name, bytes);
  if (read == ReadResult::Missing) return;
  // A read that failed part way keeps its complete lines; the rest keep their defaults.
  if (read == ReadResult::Failed) bytes.erase(bytes.rfind('\n') + 1);
  const std::vector<std::string_view> lines = SplitSettingsLines(bytes);
  SavedLeft = TextToInt(lines[0]);
  SavedTop = TextToInt(lines[1]);
  ColorIndex = TextToInt(lines[2]);
  UseArbitraryColor = TextToInt(lines[3]);
  ArbitraryColor = TextToInt(lines[4]);
  view_.SetCurveChecked(TextToFlag(lines[5]));
}

void TForm1::SaveSettings(const std::filesystem::path& name) {
  std::string bytes;
  for (std::int32_t value : {SavedLeft, SavedTop, ColorIndex, UseArbitraryColor, ArbitraryColor}) {
    AppendSettingsLine(bytes, value);
  }
  bytes.append(FlagToText(view_.CurveChecked()));
  bytes.append("\r\n");
  // A settings file marked read-only holds choices the user pinned: it is left as it is.
  ReplaceFile(name, bytes, ReadOnlyFile::Keep);
}
