// The command's one dialog: reads the host's file when shown, searches and queues the
// answer on OK, saves the settings and writes the answer when it closes.
#pragma once

#include <cstdint>
#include <filesystem>

#include "MyFunc/RunStage.h"
#include "Unit1/FormView.h"
#include "Unit1/Settings.h"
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
  const TriangleList& FoundTriangles() const { return Triangles; }

  std::filesystem::path ExchangeFilePath() const;
  std::filesystem::path SettingsFilePath() const;

 private:
  // The folder of the executable, where the host's exchange file lies.
  std::filesystem::path ExeDir() const { return exePath_.parent_path(); }
  void CaptureChoices();
  void ShowRememberedChoices();
  void AnswerTheSelection();
  void AnswerWithClosedRegions();
  void QueueTriangles();
  void AnswerOutOfMemory();
  // Runs work (reading, search, queueing); when memory runs out in it, the answer becomes the
  // message that the selection is too large.
  template <typename Work>
  void Attempt(RunStage stage, Work work);
  // Runs a step that every run needs (settings, controls, files); when memory runs out in it,
  // the drawing is given up for the message and the step runs once more in the room it left.
  template <typename Step>
  void Ensure(RunStage stage, Step step);

  FormView& view_;
  // The executable's full path: the one source of both files' paths.
  const std::filesystem::path exePath_;
  // The remembered choices: loaded when the dialog shows, taken from the dialog on OK (the
  // position and the curve box again at close), saved at close.
  Settings settings_;
  TriangleList Triangles;  // its Count() is the triangle count
  bool outOfMemory_ = false;
};
