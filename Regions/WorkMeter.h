// The work budget of one fill and the Escape poll, charged from every loop.
#pragma once

#include <cstdint>

#include "Regions/RegionTypes.h"

class WorkMeter {
 public:
  void Start(const RegionOptions& options, std::uint64_t lineCount);

  // Charges units of work; false once the budget is spent or Escape was pressed.
  bool Spend(std::uint64_t units);
  // Charges one unit for each item of a long loop, in steps of a few thousand items: called
  // with the loop's counter, it lets Escape end a loop over millions of items within a
  // millisecond. False once stopped (checked at those steps only).
  bool SpendOnItem(std::uint64_t item) {
    return (item & (kPollInterval - 1)) != kPollInterval - 1 || Spend(kPollInterval);
  }
  // Charges new crossings or T-junctions against their own budget.
  bool AddJunctions(std::uint64_t count);
  // Crossings and T-junctions left before their budget runs out.
  std::uint64_t JunctionsLeft() const {
    return junctions_ < junctionLimit_ ? junctionLimit_ - junctions_ : 0;
  }
  // Marks the run as failed for a reason other than the budget (a face map that is not planar).
  void GiveUp() { failure_ = RegionStatus::TooComplex; }

  // Work units left before the budget runs out.
  std::uint64_t Left() const { return spent_ < limit_ ? limit_ - spent_ : 0; }
  bool Stopped() const { return failure_ != RegionStatus::Filled; }
  // TooComplex or Escaped once stopped.
  RegionStatus Failure() const { return failure_; }

 private:
  // Work units between two Escape polls: a few hundred microseconds of the slowest loop.
  static constexpr std::uint64_t kPollInterval = 4096;

  std::uint64_t spent_ = 0;
  std::uint64_t limit_ = 0;
  std::uint64_t nextPoll_ = 0;
  std::uint64_t junctions_ = 0;
  std::uint64_t junctionLimit_ = 0;
  RegionStatus failure_ = RegionStatus::Filled;  // Filled: not stopped
};
