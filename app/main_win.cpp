// The Windows program: sets the application title, creates the dialog as the main form, shows
// it and runs the message loop until the dialog has closed.
#include <filesystem>
#include <string>

#include "MyFunc/WinApi.h"
#include "Unit1/FormView_win.h"
#include "Unit1/TForm1.h"
#include "app/ApplicationWindow_win.h"

namespace {

constexpr char kApplicationTitle[] = "q391\x81\x7CKelvaro";  // q391－Kelvaro
constexpr wchar_t kMainIconName[] = L"MAINICON";

// The full path of this executable, whatever characters its folders hold.
std::filesystem::path OwnExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return std::filesystem::path();
    if (length < path.size()) {
      path.resize(length);
      return std::filesystem::path(path);
    }
    path.resize(path.size() * 2);
  }
}

// Tab, the accelerators and the arrow keys go through the dialog manager first.
int RunMessageLoop(Win32FormView& view) {
  MSG msg{};
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (view.HandleDialogKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

int RunApplication(HINSTANCE instance) {
  // A long search blocks the dialog while it shows its progress; Windows must not replace it
  // meanwhile with a "not responding" copy.
  DisableProcessWindowsGhosting();
  HICON icon = static_cast<HICON>(LoadImageW(instance, kMainIconName, IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
  ApplicationWindow application;
  if (!application.Create(instance, icon, kApplicationTitle)) return 1;
  Win32FormView view;
  if (!view.Create(instance, application.Window(), icon)) return 1;
  TForm1 form(view, OwnExecutablePath());
  view.Bind(form);
  form.FormShow();
  application.Show(view.Window());
  view.Show();
  return RunMessageLoop(view);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/, int /*show*/) {
  try {
    return RunApplication(instance);
  } catch (...) {
    return 1;
  }
}
