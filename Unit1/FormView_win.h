// The dialog as a Win32 window: it shows what the form gives it, hands back what the user set,
// and calls the form's handlers on the control events.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MyFunc/WinApi.h"
#include "Unit1/DialogLayout_win.h"
#include "Unit1/FormView.h"

class TForm1;

class Win32FormView : public FormView {
 public:
  Win32FormView() = default;
  ~Win32FormView() override;
  Win32FormView(const Win32FormView&) = delete;
  Win32FormView& operator=(const Win32FormView&) = delete;

  // Creates the dialog, hidden, owned by owner (the application window); false on failure.
  bool Create(HINSTANCE instance, HWND owner, HICON icon);
  // The form whose handlers the control events call; set before the dialog is shown.
  void Bind(TForm1& form) { form_ = &form; }
  // Shows and activates the dialog with the focus on the colour list.
  void Show();
  // Tab, the accelerators, the arrow keys and Alt+F4, as in any dialog. True when msg was used.
  bool HandleDialogKey(MSG& msg);
  HWND Window() const { return window_; }
  void AttachWindow(HWND window) { window_ = window; }

  void FillColorList(const std::vector<std::string>& items) override;
  void SelectColorIndex(std::int32_t index) override;
  std::int32_t SelectedColorIndex() const override;
  void SetArbitraryColorChecked(bool checked) override;
  bool ArbitraryColorChecked() const override;
  void SetCurveChecked(bool checked) override;
  bool CurveChecked() const override;
  void SetRegionFillChecked(bool checked) override;
  bool RegionFillChecked() const override;
  void SetColorButtonColor(std::int32_t color) override;
  std::int32_t ColorButtonColor() const override { return buttonColor_; }
  void MoveTo(WindowPosition position) override;
  WindowPosition Position() const override;
  bool PickColor(std::int32_t& color) override;
  void Close() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // window: the handle the message came for (window_ is cleared once the window is destroyed).
  LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  LRESULT OnControlColor(HDC dc);
  void OnDrawItem(const DRAWITEMSTRUCT& item);
  void OnActivate(bool active);
  void OnNextDialogControl(WPARAM control, LPARAM byHandle);
  bool OnSysCommand(WPARAM command);
  void OnClose();

  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  DialogControls controls_;
  TForm1* form_ = nullptr;
  std::int32_t buttonColor_ = 0;
  COLORREF customColors_[16] = {};
  HWND lastFocus_ = nullptr;
  bool closeRequested_ = false;
  bool closed_ = false;
};
