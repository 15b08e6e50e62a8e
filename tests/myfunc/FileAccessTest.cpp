#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "MyFunc/FileAccess.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ReadWholeFile, ReadsEveryByte) {
  TempFolder folder;
  const std::string content("a\r\nb\0\x82\xA0\n", 8);
  WriteBytes(folder / "in.txt", content);
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder / "in.txt", bytes), ReadResult::Read);
  EXPECT_EQ(bytes, content);
}

TEST(ReadWholeFile, ReadsAnEmptyFile) {
  TempFolder folder;
  WriteBytes(folder / "empty.txt", "");
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder / "empty.txt", bytes), ReadResult::Read);
  EXPECT_EQ(bytes, "");
}

TEST(ReadWholeFile, TellsMissingFromUnreadable) {
  TempFolder folder;
  std::string bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder / "none.txt", bytes), ReadResult::Missing);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(folder / "no-folder" / "none.txt", bytes), ReadResult::Missing);
  bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder.Path(), bytes), ReadResult::Failed);
  EXPECT_EQ(bytes, "");
}

TEST(ReplaceFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  WriteBytes(target, "old content that is longer than the new one\r\n");
  EXPECT_TRUE(ReplaceFile(target, "new\r\n"));
  EXPECT_EQ(ReadBytes(target), "new\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST(ReplaceFile, CreatesAMissingFileAndOverwritesAStaleTemporaryFile) {
  TempFolder folder;
  const fs::path target = folder / "answer.txt";
  WriteBytes(folder / "answer.txt.tmp", "left over from a crash");
  EXPECT_TRUE(ReplaceFile(target, "hq\r\n"));
  EXPECT_EQ(ReadBytes(target), "hq\r\n");
  EXPECT_FALSE(fs::exists(folder / "answer.txt.tmp"));
}

// Each failing step leaves neither the old file (it would be read back as a stale answer) nor
// the temporary file.
class ReplaceFileFault : public testing::TestWithParam<WriteFault> {
 protected:
  void TearDown() override { InjectWriteFault(WriteFault::None); }
};

TEST_P(ReplaceFileFault, LeavesNoFileAtThePathAndNoTemporaryFile) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  WriteBytes(target, "old\r\n");
  InjectWriteFault(GetParam());
  EXPECT_FALSE(ReplaceFile(target, "new\r\n"));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

std::string StepName(const testing::TestParamInfo<WriteFault>& row) {
  switch (row.param) {
    case WriteFault::Create:
      return "Create";
    case WriteFault::Write:
      return "Write";
    case WriteFault::Close:
      return "Close";
    case WriteFault::Move:
      return "Move";
    default:
      return "None";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplaceFileFault,
                         testing::Values(WriteFault::Create, WriteFault::Write, WriteFault::Close,
                                         WriteFault::Move),
                         StepName);

TEST(ReplaceFile, FailsInAFolderThatDoesNotExist) {
  TempFolder folder;
  const fs::path target = folder / "missing" / "JWC_TEMP.TXT";
  EXPECT_FALSE(ReplaceFile(target, "x"));
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(ReplaceFile, NeverRemovesAFolderStandingAtThePath) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  fs::create_directory(target);
  WriteBytes(target / "inside.txt", "keep");
  EXPECT_FALSE(ReplaceFile(target, "x"));
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(ReadBytes(target / "inside.txt"), "keep");
  EXPECT_FALSE(fs::exists(folder / "JWC_TEMP.TXT.tmp"));
}

TEST(ReplaceFile, NeverRemovesAFolderStandingAtTheTemporaryPath) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  WriteBytes(target, "old");
  fs::create_directory(folder / "JWC_TEMP.TXT.tmp");
  EXPECT_FALSE(ReplaceFile(target, "x"));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(fs::is_directory(folder / "JWC_TEMP.TXT.tmp"));
}

TEST(DeleteFileQuietly, RemovesFilesButNotFolders) {
  TempFolder folder;
  WriteBytes(folder / "file", "x");
  fs::create_directory(folder / "sub");
  DeleteFileQuietly(folder / "file");
  DeleteFileQuietly(folder / "sub");
  DeleteFileQuietly(folder / "never-there");
  EXPECT_FALSE(fs::exists(folder / "file"));
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

}  // namespace
