// One whole run of the command in a fresh folder: the form with the headless view shows,
// confirms the remembered choices with OK and closes, reading and writing the files beside
// the (imaginary) executable "kelvaro" in that folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "TempFolder.h"
#include "TestSupport.h"
#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"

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

// The answer holds at least one solid.
inline bool HasSolid(const std::string& answer) { return answer.find("sl ") != std::string::npos; }
