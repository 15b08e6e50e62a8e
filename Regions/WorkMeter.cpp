/*
 * Counts one fill's work against a limit that grows with its line count, and polls Escape whenever
 * the count passes the next mark; the first failure sticks, so every later Spend returns false.
 */
#include "Regions/WorkMeter.h"

#include "MyFunc/EscKey.h"

void WorkMeter::Start(const RegionOptions& options, std::uint64_t lineCount) {
  spent_ = 0;
  limit_ = options.WorkPerLine * lineCount + options.WorkConstant;
  nextPoll_ = 0;
  junctions_ = 0;
  junctionLimit_ = options.JunctionsPerLine * lineCount + options.JunctionConstant;
  failure_ = RegionStatus::Filled;
}

bool WorkMeter::Spend(std::uint64_t units) {
  if (Stopped()) return false;
  spent_ += units;
  if (spent_ > limit_) {
    failure_ = RegionStatus::TooComplex;
    return false;
  }
  if (spent_ >= nextPoll_) {
    nextPoll_ = spent_ + kPollInterval;
    if (EscPressed()) {
      failure_ = RegionStatus::Escaped;
      return false;
    }
  }
  return true;
}

bool WorkMeter::AddJunctions(std::uint64_t count) {
  junctions_ += count;
  // Setting the failure here makes the Spend below return false, while an earlier Escape keeps its
  // reason.
  if (junctions_ > junctionLimit_ && !Stopped()) failure_ = RegionStatus::TooComplex;
  return Spend(count);
}
