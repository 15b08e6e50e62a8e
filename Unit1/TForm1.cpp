#include "Unit1/TForm1.h"

#include <new>
#include <utility>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "JwwGaibu/ExchangeWriter.h"
#include "JwwGaibu/OutputBuffer.h"
#include "JwwGaibu/OutputCommands.h"
#include "MyFunc/RunStage.h"
#include "Unit1/ColorList.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/RegionSearch.h"
#include "Unit1/SearchLines.h"

namespace {

constexpr char kExchangeFileName[] = "JWC_TEMP.TXT";
constexpr char kSelectTrianglesMessage[] =  // 三角形を選択して下さい。
    "\x8E\x4F\x8A\x70\x8C\x60\x82\xF0\x91\x49\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3\x82\xA2\x81\x42";
constexpr char kEscapeMessage[] =  // [ESC]キーを押しましたので中断します。
    "\x5B\x45\x53\x43\x5D\x83\x4C\x81\x5B\x82\xF0\x89\x9F\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x82\xCC\x82\xC5"
    "\x92\x86\x92\x66\x82\xB5\x82\xDC\x82\xB7\x81\x42";
constexpr char kTooLargeMessage[] =  // 選択範囲が大きすぎるため、このコマンドでは処理できません。
    "\x91\x49\x91\xF0\x94\xCD\x88\xCD\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF"
    "\x81\x41\x82\xB1\x82\xCC\x83\x52\x83\x7D\x83\x93\x83\x68\x82\xC5\x82\xCD\x8F\x88\x97\x9D\x82\xC5"
    "\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81\x42";
constexpr char kSelectClosedShapesMessage[] =  // 閉じた図形を選択して下さい。
    "\x95\xC2\x82\xB6\x82\xBD\x90\x7D\x8C\x60\x82\xF0\x91\x49\x91\xF0\x82\xB5\x82\xC4\x89\xBA\x82\xB3"
    "\x82\xA2\x81\x42";
constexpr char kTooComplexMessage[] =  // 図形が複雑すぎるため中断します。
    "\x90\x7D\x8C\x60\x82\xAA\x95\xA1\x8E\x47\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF\x92\x86\x92\x66"
    "\x82\xB5\x82\xDC\x82\xB7\x81\x42";

}  // namespace

TForm1::TForm1(FormView& view, std::filesystem::path exePath) : view_(view), exePath_(std::move(exePath)) {}

std::filesystem::path TForm1::ExchangeFilePath() const { return ExeDir() / kExchangeFileName; }

std::filesystem::path TForm1::SettingsFilePath() const {
  std::filesystem::path settings = exePath_;
  settings.replace_extension(".dat");
  return settings;
}

// Reads the host's file, puts "hq" in its place at once, reads the settings, fills the
// controls and queues "bz" when the input had it, so that it stands first in the answer.
void TForm1::FormShow() {
  Triangles.Clear();
  outOfMemory_ = false;
  ResetDrawing();
  Attempt(RunStage::Reading, [this] { ReadExchangeFile(ExchangeFilePath()); });
  Ensure(RunStage::Reading, [this] { WriteNothingToDoAnswer(ExchangeFilePath()); });
  Ensure(RunStage::Dialog, [this] { ShowRememberedChoices(); });
  const DrawingState& drawing = Drawing();
  if (drawing.BzSeen) PutLine("bz");
  SetCurGroup(drawing.FirstGroup);
  SetCurLayer(drawing.FirstLayer);
  EnterRunStage(RunStage::Waiting);
}

void TForm1::ShowRememberedChoices() {
  LoadSettings(SettingsFilePath());
  view_.MoveTo(WindowPosition{settings_.SavedLeft, settings_.SavedTop});
  view_.FillColorList(ColorListItems());
  view_.SetArbitraryColorChecked(false);
  view_.SelectColorIndex(settings_.ColorIndex);
  if (settings_.UseArbitraryColor == 1) view_.SetArbitraryColorChecked(true);
  view_.SetColorButtonColor(settings_.ArbitraryColor);
  view_.SetCurveChecked(settings_.BracketAsCurve);
  view_.SetRegionFillChecked(settings_.FillClosedRegions);
}

// The choices the user made in the dialog, whole (the position is taken at close).
void TForm1::CaptureChoices() {
  settings_.ColorIndex = view_.SelectedColorIndex();
  settings_.UseArbitraryColor = view_.ArbitraryColorChecked() ? 1 : 0;
  settings_.ArbitraryColor = view_.ColorButtonColor();
  settings_.BracketAsCurve = view_.CurveChecked();
  settings_.FillClosedRegions = view_.RegionFillChecked();
}

// OK: captures the choices (saved at close whatever happens next), searches, and queues
// either a message or the colour, the optional curve bracket and one solid per triangle.
void TForm1::Button1Click() {
  CaptureChoices();
  if (!outOfMemory_) Attempt(RunStage::Search, [this] { AnswerTheSelection(); });
  EnterRunStage(RunStage::Waiting);
  view_.Close();
}

