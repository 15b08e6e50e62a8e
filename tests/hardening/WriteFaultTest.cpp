// Faults while the answer and the settings are written, and folders or full disks where the
// files should be: the run never crashes, never leaves a partial or temporary file, and the
// selection is never left at the answer's path.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "HeadlessRun.h"
#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeWriter.h"
#include "JwwGaibu/OutputBuffer.h"
#include "MyFunc/FileAccess.h"
#include "TestSupport.h"

namespace {

struct FaultCase {
  const char* name;
  WriteFault fault;
  bool written;  // the files are still written (directly, without a temporary file)
};

class WriteFaultTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void TearDown() override { InjectWriteFault(WriteFault::None); }
};

const std::string kSettings = "10\r\n20\r\n3\r\n0\r\n0\r\n1\r\n";

// Every write of the run failing at one step: the selection is gone all the same (the "hq"
// that should take its place could not be written either, so it is deleted), the old
// settings stay whole, no temporary file is left, and the run ends normally.
TEST_P(WriteFaultTest, FailedWritesLeaveNeitherTheSelectionNorATemporaryFile) {
  HeadlessRun run;
  run.GivenInput(kTriangle);
  run.GivenSettings(kSettings);
  InjectWriteFault(GetParam().fault);
  run.Run();
  EXPECT_TRUE(run.Closed());
  EXPECT_TRUE(TemporaryFiles(run).empty());
  EXPECT_EQ(run.Settings(), kSettings);
  if (GetParam().written) {
    EXPECT_TRUE(HasSolid(run.Answer()));
  } else {
    EXPECT_FALSE(std::filesystem::exists(run.AnswerPath()));
  }
}

// The writer itself reports the failure and keeps the queued lines for another try.
TEST_P(WriteFaultTest, WriterReportsTheFailureAndKeepsTheBuffer) {
  TempFolder folder;
  ResetDrawing();
  PutLine("lc5");
  InjectWriteFault(GetParam().fault);
  EXPECT_EQ(WriteExchangeFile(folder / "JWC_TEMP.TXT"), GetParam().written);
  InjectWriteFault(WriteFault::None);
  EXPECT_EQ(std::filesystem::exists(folder / "JWC_TEMP.TXT"), GetParam().written);
  EXPECT_TRUE(WriteExchangeFile(folder / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), "lc5\r\n");
  FreeDrawing();
}

INSTANTIATE_TEST_SUITE_P(Steps, WriteFaultTest,
                         ::testing::Values(FaultCase{"NoTemporaryFile", WriteFault::CreateTemporary, true},
                                           FaultCase{"NoFileAtAll", WriteFault::CreateAny, false},
                                           FaultCase{"Write", WriteFault::Write, false},
                                           FaultCase{"FlushToDisk", WriteFault::FlushToDisk, false},
                                           FaultCase{"Close", WriteFault::Close, false},
                                           FaultCase{"Move", WriteFault::Move, false}),
                         ByName());

// The answer a run gives for the triangle with default settings, for comparison.
std::string CleanAnswer() {
  HeadlessRun run;
  run.GivenInput(kTriangle);
  run.Run();
  return run.Answer();
}

TEST(BlockedFiles, SettingsPathIsAFolder) {
  HeadlessRun run;
  run.GivenInput(kTriangle);
  std::filesystem::create_directory(run.SettingsPath());
  run.Run();
  EXPECT_EQ(run.Answer(), CleanAnswer()) << "defaults were not used, or the answer was not written";
  EXPECT_TRUE(std::filesystem::is_directory(run.SettingsPath()));
  EXPECT_TRUE(TemporaryFiles(run).empty());
}

TEST(BlockedFiles, ExchangeFileIsAFolder) {
  HeadlessRun run;
  std::filesystem::create_directory(run.AnswerPath());
  run.Run();
  EXPECT_TRUE(run.Closed());
  EXPECT_TRUE(std::filesystem::is_directory(run.AnswerPath()));
  EXPECT_TRUE(std::filesystem::is_empty(run.AnswerPath()));
  EXPECT_TRUE(TemporaryFiles(run).empty());
  EXPECT_EQ(run.Settings(), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
}

TEST(BlockedFiles, ExchangeFileIsAFolderQueuesTheSelectMessage) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "JWC_TEMP.TXT");
  HeadlessView view;
  TForm1 form(view, folder / "kelvaro");
  form.FormShow();
  form.Button1Click();
  EXPECT_EQ(AnswerBytes(), kSelectTrianglesAnswer);
  form.FormClose();
}

TEST(BlockedFiles, AnswerFolderDoesNotExist) {
  TempFolder folder;
  ResetDrawing();
  PutLine("lc5");
  EXPECT_FALSE(WriteExchangeFile(folder / "missing" / "JWC_TEMP.TXT"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  FreeDrawing();
}

// A real full disk: a 64 KiB tmpfs filled up before the run. Needs the right to mount
// (root outside a restricted container); skipped elsewhere, where the injected faults above
// stand in for it.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (mount("tmpfs", folder_.Path().c_str(), "tmpfs", 0, "size=64k") != 0) {
      GTEST_SKIP() << "cannot mount a small tmpfs here (errno " << errno << ")";
    }
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) umount(folder_.Path().c_str());
  }

  // Writes filler until the file system refuses more data.
  void FillUp() const {
    std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    std::fclose(filler);
  }

  TempFolder folder_;
  bool mounted_ = false;
};

// Not even "hq" fits, so the selection is deleted; the room that frees may take the settings,
// but never a partial file.
TEST_F(FullDisk, RunOnAFullDiskLeavesNoPartialFile) {
  HeadlessRun run(folder_.Path());
  run.GivenInput(kTriangle);
  FillUp();
  run.Run();
  EXPECT_TRUE(run.Closed());
  EXPECT_FALSE(std::filesystem::exists(run.AnswerPath()));
  EXPECT_TRUE(TemporaryFiles(run).empty());
  if (std::filesystem::exists(run.SettingsPath())) {
    EXPECT_EQ(run.Settings(), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
  }
}

TEST_F(FullDisk, AnswerLargerThanTheFreeSpace) {
  // The first layer group's scale of one third turns each small input number into a 15-digit
  // one, so 700 triangles read from about 25 KiB give an answer of about 60 KiB: together
  // more than the 64 KiB disk holds.
  std::string input = "hs 0.333333333333333 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\nlg0\nlg1\n";
  for (int i = 0; i < 700; ++i) {
    const std::string x = std::to_string(i * 20 + 1);
    const std::string x2 = std::to_string(i * 20 + 11);
    input += x + " 1 " + x2 + " 1\n" + x2 + " 1 " + x + " 11\n" + x + " 11 " + x + " 1\n";
  }
  HeadlessRun run(folder_.Path());
  run.GivenInput(input);
  run.Run();
  EXPECT_TRUE(run.Closed());
  EXPECT_EQ(run.Answer(), "hq\r\n");  // put in place of the selection, and not replaced
  EXPECT_TRUE(TemporaryFiles(run).empty());
  EXPECT_EQ(run.Settings(), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");

  // The same run with room enough does write that answer.
  std::filesystem::remove(run.SettingsPath());
  HeadlessRun roomy;
  roomy.GivenInput(input);
  roomy.Run();
  EXPECT_GT(roomy.Answer().size() + input.size(), 64u * 1024);
  ExpectWellFormedAnswer(roomy.Answer());
}

}  // namespace
