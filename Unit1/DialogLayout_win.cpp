#include "Unit1/DialogLayout_win.h"

#include "MyFunc/WinApi.h"
// (after the Windows header, which it needs)
#include <imm.h>

#include "Unit1/ShiftJisText_win.h"

const char kDialogCaption[] = "Kelvaro";
const char kDialogFontFace[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";  // ＭＳ ゴシック

namespace {

constexpr int kComboItemHeight = 13;
constexpr int kComboClosedHeight = 21;
constexpr int kComboDropDownCount = 8;

struct ControlLayout {
  int Id;
  const wchar_t* ClassName;
  const char* Caption;  // Shift-JIS
  DWORD Style;
  int Left, Top, Width, Height;
  HWND DialogControls::*Handle;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTabStop = kChild | WS_TABSTOP;

// Creation order is tab order: the list, the three check boxes, OK, Cancel. The label and the
// colour button take no focus. The arrow keys move the focus within a group, and a group runs
// from one WS_GROUP control to the next: the six controls that take the focus form one group,
// and the label and the colour button each stand in a group of their own, so the arrows never
// land on them.
const ControlLayout kControls[] = {
    {kLabel1Id, L"STATIC", "\x90\xFC\x90\x46",  // 線色
     kChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 8, 12, 26, 13, &DialogControls::Label1},
    {kComboBox1Id, L"COMBOBOX", "", kTabStop | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, 48, 8, 153,
     kComboClosedHeight + kComboDropDownCount* kComboItemHeight + 2, &DialogControls::ComboBox1},
    {kCheckBox1Id, L"BUTTON", "\x94\x43\x88\xD3\x90\x46",  // 任意色
     kTabStop | BS_AUTOCHECKBOX, 48, 36, 65, 17, &DialogControls::CheckBox1},
    {kCheckBox2Id, L"BUTTON", "\x8B\xC8\x90\xFC\x91\xAE\x90\xAB\x89\xBB\x82\xB7\x82\xE9",  // 曲線属性化する
     kTabStop | BS_AUTOCHECKBOX, 8, 64, 177, 17, &DialogControls::CheckBox2},
    {kCheckBox3Id, L"BUTTON",
     "\x95\xC2\x82\xB6\x82\xBD\x97\xCC\x88\xE6\x82\xF0\x93\x68\x82\xE9",  // 閉じた領域を塗る
     kTabStop | BS_AUTOCHECKBOX, 8, 88, 177, 17, &DialogControls::CheckBox3},
    {kButton1Id, L"BUTTON", "\x82\x6E\x82\x6A(&Y)",  // ＯＫ(&Y)
     kTabStop | BS_PUSHBUTTON, 8, 120, 73, 25, &DialogControls::Button1},
    {kButton2Id, L"BUTTON", "\x83\x4C\x83\x83\x83\x93\x83\x5A\x83\x8B(&N)",  // キャンセル(&N)
     kTabStop | BS_PUSHBUTTON, 88, 120, 113, 25, &DialogControls::Button2},
    {kSpeedButton1Id, L"BUTTON", "\x94\x43\x88\xD3\x90\x46\x81\xA1",  // 任意色■
     kChild | WS_GROUP | BS_OWNERDRAW, 128, 32, 72, 22, &DialogControls::SpeedButton1},
};

HWND CreateControl(HWND dialog, HFONT font, const ControlLayout& layout) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
  const std::wstring caption = WideFromShiftJis(layout.Caption);
  HWND control = CreateWindowExW(0, layout.ClassName, caption.c_str(), layout.Style, layout.Left, layout.Top,
                                 layout.Width, layout.Height, dialog,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(layout.Id)), instance, nullptr);
  if (control) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// The closed list is 21 pixels high whatever the font's metrics: the selection field is
// changed by the difference until it fits. The field height is tracked here because not every
// system reports back the value it was given. The items are 13 pixels high. No input method.
void ShapeComboBox(HWND combo) {
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, kComboItemHeight);
  LRESULT fieldHeight = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int attempt = 0; attempt < 4 && fieldHeight > 0; ++attempt) {
    RECT closed{};
    GetWindowRect(combo, &closed);
    const LRESULT difference = kComboClosedHeight - (closed.bottom - closed.top);
    if (difference == 0 || fieldHeight + difference <= 0) break;
    fieldHeight += difference;
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldHeight);
  }
  ImmAssociateContext(combo, nullptr);
}

}  // namespace

HFONT CreateDialogFont() {
  const std::wstring face = WideFromShiftJis(kDialogFontFace);
  return CreateFontW(-kDialogFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN,
                     face.c_str());
}

bool CreateDialogControls(HWND dialog, HFONT font, DialogControls& controls) {
  for (const ControlLayout& layout : kControls) {
    HWND control = CreateControl(dialog, font, layout);
    if (!control) return false;
    controls.*layout.Handle = control;
  }
  ShapeComboBox(controls.ComboBox1);
  return true;
}