void TForm1::AnswerTheSelection() {
  if (settings_.FillClosedRegions) {
    AnswerWithClosedRegions();
  } else if (Drawing().LineTable.Count() == 0) {
    PutMessage(kSelectTrianglesMessage);
  } else if (!FindTriangles()) {
    PutMessage(kEscapeMessage);
  } else if (Triangles.Count() == 0) {
    PutMessage(kSelectTrianglesMessage);
  } else {
    EnterRunStage(RunStage::Queueing);
    QueueTriangles();
  }
}

// The fill of every closed region: the same answer, with messages of its own for a selection
// that closes nothing and for one beyond the fill's work budget.
void TForm1::AnswerWithClosedRegions() {
  const DrawingState& drawing = Drawing();
  std::vector<RegionLine> lines =
      RegionLinesOf(SearchInput{drawing.LineTable, drawing.GroupScale, drawing.BzSeen});
  // The fill works on its own copy of the lines and nothing reads the entities afterwards: their
  // memory goes to the fill, whose peak for millions of lines is the largest of the run.
  ReleaseEntities();
  const RegionSearchResult result = FindRegionTriangles(std::move(lines), Triangles);
  switch (result) {
    case RegionSearchResult::Filled:
      EnterRunStage(RunStage::Queueing);
      QueueTriangles();
      return;
    case RegionSearchResult::NothingToFill:
      PutMessage(kSelectClosedShapesMessage);
      return;
    case RegionSearchResult::TooComplex:
      PutMessage(kTooComplexMessage);
      return;
    case RegionSearchResult::Escaped:
      PutMessage(kEscapeMessage);
      return;
  }
}

void TForm1::QueueTriangles() {
  // The entities are not read again once the triangles are found: their memory goes to the
  // answer's lines, which for millions of solids take hundreds of megabytes.
  ReleaseEntities();
  const DrawingState& drawing = Drawing();
  if (settings_.UseArbitraryColor != 0) {
    PutRgbColor(settings_.ArbitraryColor);
  } else {
    PutLineColor(settings_.ColorIndex, 1);
  }
  if (settings_.BracketAsCurve) BeginCurve();
  // The search compared every line in its own group's unit; the answer is given in the unit
  // of the input's first layer group.
  const double factor = drawing.BzSeen ? 1.0 : GroupScaleOf(drawing.GroupScale, drawing.FirstGroup);
  for (const TriangleRec& t : Triangles) {
    PutSolidTriangle(t.V[0].X * factor, t.V[0].Y * factor, t.V[1].X * factor, t.V[1].Y * factor,
                     t.V[2].X * factor, t.V[2].Y * factor);
  }
  if (settings_.BracketAsCurve) EndCurve();
}

void TForm1::Button2Click() { view_.Close(); }

void TForm1::SpeedButton1Click() {
  Ensure(RunStage::Dialog, [this] {
    std::int32_t color = view_.ColorButtonColor();
    if (view_.PickColor(color)) view_.SetColorButtonColor(color);
  });
  EnterRunStage(RunStage::Waiting);
}

// Saves the settings, then writes the answer over the host's file and releases the drawing.
// The curve and region boxes are saved as they stand now, after Cancel too, like the position;
// the colour choices only after OK.
void TForm1::FormClose() {
  Triangles.Clear();
  const WindowPosition position = view_.Position();
  settings_.SavedLeft = position.Left;
  settings_.SavedTop = position.Top;
  settings_.BracketAsCurve = view_.CurveChecked();
  settings_.FillClosedRegions = view_.RegionFillChecked();
  Ensure(RunStage::SavingSettings, [this] { SaveSettings(SettingsFilePath()); });
  Ensure(RunStage::WritingAnswer, [this] { WriteExchangeFile(ExchangeFilePath()); });
  EnterRunStage(RunStage::Ending);
  FreeDrawing();
}

// Memory ran out: the drawing, the found triangles and whatever was queued are given up, and
// the answer becomes the one message that the selection is too large for this command ("bz"
// still first when the input had it). The user's choices are kept and saved as always.
void TForm1::AnswerOutOfMemory() {
  outOfMemory_ = true;
  Triangles.Clear();
  const bool bzSeen = Drawing().BzSeen;
  ResetDrawing();
  if (bzSeen) PutLine("bz");
  PutMessage(kTooLargeMessage);
}

template <typename Work>
void TForm1::Attempt(RunStage stage, Work work) {
  EnterRunStage(stage);
  try {
    work();
  } catch (const std::bad_alloc&) {
    AnswerOutOfMemory();
  }
}

template <typename Step>
void TForm1::Ensure(RunStage stage, Step step) {
  EnterRunStage(stage);
  try {
    step();
    return;
  } catch (const std::bad_alloc&) {
    AnswerOutOfMemory();
  }
  try {
    step();
  } catch (const std::bad_alloc&) {
    // Out of memory even with the drawing given up: nothing more can be done for this step.
  }
}

bool TForm1::FindTriangles() {
  const DrawingState& drawing = Drawing();
  return FindTrianglesIndexed(SearchInput{drawing.LineTable, drawing.GroupScale, drawing.BzSeen}, Triangles);
}
