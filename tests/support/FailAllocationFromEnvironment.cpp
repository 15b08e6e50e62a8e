// Arms the failing allocator of the test build of the Windows program from the environment
// variable KELVARO_FAIL_ALLOCATION ("reading", "dialog", "search", "queueing", "settings" or
// "answer", optionally followed by ":n" for the nth allocation of that stage). The shipped
// program has neither this file nor the allocator.
#include <cstdlib>
#include <cstring>
#include <string>

#include "FailingAllocator.h"

namespace {

struct StageName {
  const char* name;
  RunStage stage;
};

constexpr StageName kStages[] = {
    {"reading", RunStage::Reading},   {"dialog", RunStage::Dialog},           {"search", RunStage::Search},
    {"queueing", RunStage::Queueing}, {"settings", RunStage::SavingSettings}, {"answer", RunStage::WritingAnswer},
};

const bool gArmed = [] {
  const char* value = std::getenv("KELVARO_FAIL_ALLOCATION");
  if (value == nullptr) return false;
  const std::string text(value);
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  const int nth = colon == std::string::npos ? 1 : std::atoi(text.c_str() + colon + 1);
  for (const StageName& stage : kStages) {
    if (name == stage.name) {
      FailAllocationInStage(stage.stage, nth > 0 ? nth : 1);
      return true;
    }
  }
  return false;
}();

}  // namespace
