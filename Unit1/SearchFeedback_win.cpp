#include "Unit1/SearchFeedback_win.h"

#include <algorithm>
#include <cstdio>

#include "MyFunc/SearchProgress.h"
#include "Unit1/ShiftJisText_win.h"

namespace {

// A search shorter than this shows nothing, so a quick OK does not flicker.
constexpr ULONGLONG kQuietMilliseconds = 500;
// Caption updates at most this often: each one repaints the caption bar.
constexpr ULONGLONG kCaptionIntervalMilliseconds = 100;

// "探索中 45% Escで中断" (searching 45%, Esc stops), Shift-JIS. The caption bar of this small
// dialog shows only some twenty characters beside its buttons: the progress comes first and
// the program's name, which the taskbar button still shows, is left out.
std::string ProgressCaption(int percent) {
  char text[32];
  std::snprintf(text, sizeof text,
                "\x92\x54\x8D\xF5\x92\x86 %d%% "
                "Esc\x82\xC5\x92\x86\x92\x66",
                percent);
  return text;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace

SearchFeedback::SearchFeedback(HWND dialog)
    : dialog_(dialog), caption_(WindowText(dialog)), started_(GetTickCount64()) {
  SetSearchProgressSink([this](double fractionDone) { OnProgress(fractionDone); });
}

SearchFeedback::~SearchFeedback() {
  SetSearchProgressSink(nullptr);
  if (shownPercent_ >= 0) SetWindowTextW(dialog_, caption_.c_str());
  if (busy_) SetCursor(previousCursor_);
}

// Called at every line of the search: cheap until there is something to show. SetWindowTextW
// repaints the caption bar at once, without the message loop.
void SearchFeedback::OnProgress(double fractionDone) {
  const ULONGLONG now = GetTickCount64();
  if (now - started_ < kQuietMilliseconds) return;
  if (!busy_) {
    busy_ = true;
    previousCursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  } else if (now - shownAt_ < kCaptionIntervalMilliseconds) {
    return;
  }
  const int percent = std::clamp(static_cast<int>(fractionDone * 100.0), 0, 99);
  if (percent == shownPercent_) return;
  shownAt_ = now;
  shownPercent_ = percent;
  SetWindowTextW(dialog_, WideFromShiftJis(ProgressCaption(percent)).c_str());
}
