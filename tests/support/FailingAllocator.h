// A global allocator for test builds that makes allocations fail in one chosen stage of the
// run, as a machine out of memory would: the nth allocation made in that stage throws
// std::bad_alloc, once.
#pragma once

#include "MyFunc/RunStage.h"

void FailAllocationInStage(RunStage stage, int nth);
void StopFailingAllocations();
// How many allocations the allocator has made fail since FailAllocationInStage.
int FailedAllocations();
