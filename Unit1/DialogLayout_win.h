// The dialog's controls: identifiers, positions, captions and styles, and their creation.
#pragma once

#include "MyFunc/WinApi.h"

// Control identifiers. 1 and 2 (IDOK, IDCANCEL) are not used: the dialog manager sends those
// for Enter and Escape, and neither key may press a button of this dialog.
enum DialogControlId : int {
  kLabel1Id = 101,
  kComboBox1Id,
  kCheckBox1Id,
  kCheckBox2Id,
  kButton1Id,
  kButton2Id,
  kSpeedButton1Id,
  kCheckBox3Id,
};

inline constexpr int kDialogClientWidth = 208;
inline constexpr int kDialogClientHeight = 154;
inline constexpr int kDialogDesignLeft = 196;
inline constexpr int kDialogDesignTop = 104;
inline constexpr int kDialogFontHeight = 13;  // character height in pixels

// The dialog's caption and the face name of its font, Shift-JIS.
extern const char kDialogCaption[];
extern const char kDialogFontFace[];

struct DialogControls {
  HWND Label1 = nullptr;
  HWND ComboBox1 = nullptr;
  HWND CheckBox1 = nullptr;
  HWND CheckBox2 = nullptr;
  HWND CheckBox3 = nullptr;
  HWND Button1 = nullptr;
  HWND Button2 = nullptr;
  HWND SpeedButton1 = nullptr;
};

// The dialog's font: "ＭＳ ゴシック", 13 pixels character height, Shift-JIS character set.
HFONT CreateDialogFont();

// Creates every control in tab order; false when one could not be created.
bool CreateDialogControls(HWND dialog, HFONT font, DialogControls& controls);
