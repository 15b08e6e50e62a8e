// One whole run of the command in a fresh folder: the form with the headless view shows,
// confirms the remembered choices with OK and closes, reading and writing the files beside
// the (imaginary) executable "kelvaro" in that folder.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"

inline const std::string kSelectTrianglesAnswer =  // h#三角形を選択して下さい。
    "h#\x8E\x4F\x8A\x70\x8C\x60\x82\xF0\x91\x49\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42\r\n";

// One closed triangle, three lines of four numbers.
inline const std::string kTriangle = "0 0 10 0\n10 0 0 10\n0 10 0 0\n";

class HeadlessRun {
 public:
  explicit HeadlessRun(const std::filesystem::path& folder) : folder_(folder) {}
  HeadlessRun() : folder_(ownFolder_.Path()) {}  // ownFolder_ is constructed first

  std::filesystem::path AnswerPath() const { return folder_ / "JWC_TEMP.TXT"; }
  std::filesystem::path SettingsPath() const { return folder_ / "kelvaro.dat"; }
  std::filesystem::path Folder() const { return folder_; }

  void GivenInput(std::string_view bytes) const { WriteBytes(AnswerPath(), bytes); }
  void GivenSettings(std::string_view bytes) const { WriteBytes(SettingsPath(), bytes); }

  void Run() {
    HeadlessView view;
    TForm1 form(view, folder_ / "kelvaro");
    form.FormShow();
    form.Button1Click();
    form.FormClose();
    closed_ = view.Closed();
  }

  bool Closed() const { return closed_; }
  std::string Answer() const { return ReadBytes(AnswerPath()); }
  std::string Settings() const { return ReadBytes(SettingsPath()); }

 private:
  TempFolder ownFolder_;
  std::filesystem::path folder_;
  bool closed_ = false;
};

// The names of the temporary files (ending in ".tmp") in the run's folder.
inline std::vector<std::string> TemporaryFiles(const HeadlessRun& run) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(run.Folder())) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) names.push_back(name);
  }
  return names;
}

// Whether a "sl" record holds six number texts ("INF" or "NAN" would be no number).
inline bool IsSolidRecord(std::string_view line) {
  int numbers = 0;
  std::size_t at = 3;
  while (at <= line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    const std::string_view number = line.substr(at, end - at);
    if (number.empty() || number.find_first_not_of("-0123456789.E") != std::string_view::npos) return false;
    ++numbers;
    at = end + 1;
  }
  return numbers == 6;
}

// The answer's lines, each of which must end with CR LF and be a record the command writes.
inline void ExpectWellFormedAnswer(const std::string& answer) {
  ASSERT_FALSE(answer.empty());
  ASSERT_EQ(answer.substr(answer.size() - 2), "\r\n");
  std::string_view rest = answer;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    const std::string_view line = rest.substr(0, end);
    const bool known = line == "bz" || line == "hq" || line == "pl" || line == "#" || line.substr(0, 2) == "h#" ||
                       line.substr(0, 2) == "lc" || (line.substr(0, 3) == "sl " && IsSolidRecord(line));
    EXPECT_TRUE(known) << "unexpected answer line [" << line << "]";
    rest.remove_prefix(end + 2);
  }
}

// The answer holds at least one solid.
inline bool HasSolid(const std::string& answer) { return answer.find("sl ") != std::string::npos; }
