// What every window class of the program shares: its registration, and how a window
// procedure that is a static member finds the object behind the window.
#pragma once

#include "MyFunc/WinApi.h"

// Registers a window class with the program's icon and an arrow cursor; a class that is
// registered already counts as success. background may be nullptr (the window paints itself).
inline bool RegisterWindowClass(HINSTANCE instance, HICON icon, WNDPROC procedure, const wchar_t* className,
                                HBRUSH background) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = className;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The object behind a window is kept in the window's user data, set from the creation
// parameter on WM_NCCREATE.
// Returns the object that owns the window, or nullptr for the few messages that come before
// WM_NCCREATE. On WM_NCCREATE it also hands the window handle to the owner.
template <typename Owner>
Owner* WindowOwner(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<Owner*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    created->AttachWindow(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
  }
  return reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}
