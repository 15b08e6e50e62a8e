/*
 * Replaces the global operator new and delete with malloc and free wrappers steered by one shared
 * plan. FailAllocationInStage arms the plan with a stage and a count. Each allocation made while
 * CurrentRunStage equals that stage counts down, and the one that reaches zero throws
 * std::bad_alloc and bumps the failure count. The plan then stays off until it is armed again.
 */
#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

struct Plan {
  RunStage stage = RunStage::Starting;
  int remaining = 0;  // allocations still to let through in the stage before one fails; 0: off
  int failed = 0;
};

Plan gPlan;

bool ShouldFail() {
  if (gPlan.remaining == 0 || CurrentRunStage() != gPlan.stage) return false;
  // With nth 3, the first two allocations in the stage pass and the third fails, leaving remaining
  // at 0.
  if (--gPlan.remaining > 0) return false;
  ++gPlan.failed;
  return true;
}

void* Allocate(std::size_t size) {
  if (ShouldFail()) throw std::bad_alloc();
  // malloc may return null for size 0, so a zero request asks for one byte and null still means
  // real exhaustion.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

void FailAllocationInStage(RunStage stage, int nth) {
  gPlan = Plan{stage, nth, 0};
}

void StopFailingAllocations() { gPlan.remaining = 0; }

int FailedAllocations() { return gPlan.failed; }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
