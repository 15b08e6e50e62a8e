// The object behind a window: a window procedure that is a static member finds its object
// through the window's user data, which is set from the creation parameter on WM_NCCREATE.
#pragma once

#include "MyFunc/WinApi.h"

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
