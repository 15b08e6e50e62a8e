#include "Unit1/FormView_win.h"

#include "MyFunc/WinApi.h"
#include "MyFunc/WindowClass_win.h"
// (after the Windows header, which it needs)
#include <commdlg.h>

#include "Unit1/ColorButton_win.h"
#include "Unit1/DialogPlacement.h"
#include "Unit1/SearchFeedback_win.h"
#include "Unit1/ShiftJisText_win.h"
#include "Unit1/TForm1.h"

namespace {

constexpr wchar_t kDialogClassName[] = L"TForm1";
constexpr DWORD kDialogStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kDialogExStyle = 0;

// The form's colour value is red + 256 green + 65536 blue, which is a COLORREF in its low
// three bytes.
COLORREF ColorRefOf(std::int32_t color) {
  return static_cast<COLORREF>(color) & 0x00FFFFFFu;
}

SIZE DialogWindowSize() {
  RECT frame{0, 0, kDialogClientWidth, kDialogClientHeight};
  AdjustWindowRectEx(&frame, kDialogStyle, FALSE, kDialogExStyle);
  return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

// The first press of F4 with Alt held, not its repeats.
bool IsAltF4(const MSG& msg) {
  constexpr LPARAM kAltDown = LPARAM{1} << 29;
  constexpr LPARAM kRepeat = LPARAM{1} << 30;
  return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 && (msg.lParam & kAltDown) &&
         !(msg.lParam & kRepeat);
}

bool IsChecked(HWND checkBox) {
  return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND checkBox, bool checked) {
  SendMessageW(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

ScreenRect ScreenRectOf(const RECT& rect) {
  return ScreenRect{rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<ScreenRect>*>(list)->push_back(ScreenRectOf(info.rcWork));
  return TRUE;
}

// Each monitor's work area: the screen less the taskbar and other bars docked at its edges.
std::vector<ScreenRect> WorkAreas() {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

// The window and its caption bar as they would be with the top-left corner at place: the
// caption bar is the band of caption height just above the client area, between the side
// frames.
DialogFrame FrameAt(HWND window, WindowPosition place) {
  RECT now{};
  GetWindowRect(window, &now);
  POINT client{0, 0};
  ClientToScreen(window, &client);
  const LONG side = client.x - now.left;
  const LONG captionBottom = client.y - now.top;
  const LONG captionTop = captionBottom - GetSystemMetrics(SM_CYCAPTION);
  const LONG width = now.right - now.left;
  const LONG height = now.bottom - now.top;
  return DialogFrame{ScreenRect{place.Left, place.Top, place.Left + width, place.Top + height},
                     ScreenRect{place.Left + side, place.Top + captionTop, place.Left + width - side,
                                place.Top + captionBottom}};
}

// How much of the caption bar must show on one screen: three caption buttons wide. Wherever the
// strip lies, beside this dialog's two caption buttons (minimise, close) a part at least one
// button wide is left to grab and drag the dialog back; the whole caption height is asked for,
// since a bar cut lengthwise leaves a sliver no one aims at.
std::int32_t MinimumCaptionWidth() {
  return 3 * GetSystemMetrics(SM_CXSIZE);
}

}  // namespace

Win32FormView::~Win32FormView() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (font_) DeleteObject(font_);
}

bool Win32FormView::Create(HINSTANCE instance, HWND owner, HICON icon) {
  const auto white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  if (!RegisterWindowClass(instance, icon, &WindowProcedure, kDialogClassName, white)) return false;
  font_ = CreateDialogFont();
  for (COLORREF& custom : customColors_) custom = RGB(255, 255, 255);
  const SIZE size = DialogWindowSize();
  const std::wstring caption = WideFromShiftJis(kDialogCaption);
  CreateWindowExW(kDialogExStyle, kDialogClassName, caption.c_str(), kDialogStyle, kDialogDesignLeft,
                  kDialogDesignTop, size.cx, size.cy, owner, nullptr, instance, this);
  if (!window_) return false;
  if (!CreateDialogControls(window_, font_, controls_)) return false;
  MakeFocuslessButton(controls_.SpeedButton1);
  return true;
}

void Win32FormView::Show() {
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  SetFocus(controls_.ComboBox1);
}

// Alt+F4 is taken here for every control of the dialog: a control passes it on to its
// dialog as a close request, except the drop-down list under some systems, which keeps it.
bool Win32FormView::HandleDialogKey(MSG& msg) {
  if (!window_) return false;
  if (IsAltF4(msg) && (msg.hwnd == window_ || IsChild(window_, msg.hwnd))) {
    SendMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box's path
    return true;
  }
  return IsDialogMessageW(window_, &msg) != FALSE;
}

void Win32FormView::FillColorList(const std::vector<std::string>& items) {
  SendMessageW(controls_.ComboBox1, CB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    const std::wstring text = WideFromShiftJis(item);
    SendMessageW(controls_.ComboBox1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
}

void Win32FormView::SelectColorIndex(std::int32_t index) {
  const LRESULT count = SendMessageW(controls_.ComboBox1, CB_GETCOUNT, 0, 0);
  const bool inList = index >= 0 && index < count;
  SendMessageW(controls_.ComboBox1, CB_SETCURSEL,
               inList ? static_cast<WPARAM>(index) : static_cast<WPARAM>(-1), 0);
}

std::int32_t Win32FormView::SelectedColorIndex() const {
  const LRESULT index = SendMessageW(controls_.ComboBox1, CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : static_cast<std::int32_t>(index);
}

void Win32FormView::SetArbitraryColorChecked(bool checked) {
  SetChecked(controls_.CheckBox1, checked);
}
bool Win32FormView::ArbitraryColorChecked() const {
  return IsChecked(controls_.CheckBox1);
}
void Win32FormView::SetCurveChecked(bool checked) {
  SetChecked(controls_.CheckBox2, checked);
}
bool Win32FormView::CurveChecked() const {
  return IsChecked(controls_.CheckBox2);
}
void Win32FormView::SetRegionFillChecked(bool checked) {
  SetChecked(controls_.CheckBox3, checked);
}
bool Win32FormView::RegionFillChecked() const {
  return IsChecked(controls_.CheckBox3);
}

void Win32FormView::SetColorButtonColor(std::int32_t color) {
  buttonColor_ = color;
  InvalidateRect(controls_.SpeedButton1, nullptr, FALSE);
}

// A saved place that shows enough of the caption bar to grab is kept, even partly off screen;
// any other is moved fully into the nearest work area, or the user could not reach the dialog.
void Win32FormView::MoveTo(WindowPosition position) {
  const WindowPosition place = PlaceDialog(FrameAt(window_, position), WorkAreas(), MinimumCaptionWidth());
  SetWindowPos(window_, nullptr, place.Left, place.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

WindowPosition Win32FormView::Position() const {
  RECT frame{};
  GetWindowRect(window_, &frame);
  return WindowPosition{frame.left, frame.top};
}

bool Win32FormView::PickColor(std::int32_t& color) {
  CHOOSECOLORW choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = window_;
  choose.rgbResult = ColorRefOf(color);
  choose.lpCustColors = customColors_;
  choose.Flags = CC_RGBINIT;
  if (!ChooseColorW(&choose)) return false;
  color = static_cast<std::int32_t>(ColorRefOf(static_cast<std::int32_t>(choose.rgbResult)));
  return true;
}

// The form calls this from inside a button's click: the window is closed once that click has
// been handled, and no other command is taken meanwhile.
void Win32FormView::Close() {
  if (closeRequested_) return;
  closeRequested_ = true;
  PostMessageW(window_, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK Win32FormView::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* view = WindowOwner<Win32FormView>(window, message, lParam);
  if (!view) return DefWindowProcW(window, message, wParam, lParam);
  // No exception may unwind through the system's frames: end the program instead.
  try {
    return view->Dispatch(window, message, wParam, lParam);
  } catch (...) {
    PostQuitMessage(1);
    return 0;
  }
}

LRESULT Win32FormView::Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColor(reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM:
      OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam) != WA_INACTIVE);
      return 0;
    case WM_NEXTDLGCTL:
      OnNextDialogControl(wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      if (OnSysCommand(wParam)) return 0;
      break;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_ENDSESSION:
      if (wParam) OnClose();
      return 0;
    case WM_DESTROY:
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32FormView::OnCommand(int id, int code) {
  if (closeRequested_ || !form_ || code != BN_CLICKED) return;
  switch (id) {
    case kButton1Id: {
      const SearchFeedback feedback(window_);  // OK runs the search, which may take long
      form_->Button1Click();
      break;
    }
    case kButton2Id:
      form_->Button2Click();
      break;
    case kSpeedButton1Id:
      form_->SpeedButton1Click();
      break;
  }
}

// Label and check boxes on the dialog's white background.
LRESULT Win32FormView::OnControlColor(HDC dc) {
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

void Win32FormView::OnDrawItem(const DRAWITEMSTRUCT& item) {
  if (item.hwndItem == controls_.SpeedButton1) DrawColorButton(item, ColorRefOf(buttonColor_));
}

// A plain window does not remember its focused control as a dialog box does: keep it here.
void Win32FormView::OnActivate(bool active) {
  if (!active) {
    HWND focus = GetFocus();
    if (focus && IsChild(window_, focus)) lastFocus_ = focus;
    return;
  }
  SetFocus(lastFocus_ ? lastFocus_ : controls_.ComboBox1);
}

// The dialog manager asks a dialog box to move the focus with this message, on the arrow keys
// among others; a plain window must do it itself. byHandle set: control is the window to
// focus; else control non-zero means the previous tab stop, zero the next. Only controls that
// are tab stops take the focus.
void Win32FormView::OnNextDialogControl(WPARAM control, LPARAM byHandle) {
  HWND next =
      byHandle ? reinterpret_cast<HWND>(control) : GetNextDlgTabItem(window_, GetFocus(), control != 0);
  if (next && IsChild(window_, next) && (GetWindowLongW(next, GWL_STYLE) & WS_TABSTOP)) SetFocus(next);
}

// Minimising the dialog minimises the application window, which hides the dialog with it and
// keeps the one taskbar button.
bool Win32FormView::OnSysCommand(WPARAM command) {
  if ((command & 0xFFF0) != SC_MINIMIZE) return false;
  HWND owner = GetWindow(window_, GW_OWNER);
  if (!owner) return false;
  ShowWindow(owner, SW_MINIMIZE);
  return true;
}

// However the dialog closes, the form saves and answers exactly once, then the window goes.
void Win32FormView::OnClose() {
  if (closed_) return;
  closed_ = true;
  closeRequested_ = true;
  if (form_) form_->FormClose();
  DestroyWindow(window_);
}
