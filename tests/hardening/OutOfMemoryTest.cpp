// Memory running out in each stage of a run: the answer is one message that the selection is
// too large ("bz" first when it was read), the choices are saved as always, the run ends
// normally. The test binary's allocator makes the nth allocation of the chosen stage fail.
#include <gtest/gtest.h>

#include <string>

#include "FailingAllocator.h"
#include "HeadlessRun.h"
#include "TestSupport.h"

namespace {

const std::string kSettings = "5\r\n7\r\n3\r\n0\r\n0\r\n1\r\n";

struct StageCase {
  const char* name;
  RunStage stage;
  int nth;
  bool bzRead;  // the "bz" record was read before memory ran out
};

class OutOfMemoryTest : public ::testing::TestWithParam<StageCase> {
 protected:
  void TearDown() override { StopFailingAllocations(); }
};

TEST_P(OutOfMemoryTest, AnswersTheMessageAndSavesTheChoices) {
  HeadlessRun run;
  run.GivenInput("bz\n" + kTriangle);
  run.GivenSettings(kSettings);
  FailAllocationInStage(GetParam().stage, GetParam().nth);
  run.Run();
  StopFailingAllocations();
  EXPECT_EQ(FailedAllocations(), 1) << "no allocation failed in that stage";
  EXPECT_TRUE(run.Closed());
  EXPECT_EQ(run.Answer(), (GetParam().bzRead ? "bz\r\n" : "") + kTooLargeAnswer);
  EXPECT_EQ(run.Settings(), kSettings);
  EXPECT_TRUE(TemporaryFiles(run).empty());
}

// The first allocation of a stage, and a later one in the middle of its work. (Queueing one
// solid after "bz" allocates nothing; the test below covers that stage.)
INSTANTIATE_TEST_SUITE_P(
    Stages, OutOfMemoryTest,
    ::testing::Values(StageCase{"ReadingFirst", RunStage::Reading, 1, false},
                      StageCase{"ReadingLater", RunStage::Reading, 12, true},
                      StageCase{"DialogFirst", RunStage::Dialog, 1, true},
                      StageCase{"DialogLater", RunStage::Dialog, 3, true},
                      StageCase{"SearchFirst", RunStage::Search, 1, true},
                      StageCase{"SearchLater", RunStage::Search, 6, true},
                      StageCase{"SavingSettingsFirst", RunStage::SavingSettings, 1, true},
                      StageCase{"WritingAnswerFirst", RunStage::WritingAnswer, 1, true},
                      StageCase{"WritingAnswerLater", RunStage::WritingAnswer, 3, true}),
    ByName());

// The fill of every closed region running out of memory at its start, early and late in its
// work: the same message, and the seventh settings line kept.
TEST(OutOfMemory, WhileFillingClosedRegions) {
  const std::string settings = kSettings + "1\r\n";
  for (const int nth : {1, 8, 30}) {
    HeadlessRun run;
    run.GivenInput("bz\n" + kTriangle);
    run.GivenSettings(settings);
    FailAllocationInStage(RunStage::Search, nth);
    run.Run();
    StopFailingAllocations();
    EXPECT_EQ(FailedAllocations(), 1) << "no allocation " << nth << " in the fill";
    EXPECT_EQ(run.Answer(), "bz\r\n" + kTooLargeAnswer) << nth;
    EXPECT_EQ(run.Settings(), settings) << nth;
  }
}

// A huge queue of answer lines when memory runs out: none of them reaches the file.
TEST(OutOfMemory, WhileQueueingManySolidsNoneIsAnswered) {
  std::string input;
  for (int i = 0; i < 3000; ++i) {
    const std::string x = std::to_string(i * 20);
    const std::string x2 = std::to_string(i * 20 + 10);
    input += x + " 0 " + x2 + " 0\n" + x2 + " 0 " + x + " 10\n" + x + " 10 " + x + " 0\n";
  }
  HeadlessRun run;
  run.GivenInput(input);
  FailAllocationInStage(RunStage::Queueing, 3);
  run.Run();
  StopFailingAllocations();
  EXPECT_EQ(FailedAllocations(), 1);
  EXPECT_EQ(run.Answer(), kTooLargeAnswer);
}

}  // namespace
