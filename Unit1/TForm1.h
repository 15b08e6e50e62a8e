// The command's one dialog: reads the host's file when shown, searches and queues the
// answer on OK, saves the settings and writes the answer when it closes.
#pragma once

#include <cstdint>
#include <filesystem>

#include "Unit1/FormView.h"
#include "Unit1/TriangleList.h"

class TForm1 {
 public:
  // exePath: the executable's full path; the exchange and settings files lie beside it.
  TForm1(FormView& view, std::filesystem::path exePath);

  void FormShow();
  void Button1Click();       // OK
  void Button2Click();       // Cancel
  void SpeedButton1Click();  // the colour button
  void FormClose();

  void LoadSettings(const std::filesystem::path& name);
  void SaveSettings(const std::filesystem::path& name);

  bool FindTriangles();
  static bool IsCounterClockwise(const TriangleRec& triangle);
  bool IsNewTriangle(const TriangleRec& triangle) const;

  std::filesystem::path ExchangeFilePath() const;
  std::filesystem::path SettingsFilePath() const;

  std::filesystem::path ExeDir;
  std::int32_t SavedLeft = 0;
  std::int32_t SavedTop = 0;
  std::int32_t ColorIndex = 0;
  std::int32_t UseArbitraryColor = 0;
  std::int32_t ArbitraryColor = 0;
  TriangleList Triangles;  // its Count() is the triangle count

 private:
  void QueueTriangles();

  FormView& view_;
  std::filesystem::path exePath_;
};
