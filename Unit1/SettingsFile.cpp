// Reading and keeping the settings file beside the executable (its text: Settings.cpp).
#include <string>

#include "MyFunc/FileAccess.h"
#include "Unit1/TForm1.h"

// A missing file gives the defaults; a read that failed part way keeps its complete lines and
// the rest take their defaults.
void TForm1::LoadSettings(const std::filesystem::path& name) {
  std::string bytes;
  const ReadResult read = ReadWholeFile(name, bytes);
  if (read == ReadResult::Missing) bytes.clear();
  if (read == ReadResult::Failed) bytes.erase(bytes.rfind('\n') + 1);
  settings_ = ParseSettings(bytes);
}

void TForm1::SaveSettings(const std::filesystem::path& name) {
  // A settings file marked read-only holds choices the user pinned: it is left as it is.
  ReplaceFile(name, FormatSettings(settings_), ReadOnlyFile::Keep);
}
