#include "JwwGaibu/OutputCommands.h"

#include <cmath>
#include <string>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/OutputBuffer.h"
#include "MyFunc/NumberText.h"

namespace {

constexpr std::int32_t kListIndexMode = 1;  // PutLineColor: the number is a colour list index
constexpr std::int32_t kArbitraryColor = 10;
constexpr std::int32_t kLargestRgb = 0xFFFFFF;
constexpr std::int32_t kFirstSxfListIndex = 10;
constexpr std::int32_t kFirstSxfColor = 101;

// Strictly closer than this on both axes, two vertices of an answer triangle are one point.
// Strict, unlike the search's SamePoint, which includes the bound: this test decides which solids
// the host receives, a contract of its own, so a triangle whose corners lie exactly 1e-8 apart
// is written although the search would have taken those corners for one point.
constexpr double kVertexTolerance = 1e-8;

bool VerticesCoincide(double xa, double ya, double xb, double yb) {
  return std::fabs(xa - xb) < kVertexTolerance && std::fabs(ya - yb) < kVertexTolerance;
}

// One buffer reused for every record line, so a long run of solids allocates once.
std::string& RecordLine(std::string_view keyword) {
  static std::string line;
  line.assign(keyword);
  return line;
}

}  // namespace

// The SXF shift wraps around in 32 bits instead of overflowing: an index restored from a
// damaged settings file may be near the largest integer.
std::int32_t MapColorIndex(std::int32_t index) {
  if (index <= 0) return Drawing().FirstColor;
  if (index < kFirstSxfListIndex) return index;
  const std::uint32_t shifted = static_cast<std::uint32_t>(index) + (kFirstSxfColor - kFirstSxfListIndex);
  return static_cast<std::int32_t>(shifted);
}

// The colour record is written only when it changes the colour in force where the host's file
// ended; while no colour is known (ColorUnknown) it is always written.
void PutLineColor(std::int32_t number, std::int32_t mode) {
  const std::int32_t color = mode == kListIndexMode ? MapColorIndex(number) : number;
  DrawingState& drawing = Drawing();
  if (!drawing.ColorUnknown && color == drawing.Current.CurColor) return;
  std::string& line = RecordLine("lc");
  AppendIntText(line, color);
  PutLine(line);
  drawing.Current.CurColor = color;
  drawing.ColorUnknown = false;
}

void PutRgbColor(std::int32_t value) {
  const std::int32_t rgb = (value < 0 || value > kLargestRgb) ? 0 : value;
  DrawingState& drawing = Drawing();
  if (!drawing.ColorUnknown && drawing.Current.CurColor == kArbitraryColor && rgb == drawing.CurRgb) return;
  std::string& line = RecordLine("lc10 ");
  AppendIntText(line, rgb);
  PutLine(line);
  drawing.CurRgb = rgb;
  drawing.Current.CurColor = kArbitraryColor;
  drawing.ColorUnknown = false;
}

void BeginCurve() {
  PutLine("pl");
}
void EndCurve() {
  PutLine("#");
}

// A triangle with two coinciding vertices (tested 1-2, 2-3, 3-1) is dropped; three distinct
// vertices on one line are written. A triangle with a coordinate that is not finite (a NaN or
// an infinity, as a scale factor can produce by overflow) is dropped too: "INF" or "NAN" in
// the answer would put a wrong record into the host's drawing.
void PutSolidTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double coordinates[] = {x1, y1, x2, y2, x3, y3};
  for (double coordinate : coordinates) {
    if (!std::isfinite(coordinate)) return;
  }
  if (VerticesCoincide(x1, y1, x2, y2) || VerticesCoincide(x2, y2, x3, y3) ||
      VerticesCoincide(x3, y3, x1, y1)) {
    return;
  }
  std::string& line = RecordLine("sl");
  for (double coordinate : coordinates) {
    line.push_back(' ');
    AppendRealText(line, coordinate);
  }
  PutLine(line);
}

void SetCurGroup(std::int32_t group) {
  Drawing().Current.CurGroup = group;
}
void SetCurLayer(std::int32_t layer) {
  Drawing().Current.CurLayer = layer;
}
