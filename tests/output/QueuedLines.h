// A fresh drawing state for each output test and a view of the lines it queued.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"

inline std::vector<std::string> QueuedLines() {
  std::vector<std::string> lines;
  for (const ShortText& line : Drawing().OutputLines) lines.emplace_back(line.View());
  return lines;
}

class FreshDrawing : public testing::Test {
 protected:
  void SetUp() override { ResetDrawing(); }
  void TearDown() override { FreeDrawing(); }
};
