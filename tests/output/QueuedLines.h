// The lines an output test queued, as texts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "TestSupport.h"

inline std::vector<std::string> QueuedLines() {
  std::vector<std::string> lines;
  const OutputLineTable& queued = Drawing().OutputLines;
  for (std::int32_t i = 0; i < queued.Count(); ++i) lines.emplace_back(queued[i]);
  return lines;
}
