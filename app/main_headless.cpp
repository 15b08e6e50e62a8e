// The command without a window: shows the form, confirms the remembered choices with OK and
// closes, reading and writing the files beside this executable.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "Unit1/HeadlessView.h"
#include "Unit1/TForm1.h"

namespace {

std::filesystem::path OwnExecutablePath(const char* argv0) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) path = std::filesystem::absolute(argv0, error);
  return path;
}

}  // namespace

int main(int /*argc*/, char** argv) {
  try {
    HeadlessView view;
    TForm1 form(view, OwnExecutablePath(argv[0]));
    form.FormShow();
    form.Button1Click();
    form.FormClose();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kelvaro: %s\n", error.what());
    return 1;
  }
}
