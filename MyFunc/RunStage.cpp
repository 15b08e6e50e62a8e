/*
 * Holds the run stage in one file-local variable, starting at Starting.
 */
#include "MyFunc/RunStage.h"

namespace {

RunStage gStage = RunStage::Starting;

}  // namespace

void EnterRunStage(RunStage stage) { gStage = stage; }

RunStage CurrentRunStage() { return gStage; }
