// Once the selection has been read, the host must never find it in its file again: it would
// draw every record a second time. The selection gives way to "hq" at once; a run that dies
// after that leaves "hq" or the whole answer; names of others beside the program are never
// touched; a settings file marked read-only keeps the user's choices.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "HeadlessRun.h"
#include "MyFunc/FileSystem.h"

namespace {

namespace fs = std::filesystem;

TEST(SelectionNeverReturns, HqTakesThePlaceOfTheSelectionOnceItIsRead) {
  HeadlessRun run;
  run.GivenInput("bz\n" + kTriangle);
  HeadlessView view;
  TForm1 form(view, run.Folder() / "kelvaro");
  form.FormShow();
  EXPECT_EQ(run.Answer(), "hq\r\n");
  form.Button2Click();
  form.FormClose();
  EXPECT_EQ(run.Answer(), "bz\r\n");
}

// A triangulated grid of cells × cells squares, a few hundred thousand lines.
std::string Mesh(int cells) {
  std::string text;
  for (int row = 0; row <= cells; ++row) {
    for (int column = 0; column <= cells; ++column) {
      const std::string x = std::to_string(column), y = std::to_string(row);
      const std::string x1 = std::to_string(column + 1), y1 = std::to_string(row + 1);
      if (column < cells) text += x + " " + y + " " + x1 + " " + y + "\n";
      if (row < cells) text += x + " " + y + " " + x + " " + y1 + "\n";
      if (column < cells && row < cells) text += x + " " + y + " " + x1 + " " + y1 + "\n";
    }
  }
  return text;
}

// The native program in its own folder, started as the host starts it.
class ProgramRun {
 public:
  explicit ProgramRun(const std::string& input) {
    fs::copy_file(KELVARO_HEADLESS_EXE, folder_ / "kelvaro");
    WriteBytes(Answer(), input);
  }
  fs::path Answer() const { return folder_ / "JWC_TEMP.TXT"; }
  const TempFolder& Folder() const { return folder_; }

  void Start() {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(folder_.Path().c_str()) == 0) execl("./kelvaro", "kelvaro", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Waits until the answer file holds exactly "hq" (the selection has been read).
  bool WaitForHq() const {
    for (int i = 0; i < 600000; ++i) {
      std::error_code error;
      if (fs::file_size(Answer(), error) == 4 && ReadBytes(Answer()) == "hq\r\n") return true;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return false;
  }
  void Kill() { kill(pid_, SIGKILL); }
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    return status;
  }

 private:
  TempFolder folder_;
  pid_t pid_ = -1;
};

// Ended by SIGKILL the moment after "hq" appeared, in the middle of the search of a few
// hundred thousand lines: the host finds "hq".
TEST(SelectionNeverReturns, KilledDuringTheSearchLeavesHq) {
  ProgramRun run(Mesh(300));
  run.Start();
  ASSERT_TRUE(run.WaitForHq());
  run.Kill();
  const int status = run.Wait();
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be killed";
  EXPECT_EQ(ReadBytes(run.Answer()), "hq\r\n");
}

// Killed at moments spread over a whole run, from before the reading ends to the writing of
// the answer: the file holds the selection (not yet read), "hq", or the whole answer; never
// anything else.
TEST(SelectionNeverReturns, KilledAtAnyMomentLeavesAWholeFile) {
  const std::string input = Mesh(200);
  ProgramRun whole(input);
  const auto started = std::chrono::steady_clock::now();
  whole.Start();
  ASSERT_EQ(whole.Wait(), 0);
  const auto duration = std::chrono::steady_clock::now() - started;
  const std::string answer = ReadBytes(whole.Answer());
  ASSERT_TRUE(HasSolid(answer));
  for (int tenth = 1; tenth <= 9; tenth += 2) {
    ProgramRun run(input);
    run.Start();
    std::this_thread::sleep_for(duration * tenth / 10);
    run.Kill();
    run.Wait();
    const std::string left = ReadBytes(run.Answer());
    EXPECT_TRUE(left == input || left == "hq\r\n" || left == answer) << "killed at " << tenth << "/10: " << left.size()
                                                                     << " bytes";
  }
}

// The folder's entries by name, files with their bytes, folders marked "/".
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder)) {
    entries[entry.path().filename().string()] = entry.is_directory() ? "/" : ReadBytes(entry.path());
  }
  return entries;
}

std::string OwnTemporaryName(const std::string& target, int attempt) {
  char name[96];
  std::snprintf(name, sizeof name, "%s.kelvaro-%lx-%d.tmp", target.c_str(), static_cast<unsigned long>(ProcessId()),
                attempt);
  return name;
}

// Files and folders of others at every name the run might use for a temporary file (the
// fixed names of old, and this process's own first names): the run answers as always and
// leaves each of them exactly as it was.
TEST(SelectionNeverReturns, FilesAndFoldersOfOthersAreNeverTouched) {
  HeadlessRun clean;
  clean.GivenInput(kTriangle);
  clean.Run();

  HeadlessRun run;
  run.GivenInput(kTriangle);
  fs::create_directory(run.Folder() / "JWC_TEMP.TXT.tmp");
  WriteBytes(run.Folder() / "kelvaro.dat.tmp", "a user's file");
  for (const char* target : {"JWC_TEMP.TXT", "kelvaro.dat"}) {
    fs::create_directory(run.Folder() / OwnTemporaryName(target, 0));
    WriteBytes(run.Folder() / OwnTemporaryName(target, 0) / "inside", "keep");
    WriteBytes(run.Folder() / OwnTemporaryName(target, 1), "someone else's");
  }
  auto expected = Entries(run.Folder());
  run.Run();
  EXPECT_EQ(run.Answer(), clean.Answer());
  EXPECT_EQ(run.Settings(), clean.Settings());
  expected["JWC_TEMP.TXT"] = clean.Answer();
  expected["kelvaro.dat"] = clean.Settings();
  EXPECT_EQ(Entries(run.Folder()), expected);
  EXPECT_EQ(ReadBytes(run.Folder() / OwnTemporaryName("JWC_TEMP.TXT", 0) / "inside"), "keep");
}

constexpr fs::perms kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// A settings file the user marked read-only keeps its choices, and the answer is written.
TEST(SelectionNeverReturns, ReadOnlySettingsStayAsTheyAre) {
  HeadlessRun run;
  run.GivenInput(kTriangle);
  run.GivenSettings("5\r\n7\r\n3\r\n0\r\n0\r\n1\r\n");
  fs::permissions(run.SettingsPath(), kReadOnly);
  run.Run();
  EXPECT_EQ(run.Answer(), "lc3\r\npl\r\nsl 0 0 10 0 0 10\r\n#\r\n");
  EXPECT_EQ(run.Settings(), "5\r\n7\r\n3\r\n0\r\n0\r\n1\r\n");
  EXPECT_EQ(fs::status(run.SettingsPath()).permissions(), kReadOnly);
}

// The host's file marked read-only is replaced all the same.
TEST(SelectionNeverReturns, ReadOnlyExchangeFileIsReplaced) {
  HeadlessRun run;
  run.GivenInput(kTriangle);
  fs::permissions(run.AnswerPath(), kReadOnly);
  run.Run();
  EXPECT_EQ(run.Answer(), "lc1\r\nsl 0 0 10 0 0 10\r\n");
}

}  // namespace
