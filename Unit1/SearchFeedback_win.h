// Signs of life while the OK handler searches: the search blocks the dialog, which then takes
// no messages, so after half a second the cursor becomes the wait cursor and the caption shows
// how far the search has come and that Escape stops it. Both return when the object goes.
#pragma once

#include <string>

#include "MyFunc/WinApi.h"

class SearchFeedback {
 public:
  // Receives the search's progress reports for dialog until destroyed.
  explicit SearchFeedback(HWND dialog);
  ~SearchFeedback();
  SearchFeedback(const SearchFeedback&) = delete;
  SearchFeedback& operator=(const SearchFeedback&) = delete;

 private:
  void OnProgress(double fractionDone);

  HWND dialog_;
  std::wstring caption_;  // the caption to put back
  ULONGLONG started_;
  ULONGLONG shownAt_ = 0;
  int shownPercent_ = -1;  // -1 while the caption is still the dialog's own
  bool busy_ = false;      // the wait cursor is shown
  HCURSOR previousCursor_ = nullptr;
};
