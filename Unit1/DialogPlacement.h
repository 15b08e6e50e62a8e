// Where the dialog is shown: at its saved place, unless that place would leave too little of
// its caption bar on a screen for the user to grab it and drag it back.
#pragma once

#include <cstdint>
#include <vector>

#include "Unit1/FormView.h"

// A rectangle in screen pixels; Right and Bottom lie just outside it.
struct ScreenRect {
  std::int32_t Left;
  std::int32_t Top;
  std::int32_t Right;
  std::int32_t Bottom;
};

struct DialogFrame {
  ScreenRect Window;   // the whole window at the saved place
  ScreenRect Caption;  // its caption bar there
};

// True when one work area holds a strip of the caption bar at least minimumCaptionWidth
// pixels wide and as high as the caption bar.
bool CaptionReachable(const ScreenRect& caption, const std::vector<ScreenRect>& workAreas,
                      std::int32_t minimumCaptionWidth);

// The saved place when its caption is reachable; otherwise the place that moves the window the
// shortest way fully into the nearest work area (top-left corner first when it does not fit).
// With no work area known the saved place stays.
WindowPosition PlaceDialog(const DialogFrame& saved, const std::vector<ScreenRect>& workAreas,
                           std::int32_t minimumCaptionWidth);
