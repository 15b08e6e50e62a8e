/*
 * Tests for the file access layer: reading a file whole or in blocks, replacing a file through a
 * temporary file, and deleting a file quietly. ReadWholeFile answers Read, Missing or Failed and
 * empties its output string on failure. ReplaceFile writes the new bytes under a temporary name
 * and moves them over the target. Faults are switched on per test and switched off again in
 * TearDown, so an injected fault or blocked move never carries into the next test. Most cases
 * compare the folder's full listing from Entries, so a stray temporary file or a touched neighbour
 * fails the test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "MyFunc/FileAccess.h"
#include "TestSupport.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Lower-case hex without leading zeros, the same "%lx" form as the process part of the temporary
// names built below.
std::string ToHex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%lx", static_cast<unsigned long>(value));
  return text;
}

TEST(ReadWholeFile, ReadsEveryByte) {
  TempFolder folder;
  // The length 8 keeps the embedded NUL, which would otherwise end the literal after "b"; the high
  // bytes and both line endings must come back unchanged.
  const std::string content("a\r\nb\0\x82\xA0\n", 8);
  WriteBytes(folder / "in.txt", content);
  // Starting from "stale" shows that the result replaces the string's content rather than
  // appending to it.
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
  // A missing file and a missing parent folder both count as Missing, while a folder at the path
  // counts as Failed; each case leaves the string empty.
  EXPECT_EQ(ReadWholeFile(folder / "none.txt", bytes), ReadResult::Missing);
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(folder / "no-folder" / "none.txt", bytes), ReadResult::Missing);
  bytes = "stale";
  EXPECT_EQ(ReadWholeFile(folder.Path(), bytes), ReadResult::Failed);
  EXPECT_EQ(bytes, "");
}

TEST(ReadFileInBlocks, GivesEveryByteInOrderAcrossBlocks) {
  TempFolder folder;
  std::string content;
  // Lines are added until the content passes 3 MiB plus 7 bytes, enough to need several blocks;
  // the rising line numbers make a lost, repeated or reordered block show up in the comparison.
  for (int i = 0; content.size() < (3u << 20) + 7; ++i) content += std::to_string(i) + " 1 2 3\r\n";
  WriteBytes(folder / "in.txt", content);
  std::string got;
  int blocks = 0;
  EXPECT_EQ(ReadFileInBlocks(folder / "in.txt",
                             [&](std::string_view block) {
                               got.append(block);
                               ++blocks;
                             }),
            ReadResult::Read);
  EXPECT_EQ(got, content);
  EXPECT_GT(blocks, 1);
}

// The folder's entries by name, files with their bytes, folders marked with a slash.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // Folders map to "/" so that a folder and a file at the same name compare as different.
    entries[name] = entry.is_directory() ? "/" : ReadBytes(entry.path());
  }
  return entries;
}

TEST(ReplaceFile, ReplacesTheContentAndLeavesNoTemporaryFile) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  WriteBytes(target, "old content that is longer than the new one\r\n");
  EXPECT_TRUE(ReplaceFile(target, "new\r\n", ReadOnlyFile::Replace));
  EXPECT_EQ(Entries(folder.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "new\r\n"}}));
}

// Files and folders of others at every name a temporary file might take, this process's own
// names included: each is passed over and left exactly as it was.
TEST(ReplaceFile, NeverTouchesAFileOrFolderAtATemporaryName) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  WriteBytes(target, "old");
  // The "-0.tmp" folder and the "-1.tmp" file sit at this process's first two temporary names, so
  // ReplaceFile has to pass over both and pick a further name.
  const std::string own = "JWC_TEMP.TXT.kelvaro-" + ToHex(ProcessId());
  WriteBytes(folder / "JWC_TEMP.TXT.tmp", "a user's file");
  fs::create_directory(folder / "kelvaro.dat.tmp");
  fs::create_directory(folder / (own + "-0.tmp"));
  WriteBytes(folder / (own + "-1.tmp"), "someone else's");
  // Snapshot taken before the call, so afterwards only the target's entry may differ.
  auto expected = Entries(folder.Path());
  EXPECT_TRUE(ReplaceFile(target, "new", ReadOnlyFile::Replace));
  expected["JWC_TEMP.TXT"] = "new";
  EXPECT_EQ(Entries(folder.Path()), expected);
}

class ReplaceFileTest : public testing::Test {
 protected:
  void TearDown() override {
    InjectWriteFault(WriteFault::None);
    InjectTransientMoveFailures(0);
  }
  TempFolder folder_;
  // Declared after folder_, so folder_ already exists when this path is built from it.
  const fs::path target_ = folder_ / "JWC_TEMP.TXT";
};

struct FaultCase {
  const char* name;
  WriteFault fault;
  // Whether ReplaceFile returns true and the folder then holds the new content.
  bool replaced;
};

class ReplaceFileFault : public ReplaceFileTest, public testing::WithParamInterface<FaultCase> {};

// A failing step leaves the old file whole and no temporary file; when only the temporary
// file cannot be made, the file is written directly instead.
TEST_P(ReplaceFileFault, LeavesTheOldFileOrTheNewOneAndNoTemporaryFile) {
  WriteBytes(target_, "old\r\n");
  InjectWriteFault(GetParam().fault);
  // Only CreateTemporary still succeeds, by writing the target directly; every other fault returns
  // false and leaves "old\r\n".
  EXPECT_EQ(ReplaceFile(target_, "new\r\n", ReadOnlyFile::Replace), GetParam().replaced);
  const std::string expected = GetParam().replaced ? "new\r\n" : "old\r\n";
  EXPECT_EQ(Entries(folder_.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", expected}}));
}

INSTANTIATE_TEST_SUITE_P(Steps, ReplaceFileFault,
                         testing::Values(FaultCase{"NoTemporaryFile", WriteFault::CreateTemporary, true},
                                         FaultCase{"NoFileAtAll", WriteFault::CreateAny, false},
                                         FaultCase{"Write", WriteFault::Write, false},
                                         FaultCase{"FlushToDisk", WriteFault::FlushToDisk, false},
                                         FaultCase{"Close", WriteFault::Close, false},
                                         FaultCase{"Move", WriteFault::Move, false}),
                         ByName());

// Another program (a virus scanner) holding the new file for a moment: the move is tried
// again until it goes through.
TEST_F(ReplaceFileTest, RetriesAMoveThatAnotherProgramBlocksForAMoment) {
  WriteBytes(target_, "old");
  InjectTransientMoveFailures(3);
  EXPECT_TRUE(ReplaceFile(target_, "new", ReadOnlyFile::Replace));
  // Three blocked moves and then the one that succeeds make four attempts.
  EXPECT_EQ(MoveAttempts(), 4);
  EXPECT_EQ(Entries(folder_.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "new"}}));
}

// A block that does not pass: a bounded number of tries (about a second), then the old file
// stays and the temporary file is removed.
TEST_F(ReplaceFileTest, GivesUpOnAMoveThatStaysBlocked) {
  WriteBytes(target_, "old");
  InjectTransientMoveFailures(1000);
  EXPECT_FALSE(ReplaceFile(target_, "new", ReadOnlyFile::Replace));
  // Attempts must stop somewhere between these bounds, and the old file must stay with the
  // temporary file removed.
  EXPECT_GT(MoveAttempts(), 3);
  EXPECT_LT(MoveAttempts(), 20);
  EXPECT_EQ(Entries(folder_.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "old"}}));
}

TEST_F(ReplaceFileTest, KeepsAReadOnlyFileOrReplacesIt) {
  WriteBytes(target_, "pinned");
  fs::permissions(target_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Keep refuses to replace a read-only target and leaves its permission bits untouched, while
  // Replace overwrites it.
  EXPECT_FALSE(ReplaceFile(target_, "new", ReadOnlyFile::Keep));
  EXPECT_EQ(Entries(folder_.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "pinned"}}));
  EXPECT_EQ(fs::status(target_).permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_TRUE(ReplaceFile(target_, "new", ReadOnlyFile::Replace));
  EXPECT_EQ(Entries(folder_.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "new"}}));
}

TEST(ReplaceFile, FailsInAFolderThatDoesNotExist) {
  TempFolder folder;
  const fs::path target = folder / "missing" / "JWC_TEMP.TXT";
  EXPECT_FALSE(ReplaceFile(target, "x", ReadOnlyFile::Replace));
  // A failed replace must not create the missing folder.
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST(ReplaceFile, NeverRemovesAFolderStandingAtThePath) {
  TempFolder folder;
  const fs::path target = folder / "JWC_TEMP.TXT";
  fs::create_directory(target);
  WriteBytes(target / "inside.txt", "keep");
  // A folder at the target path makes the replace fail, and the folder is kept with its contents.
  EXPECT_FALSE(ReplaceFile(target, "x", ReadOnlyFile::Replace));
  EXPECT_EQ(Entries(folder.Path()), (std::map<std::string, std::string>{{"JWC_TEMP.TXT", "/"}}));
  EXPECT_EQ(ReadBytes(target / "inside.txt"), "keep");
}

TEST(DeleteFileQuietly, RemovesFilesButNotFolders) {
  TempFolder folder;
  WriteBytes(folder / "file", "x");
  fs::create_directory(folder / "sub");
  DeleteFileQuietly(folder / "file");
  // A folder or a missing path is passed over silently; only the regular file is removed.
  DeleteFileQuietly(folder / "sub");
  DeleteFileQuietly(folder / "never-there");
  EXPECT_FALSE(fs::exists(folder / "file"));
  EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

}  // namespace
