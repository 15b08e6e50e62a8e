#include "app/ApplicationWindow_win.h"

#include "MyFunc/WindowClass_win.h"
#include "Unit1/ShiftJisText_win.h"

namespace {

constexpr wchar_t kApplicationClassName[] = L"TApplication";
// A window of no size: it exists for its taskbar button only.
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;

}  // namespace

ApplicationWindow::~ApplicationWindow() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

bool ApplicationWindow::Create(HINSTANCE instance, HICON icon, const std::string& title) {
  if (!RegisterWindowClass(instance, icon, &WindowProcedure, kApplicationClassName, nullptr)) return false;
  const std::wstring wideTitle = WideFromShiftJis(title);
  const int centreX = GetSystemMetrics(SM_CXSCREEN) / 2;
  const int centreY = GetSystemMetrics(SM_CYSCREEN) / 2;
  CreateWindowExW(0, kApplicationClassName, wideTitle.c_str(), kApplicationStyle, centreX, centreY, 0, 0,
                  nullptr, nullptr, instance, this);
  return window_ != nullptr;
}

void ApplicationWindow::Show(HWND mainWindow) {
  mainWindow_ = mainWindow;
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK ApplicationWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* application = WindowOwner<ApplicationWindow>(window, message, lParam);
  if (!application) return DefWindowProcW(window, message, wParam, lParam);
  return application->Dispatch(window, message, wParam, lParam);
}

LRESULT ApplicationWindow::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_SIZE:
      OnSize(wParam);
      return 0;
    case WM_CLOSE:  // "Close window" on the taskbar button closes the dialog
      if (mainWindow_ && IsWindow(mainWindow_)) PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// Activation goes on to the dialog, or to the colour picker while that is open.
void ApplicationWindow::OnActivate(bool active) {
  if (!active || IsIconic(window_)) return;
  HWND popup = GetLastActivePopup(window_);
  if (!popup || popup == window_ || !IsWindowEnabled(popup)) popup = mainWindow_;
  if (popup && IsWindow(popup) && IsWindowEnabled(popup)) SetActiveWindow(popup);
}

// The dialog hides while the application is minimised and comes back when it is restored.
void ApplicationWindow::OnSize(WPARAM kind) {
  if (kind == SIZE_MINIMIZED) ShowOwnedPopups(window_, FALSE);
  if (kind == SIZE_RESTORED) ShowOwnedPopups(window_, TRUE);
}
