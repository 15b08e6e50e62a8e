/*
 * Replaces a push button's window procedure with one that tracks left-button presses itself and
 * sends its parent BN_CLICKED on a release over the button. The replaced procedure is kept in a
 * window property, which every message the replacement does not handle goes back through, until
 * WM_NCDESTROY puts it back and removes the property. DrawColorButton paints an owner-drawn face
 * with a coloured caption.
 */
#include "Unit1/ColorButton_win.h"

#include <string>

namespace {

// Every forwarded message reads the replaced procedure back from the property with this name.
constexpr wchar_t kOriginalProcedureProperty[] = L"Kelvaro.ButtonProcedure";

WNDPROC OriginalProcedure(HWND button) {
  return reinterpret_cast<WNDPROC>(GetPropW(button, kOriginalProcedureProperty));
}

bool CursorOver(HWND button, LPARAM lParam) {
  RECT client{};
  GetClientRect(button, &client);
  // The casts to short keep the sign while the mouse is captured, so a point left of or above the
  // button (x of 0xFFF6 becomes -10) falls outside the client rectangle.
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&client, point) != FALSE;
}

void SetPressedLook(HWND button, bool pressed) {
  // BM_SETSTATE goes straight to the replaced procedure, which draws the pushed or raised state.
  CallWindowProcW(OriginalProcedure(button), button, BM_SETSTATE, pressed ? TRUE : FALSE, 0);
}

void NotifyClicked(HWND button) {
  const int id = GetDlgCtrlID(button);
  SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// The button's own mouse handling would set the focus to it; these few messages replace it.
LRESULT CALLBACK FocuslessButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps mouse messages coming after the pointer leaves, so a release outside is seen
      // and sends no click.
      SetCapture(button);
      SetPressedLook(button, true);
      return 0;
    case WM_MOUSEMOVE:
      // The look follows the pointer only during a press this procedure started.
      if (GetCapture() == button) SetPressedLook(button, CursorOver(button, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() != button) return 0;
      ReleaseCapture();  // WM_CAPTURECHANGED restores the raised look
      if (CursorOver(button, lParam)) NotifyClicked(button);
      return 0;
    case WM_CAPTURECHANGED:
      SetPressedLook(button, false);
      return 0;
    case WM_NCDESTROY: {
      // The old procedure is put back before it handles this last message, so nothing reaches the
      // replacement once the property is gone.
      const WNDPROC original = OriginalProcedure(button);
      SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
      RemovePropW(button, kOriginalProcedureProperty);
      return CallWindowProcW(original, button, message, wParam, lParam);
    }
    default:
      return CallWindowProcW(OriginalProcedure(button), button, message, wParam, lParam);
  }
}

std::wstring WindowText(HWND window) {
  // One extra character for the terminator; the count GetWindowTextW returns trims the string to
  // the text.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

void MakeFocuslessButton(HWND button) {
  const LONG_PTR original = GetWindowLongPtrW(button, GWLP_WNDPROC);
  // The property is set before the procedure is swapped, so the first message the replacement sees
  // finds it.
  SetPropW(button, kOriginalProcedureProperty, reinterpret_cast<HANDLE>(original));
  SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FocuslessButtonProcedure));
}

void DrawColorButton(const DRAWITEMSTRUCT& item, COLORREF textColor) {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  RECT face = item.rcItem;
  HDC dc = item.hDC;
  FillRect(dc, &face, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // A pressed face shifts the caption one pixel right and down.
  if (pressed) OffsetRect(&face, 1, 1);
  const std::wstring caption = WindowText(item.hwndItem);
  const HGDIOBJ previousFont =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, textColor);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &face,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The previous font is selected back so the device context is handed back as it came.
  SelectObject(dc, previousFont);
}
