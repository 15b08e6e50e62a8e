// Runs the whole command on fuzzed files: the form with the headless view shows, confirms the
// remembered choices with OK and closes, in a folder of its own. The first input byte gives
// the length (0-63) of the settings file, the bytes after it fill that file, and the rest is
// the host's exchange file. Afterwards the answer must be a well-formed file of records the
// command writes ("bz", "hq", "h#", "lc", "pl", "#", "sl" with six numbers), every
// line ended with CR LF, and the settings file six decimal lines (and a seventh "1" while
// closed regions are filled).
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"
#include "tests/AnswerFormat.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("kelvaro-fuzz-run-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Require(bool condition, const char* what, std::string_view file) {
  if (condition) return;
  std::fprintf(stderr, "%s in [%.*s]\n", what, static_cast<int>(file.size()), file.data());
  std::abort();
}

// Calls check with every CR LF-ended line of bytes; false when the bytes do not end with CR LF.
template <typename Check>
bool ForEachLine(std::string_view bytes, Check check) {
  while (!bytes.empty()) {
    const std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return false;
    check(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return true;
}

// The same check as the tests' (tests/AnswerFormat.h).
void CheckAnswer(const std::string& answer) {
  const std::string fault = AnswerFormatFault(answer);
  Require(fault.empty(), fault.c_str(), answer);
}

// Six lines of numbers, and a seventh "1" only while closed regions are filled.
void CheckSettings(const std::string& settings) {
  int lines = 0;
  std::string_view last;
  const bool ended = ForEachLine(settings, [&](std::string_view line) {
    ++lines;
    last = line;
    Require(!line.empty() && line.find_first_not_of("-0123456789") == std::string_view::npos,
            "bad settings line", line);
  });
  Require(ended && (lines == 6 || (lines == 7 && last == "1")), "settings file not six lines (or seven)",
          settings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t settingsSize = std::min<std::size_t>(static_cast<unsigned char>(input[0]) % 64, size - 1);
  const std::filesystem::path exe = Folder() / "kelvaro";
  const std::filesystem::path settingsPath = Folder() / "kelvaro.dat";
  const std::filesystem::path answerPath = Folder() / "JWC_TEMP.TXT";
  WriteFile(settingsPath, input.substr(1, settingsSize));
  WriteFile(answerPath, input.substr(1 + settingsSize));

  HeadlessView view;
  TForm1 form(view, exe);
  form.FormShow();
  form.Button1Click();
  form.FormClose();

  CheckAnswer(ReadFile(answerPath));
  CheckSettings(ReadFile(settingsPath));
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    Require(entry.path().extension() != ".tmp", "temporary file left", entry.path().filename().string());
  }
  return 0;
}
