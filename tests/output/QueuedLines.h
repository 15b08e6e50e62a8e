// A fresh drawing state for each output test and a view of the lines it queued.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"

inline std::vector<std::string> QueuedLines() {
  std::vector<std::string> lines;
  const OutputLineTable& queued = Drawing().OutputLines;
  for (std::int32_t i = 0; i < queued.Count(); ++i) lines.emplace_back(queued[i]);
  return lines;
}

class FreshDrawing : public testing::Test {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};
