// The stage one run of the command is in. The run flow marks each stage as it enters it;
// the test builds' allocator uses the mark to make an allocation fail in a chosen stage.
#pragma once

enum class RunStage {
  Starting,
  Reading,
  Dialog,
  Waiting,  // the dialog waits for the user
  Search,
  Queueing,
  SavingSettings,
  WritingAnswer,
  Ending,
};

void EnterRunStage(RunStage stage);
RunStage CurrentRunStage();
