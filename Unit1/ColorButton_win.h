// The colour button: an owner-drawn push button that never takes the keyboard focus and
// shows its caption in the arbitrary colour.
#pragma once

#include "MyFunc/WinApi.h"

// Makes button click without taking the focus: a press is tracked here, and the parent gets
// BN_CLICKED when the mouse is released over the button.
void MakeFocuslessButton(HWND button);

// Paints the button for WM_DRAWITEM: a raised face (sunken while pressed) and the caption
// in textColor.
void DrawColorButton(const DRAWITEMSTRUCT& item, COLORREF textColor);
