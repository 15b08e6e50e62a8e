#include "Unit1/FormView_win.h"

#include "MyFunc/WinApi.h"
#include "MyFunc/WindowClass_win.h"
// (after the Windows header, which it needs)
#include <commdlg.h>

#include "Unit1/ColorButton_win.h"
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

bool IsChecked(HWND checkBox) {
  return SendMessageW(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(HWND checkBox, bool checked) {
  SendMessageW(checkBox, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Where the dialog goes when the saved place lies on no monitor at all: the saved place moved
// the shortest way into the work area of the nearest monitor.
POINT NearestVisiblePlace(const RECT& window) {
  HMONITOR monitor = MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return POINT{0, 0};
  const RECT& work = info.rcWork;
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  POINT place{window.left, window.top};
  if (place.x > work.right - width) place.x = work.right - width;
  if (place.x < work.left) place.x = work.left;
  if (place.y > work.bottom - height) place.y = work.bottom - height;
  if (place.y < work.top) place.y = work.top;
  return place;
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

bool Win32FormView::HandleDialogKey(MSG& msg) {
  return window_ && IsDialogMessageW(window_, &msg);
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

void Win32FormView::SetColorButtonColor(std::int32_t color) {
  buttonColor_ = color;
  InvalidateRect(controls_.SpeedButton1, nullptr, FALSE);
}

// A saved place partly off screen is kept as it is; one that would leave the dialog on no
// monitor at all is brought onto the nearest one, or the dialog could never be seen.
void Win32FormView::MoveTo(WindowPosition position) {
  RECT current{};
  GetWindowRect(window_, &current);
  RECT wanted{position.Left, position.Top, position.Left + (current.right - current.left),
              position.Top + (current.bottom - current.top)};
  POINT place{position.Left, position.Top};
  if (!MonitorFromRect(&wanted, MONITOR_DEFAULTTONULL)) place = NearestVisiblePlace(wanted);
  SetWindowPos(window_, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
    case kButton1Id:
      form_->Button1Click();
      break;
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
