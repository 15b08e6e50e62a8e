#include "JwwGaibu/ExchangeWriter.h"

#include "JwwGaibu/DrawingState.h"
#include "MyFunc/FileAccess.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kNothingQueued = "hq";

bool EndsInQuote(std::string_view line) {
  return !line.empty() && line.back() == '"';
}

// The join rule: a line whose last byte is a double quote is written without a line end, and
// the line after it is always ended, whatever its own last byte, so joining never chains.
// The host uses this to continue a quoted text on the next record. A quote-ended last line
// leaves the file without a final line end. emit receives the answer's bytes piece by piece.
template <typename Emit>
void EmitAnswer(Emit emit) {
  const auto& lines = Drawing().OutputLines;
  if (lines.Count() == 0) {
    emit(kNothingQueued);
    emit(kLineEnd);
    return;
  }
  std::int32_t i = 0;
  while (i < lines.Count()) {
    const std::string_view line = lines[i];
    emit(line);
    if (EndsInQuote(line)) {
      if (i + 1 < lines.Count()) {
        emit(lines[i + 1]);
        emit(kLineEnd);
      }
      i += 2;
    } else {
      emit(kLineEnd);
      i += 1;
    }
  }
}

}  // namespace

std::string AnswerBytes() {
  std::string bytes;
  EmitAnswer([&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

// The answer goes from the queued lines straight into the file, never whole into memory a
// second time. A failed write leaves the file at the path as it was.
bool WriteExchangeFile(const std::filesystem::path& path) {
  return ReplaceFile(
      path, [](FileWriter& file) { EmitAnswer([&file](std::string_view piece) { file.Write(piece); }); },
      ReadOnlyFile::Replace);
}

// From the moment the selection has been read the host must never find it in the file again,
// whatever happens to this process: it would carry the records out a second time.
void WriteNothingToDoAnswer(const std::filesystem::path& path) {
  const std::string_view answer = "hq\r\n";
  if (!ReplaceFile(path, answer, ReadOnlyFile::Replace)) DeleteFileQuietly(path);
}
