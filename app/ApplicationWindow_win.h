// The application window: never seen itself, it carries the application title and icon on the
// taskbar and owns the dialog, so that minimising and restoring the program act on both.
#pragma once

#include <string>

#include "MyFunc/WinApi.h"

class ApplicationWindow {
 public:
  ApplicationWindow() = default;
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  // title: the application title, Shift-JIS. False when the window could not be made.
  bool Create(HINSTANCE instance, HICON icon, const std::string& title);
  // Puts the title on the taskbar; mainWindow gets the activation and the close requests.
  void Show(HWND mainWindow);
  HWND Window() const { return window_; }
  void AttachWindow(HWND window) { window_ = window; }

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // window: the handle the message came for (window_ is cleared once the window is destroyed).
  LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnActivate(bool active);
  void OnSize(WPARAM kind);
  void ActivateWorkingWindow();

  HWND window_ = nullptr;
  HWND mainWindow_ = nullptr;
};
