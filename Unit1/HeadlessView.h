// A view without a window: it keeps the values the form gives it and hands them back, so the
// form runs as if a user confirmed the remembered choices. The colour picker is cancelled.
#pragma once

#include <string>
#include <vector>

#include "Unit1/FormView.h"

class HeadlessView : public FormView {
 public:
  void FillColorList(const std::vector<std::string>& items) override;
  void SelectColorIndex(std::int32_t index) override;
  std::int32_t SelectedColorIndex() const override { return selectedIndex_; }

  void SetArbitraryColorChecked(bool checked) override { arbitraryColorChecked_ = checked; }
  bool ArbitraryColorChecked() const override { return arbitraryColorChecked_; }
  void SetCurveChecked(bool checked) override { curveChecked_ = checked; }
  bool CurveChecked() const override { return curveChecked_; }
  void SetRegionFillChecked(bool checked) override { regionFillChecked_ = checked; }
  bool RegionFillChecked() const override { return regionFillChecked_; }

  void SetColorButtonColor(std::int32_t color) override { colorButtonColor_ = color; }
  std::int32_t ColorButtonColor() const override { return colorButtonColor_; }

  void MoveTo(WindowPosition position) override { position_ = position; }
  WindowPosition Position() const override { return position_; }

  bool PickColor(std::int32_t& color) override;
  void Close() override { closed_ = true; }

  bool Closed() const { return closed_; }
  const std::vector<std::string>& ColorListItems() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::int32_t selectedIndex_ = -1;
  bool arbitraryColorChecked_ = false;
  bool curveChecked_ = false;
  bool regionFillChecked_ = false;
  std::int32_t colorButtonColor_ = 0;
  WindowPosition position_{0, 0};
  bool closed_ = false;
};
