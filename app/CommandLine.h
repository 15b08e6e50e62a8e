// The headless program's command line: no argument runs in the program's own folder, one
// folder argument runs on that folder's files; --help and --version answer and end.
#pragma once

#include <filesystem>
#include <string>

enum class CommandAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandRequest {
  CommandAction Action = CommandAction::Run;
  std::filesystem::path Folder;  // empty: the program's own folder
  std::string Problem;           // why the command line is refused
};

CommandRequest ParseCommandLine(int argc, const char* const* argv);

// Prints the help, the version or the problem for a request that does not run; gives the exit code.
int AnswerWithoutRunning(const CommandRequest& request);
