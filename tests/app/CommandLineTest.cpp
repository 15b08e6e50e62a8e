// The headless program's command line, run as a user would run it: help and version on
// stdout, the folder argument, and refusals that touch no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestSupport.h"

namespace {

const std::filesystem::path kTestData = KELVARO_TEST_DATA_DIR;
const std::string kTriangleInput = "0 0 10 0\r\n10 0 0 10\r\n0 10 0 0\r\n";
const std::string kSettings = "5\r\n7\r\n3\r\n0\r\n0\r\n1\r\n";

struct Outcome {
  int ExitCode = -1;
  std::string Out, Err;
};

// Runs the program in `folder` with the arguments as the shell gives them; its output is kept
// outside that folder.
Outcome RunProgram(const std::filesystem::path& folder, const std::string& arguments) {
  TempFolder output;
  const std::string command = "cd '" + folder.string() + "' && '" + KELVARO_HEADLESS_EXE + "' " + arguments +
                              " >'" + (output / "out").string() + "' 2>'" + (output / "err").string() + "'";
  const int status = std::system(command.c_str());
  return Outcome{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(output / "out"),
                 ReadBytes(output / "err")};
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct AnsweredCase {
  const char* name;
  const char* Arguments;
  int ExitCode;
  const char* OutStart;  // what stdout begins with
  const char* ErrStart;  // what stderr begins with
};

class AnswerWithoutRunningTest : public ::testing::TestWithParam<AnsweredCase> {};

// Help, version and every refusal leave the input and the settings as they were, and add nothing.
TEST_P(AnswerWithoutRunningTest, AnswersAndTouchesNoFile) {
  const AnsweredCase& c = GetParam();
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", kTriangleInput);
  WriteBytes(folder / "kelvaro.dat", kSettings);
  std::filesystem::create_directory(folder / "data");
  const Outcome outcome = RunProgram(folder.Path(), c.Arguments);
  EXPECT_EQ(outcome.ExitCode, c.ExitCode);
  EXPECT_EQ(outcome.Out.substr(0, std::string(c.OutStart).size()), c.OutStart) << outcome.Out;
  EXPECT_EQ(outcome.Err.substr(0, std::string(c.ErrStart).size()), c.ErrStart) << outcome.Err;
  if (*c.OutStart == '\0') {
    EXPECT_EQ(outcome.Out, "");
  }
  if (*c.ErrStart == '\0') {
    EXPECT_EQ(outcome.Err, "");
  }
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), kTriangleInput);
  EXPECT_EQ(ReadBytes(folder / "kelvaro.dat"), kSettings);
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"JWC_TEMP.TXT", "data", "kelvaro.dat"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AnswerWithoutRunningTest,
    ::testing::Values(
        AnsweredCase{"Help", "--help", 0, "Usage: kelvaro [FOLDER]\n", ""},
        AnsweredCase{"ShortHelp", "-h", 0, "Usage: kelvaro [FOLDER]\n", ""},
        AnsweredCase{"HelpAfterFolder", "data --help", 0, "Usage: kelvaro [FOLDER]\n", ""},
        AnsweredCase{"Version", "--version", 0, "kelvaro " KELVARO_VERSION "\n", ""},
        AnsweredCase{"UnknownLongOption", "--colour=3", 2, "", "kelvaro: unknown option '--colour=3'\n"},
        AnsweredCase{"UnknownShortOption", "-x", 2, "", "kelvaro: unknown option '-x'\n"},
        AnsweredCase{"UnknownOptionAfterFolder", "data -v", 2, "", "kelvaro: unknown option '-v'\n"},
        AnsweredCase{"SecondFolder", "data .", 2, "", "kelvaro: one folder only, but '.' follows 'data'\n"},
        AnsweredCase{"MissingFolder", "missing", 2, "", "kelvaro: 'missing' is not a folder\n"},
        AnsweredCase{"FileForFolder", "JWC_TEMP.TXT", 2, "", "kelvaro: 'JWC_TEMP.TXT' is not a folder\n"}),
    ByName());

// The answer and the settings in a folder given, relative to the working folder, are those of
// a run beside the program; the working folder's own exchange file is not touched.
TEST(FolderArgumentTest, RunsOnThatFoldersFiles) {
  TempFolder folder;
  WriteBytes(folder / "JWC_TEMP.TXT", kTriangleInput);
  for (const char* name : {"data", "-data"}) {
    std::filesystem::create_directory(folder / name);
    std::filesystem::copy_file(kTestData / "inputs" / "example.txt", folder / name / "JWC_TEMP.TXT");
    std::filesystem::copy_file(kTestData / "inputs" / "example.dat", folder / name / "kelvaro.dat");
  }
  for (const char* arguments : {"data", "-- -data"}) {
    SCOPED_TRACE(arguments);
    const std::string name = std::string(arguments).substr(std::string(arguments).rfind(' ') + 1);
    const Outcome outcome = RunProgram(folder.Path(), arguments);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Err;
    EXPECT_EQ(ReadBytes(folder / name / "JWC_TEMP.TXT"), ReadBytes(kTestData / "expected" / "example.txt"));
    EXPECT_EQ(ReadBytes(folder / name / "kelvaro.dat"), ReadBytes(kTestData / "expected" / "example.dat"));
  }
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), kTriangleInput);
  EXPECT_FALSE(std::filesystem::exists(folder / "kelvaro.dat"));
}

}  // namespace
