// The command without a window: shows the form, confirms the remembered choices with OK and
// closes, reading and writing the files beside this executable or in the folder given.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"
#include "app/CommandLine.h"

namespace {

std::filesystem::path OwnExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) path = std::filesystem::absolute(argv0, error);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandRequest request = ParseCommandLine(argc, argv);
  if (request.Action != CommandAction::Run) return AnswerWithoutRunning(request);
  try {
    HeadlessView view;
    // In a folder given, the files are those of a program "kelvaro" lying there.
    TForm1 form(view, request.Folder.empty() ? OwnExecutablePath(argv[0]) : request.Folder / "kelvaro");
    form.FormShow();
    form.Button1Click();
    form.FormClose();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvaro: %s\n", error.what());
    return 1;
  }
}
