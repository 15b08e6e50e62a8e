#include "JwwGaibu/OutputBuffer.h"

#include <algorithm>

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/FileAccess.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kMessageKeyword = "h#";
constexpr std::string_view kNothingQueued = "hq";

bool EndsInQuote(std::string_view line) {
  return !line.empty() && line.back() == '"';
}

}  // namespace

void PutLine(std::string_view text) { Drawing().OutputLines.Append(text); }

// The line is cut to 255 bytes as a whole, so at most 253 bytes of the text arrive.
void PutMessage(std::string_view text) {
  char line[OutputLineTable::kMaxLineBytes];
  const std::size_t textBytes = std::min(text.size(), sizeof line - kMessageKeyword.size());
  std::copy(kMessageKeyword.begin(), kMessageKeyword.end(), line);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(textBytes),
            line + kMessageKeyword.size());
  PutLine(std::string_view(line, kMessageKeyword.size() + textBytes));
}

// The join rule: a line whose last byte is a double quote is written without a line end, and
// the line after it is always ended, whatever its own last byte, so joining never chains.
// The host uses this to continue a quoted text on the next record. A quote-ended last line
// leaves the file without a final line end.
std::string AnswerBytes() {
  const auto& lines = Drawing().OutputLines;
  if (lines.Count() == 0) return std::string(kNothingQueued) + std::string(kLineEnd);
  std::size_t size = 0;
  for (std::int32_t i = 0; i < lines.Count(); ++i) size += lines[i].size() + kLineEnd.size();
  std::string bytes;
  bytes.reserve(size);
  std::int32_t i = 0;
  while (i < lines.Count()) {
    const std::string_view line = lines[i];
    bytes.append(line);
    if (EndsInQuote(line)) {
      if (i + 1 < lines.Count()) {
        bytes.append(lines[i + 1]);
        bytes.append(kLineEnd);
      }
      i += 2;
    } else {
      bytes.append(kLineEnd);
      i += 1;
    }
  }
  return bytes;
}

// Nothing leaves this function: a failure of any kind, even running out of memory while the
// answer is assembled, gives false and leaves no file (and no temporary file) at the path.
bool WriteExchangeFile(const std::filesystem::path& path) {
  try {
    return ReplaceFile(path, AnswerBytes());
  } catch (...) {
    DeleteFileQuietly(path);
    return false;
  }
}
