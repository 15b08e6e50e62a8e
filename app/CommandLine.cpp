// Command-line conventions: options first or last, "--" ends the options so that a folder may
// begin with "-", a lone "-" is an argument like any other. A refused command line touches no
// file: the folder is only tested for existence.
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/Version.h"

namespace {

// The exit status for a refused command line, as the help text gives it; AnswerWithoutRunning
// returns it for every action but help and version.
constexpr int kUsageError = 2;

constexpr char kHelp[] =
    "Usage: kelvaro [FOLDER]\n"
    "Finds every closed triangle among the line segments in the exchange file JWC_TEMP.TXT and\n"
    "writes the answer over that file, as the Windows command does when OK is pressed with the\n"
    "remembered choices. The choices and the dialog position are kept in kelvaro.dat.\n"
    "Both files lie in FOLDER; without FOLDER, beside this program (kelvaro.dat then takes the\n"
    "program's own name).\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Exit status: 0 when the answer is written, 1 when the run failed, 2 for a wrong command line.\n";

// Needs at least two characters, so a lone "-" is taken as the folder, while "-x" and "--" are
// options.
bool IsOption(std::string_view argument) {
  return argument.size() > 1 && argument[0] == '-';
}

CommandRequest Refused(std::string problem) {
  return CommandRequest{CommandAction::Refuse, {}, std::move(problem)};
}

}  // namespace

// Arguments are read left to right, and help or version returns at once, before the folder is
// tested for existence. So "kelvaro nowhere --help" shows the help, but "kelvaro a b --help" is
// refused at "b".
CommandRequest ParseCommandLine(int argc, const char* const* argv) {
  CommandRequest request;
  bool optionsEnded = false;
  bool folderGiven = false;
  for (int n = 1; n < argc; ++n) {
    const std::string_view argument = argv[n];
    // Once "--" has been seen, every later argument, "-x" included, is taken as the folder.
    if (!optionsEnded && IsOption(argument)) {
      if (argument == "--") {
        optionsEnded = true;
      } else if (argument == "--help" || argument == "-h") {
        request.Action = CommandAction::ShowHelp;
        return request;
      } else if (argument == "--version") {
        request.Action = CommandAction::ShowVersion;
        return request;
      } else {
        return Refused("unknown option '" + std::string(argument) + "'");
      }
    } else if (folderGiven) {
      return Refused("one folder only, but '" + std::string(argument) + "' follows '" +
                     request.Folder.string() + "'");
    } else {
      request.Folder = std::filesystem::path(argument);
      folderGiven = true;
    }
  }
  // The error_code overload turns a path that cannot be examined into "not a folder" rather than
  // an exception. The folder is only tested, never created.
  std::error_code error;
  if (folderGiven && !std::filesystem::is_directory(request.Folder, error)) {
    return Refused("'" + request.Folder.string() + "' is not a folder");
  }
  return request;
}

int AnswerWithoutRunning(const CommandRequest& request) {
  switch (request.Action) {
    case CommandAction::ShowHelp:
      std::fputs(kHelp, stdout);
      return 0;
    case CommandAction::ShowVersion:
      std::fputs("kelvaro " KELVARO_VERSION_TEXT "\n", stdout);
      return 0;
    case CommandAction::Refuse:
    case CommandAction::Run:
      break;
  }
  std::fprintf(stderr, "kelvaro: %s\nTry 'kelvaro --help'.\n", request.Problem.c_str());
  return kUsageError;
}
