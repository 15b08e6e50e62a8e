// What the form needs of its dialog's controls. The form decides; a view only shows the
// values it is given and hands back what the user set. The Win32 dialog, the headless
// program and the tests each implement it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WindowPosition {
  std::int32_t Left;
  std::int32_t Top;
};

class FormView {
 public:
  virtual ~FormView() = default;

  // ComboBox1: the colour list. Items are Shift-JIS texts. An index outside the list
  // selects nothing; SelectedColorIndex is -1 when nothing is selected.
  virtual void FillColorList(const std::vector<std::string>& items) = 0;
  virtual void SelectColorIndex(std::int32_t index) = 0;
  virtual std::int32_t SelectedColorIndex() const = 0;

  // CheckBox1 ("use the arbitrary colour"), CheckBox2 ("bracket as one curve") and CheckBox3
  // ("fill every closed region").
  virtual void SetArbitraryColorChecked(bool checked) = 0;
  virtual bool ArbitraryColorChecked() const = 0;
  virtual void SetCurveChecked(bool checked) = 0;
  virtual bool CurveChecked() const = 0;
  virtual void SetRegionFillChecked(bool checked) = 0;
  virtual bool RegionFillChecked() const = 0;

  // SpeedButton1's font colour: the arbitrary colour, red + 256 green + 65536 blue.
  virtual void SetColorButtonColor(std::int32_t color) = 0;
  virtual std::int32_t ColorButtonColor() const = 0;

  // The dialog's top-left corner in screen pixels.
  virtual void MoveTo(WindowPosition position) = 0;
  virtual WindowPosition Position() const = 0;

  // Shows the system colour picker seeded with color; true and the chosen colour in color
  // when the user confirms, false and color unchanged when the user cancels.
  virtual bool PickColor(std::int32_t& color) = 0;

  // Closes the dialog; the driver then calls TForm1::FormClose once.
  virtual void Close() = 0;
};
