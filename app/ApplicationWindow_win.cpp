#include "app/ApplicationWindow_win.h"

#include "MyFunc/WindowClass_win.h"
#include "Unit1/ShiftJisText_win.h"

namespace {

constexpr wchar_t kApplicationClassName[] = L"TApplication";
// A window of no size: it exists for its taskbar button only.
constexpr DWORD kApplicationStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS;

struct PopupSearch {
  HWND Owner;
  HWND Popup;
};

BOOL CALLBACK FindEnabledPopup(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<PopupSearch*>(parameter);
  if (GetWindow(window, GW_OWNER) != search->Owner || !IsWindowVisible(window) || !IsWindowEnabled(window)) {
    return TRUE;
  }
  search->Popup = window;
  return FALSE;
}

// A shown window of this thread that owner owns and that takes input: the modal window that
// disabled owner.
HWND EnabledPopupOwnedBy(HWND owner) {
  PopupSearch search{owner, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), &FindEnabledPopup, reinterpret_cast<LPARAM>(&search));
  return search.Popup;
}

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

// Activation goes on to the window the user works in: the dialog, or the colour picker while
// the dialog waits for it.
void ApplicationWindow::OnActivate(bool active) {
  if (!active || IsIconic(window_)) return;
  ActivateWorkingWindow();
}

// The dialog, and the colour picker that the dialog owns, hide while the application is
// minimised and come back when it is restored, the picker over the dialog and active again.
// ShowOwnedPopups reaches only the windows that its window owns directly, hence two calls.
void ApplicationWindow::OnSize(WPARAM kind) {
  if (kind == SIZE_MINIMIZED) {
    if (mainWindow_) ShowOwnedPopups(mainWindow_, FALSE);
    ShowOwnedPopups(window_, FALSE);
  }
  if (kind == SIZE_RESTORED) {
    ShowOwnedPopups(window_, TRUE);
    if (mainWindow_) ShowOwnedPopups(mainWindow_, TRUE);
    if (GetActiveWindow() == window_) ActivateWorkingWindow();
  }
}

// The dialog when it takes input; while a modal window (the colour picker) has disabled it,
// that window, so that Escape and the other keys reach it.
void ApplicationWindow::ActivateWorkingWindow() {
  HWND working = mainWindow_;
  while (working && IsWindow(working) && !IsWindowEnabled(working)) working = EnabledPopupOwnedBy(working);
  if (working && IsWindow(working)) SetActiveWindow(working);
}
