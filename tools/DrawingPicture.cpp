// Draws the host's selection and the answer's filled triangles as an SVG picture, so that a
// person can look at a run instead of reading coordinates.
//   kelvaro_picture INPUT ANSWER OUTPUT.svg
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "MyFunc/NumberText.h"

namespace {

// Starts with min at +infinity and max at -infinity, so it stays empty until a finite point is
// added; points with a NaN or infinite coordinate are skipped.
struct Bounds {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -std::numeric_limits<double>::infinity(), maxY = maxX;
  void Add(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  bool Empty() const { return minX > maxX; }
};

struct Picture {
  std::vector<LineRec> lines;
  std::vector<Solid3Rec> solids;
  std::string fill = "#4a90d9";
};

// Line colours 1-9 get distinct hues; the arbitrary colour 10 is shown as it is.
std::string FillOf(std::int32_t color, std::int32_t rgb) {
  static const char* kLineColors[] = {"#4a90d9", "#222222", "#2e8b57", "#d0a000", "#c040c0",
                                      "#1e90ff", "#20b2aa", "#8b4513", "#ff8c00", "#808080"};
  // Colour 10 unpacks rgb with the low byte as red, so rgb 0x0000FF gives "#ff0000"; text holds
  // the seven characters plus the terminator.
  if (color == 10) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    return text;
  }
  // Colour 0 and any code outside 1-10 fall back to the first entry.
  return kLineColors[(color >= 1 && color <= 9) ? color : 0];
}

// Keeps only the lines of the input file and only the triangles of the answer file, copying each
// table before the next ResetDrawing or FreeDrawing. The first triangle's colour sets the fill for
// every triangle.
Picture ReadPicture(const char* input, const char* answer) {
  Picture picture;
  ResetDrawing();
  ReadExchangeFile(input);
  picture.lines.assign(Drawing().LineTable.begin(), Drawing().LineTable.end());
  ResetDrawing();
  ReadExchangeFile(answer);
  picture.solids.assign(Drawing().Solid3Table.begin(), Drawing().Solid3Table.end());
  if (!picture.solids.empty()) picture.fill = FillOf(picture.solids[0].Attr.Color, picture.solids[0].Rgb);
  FreeDrawing();
  return picture;
}

std::string Number(double value) { return RealToText(value); }

void WriteSvg(const Picture& picture, const char* output) {
  Bounds bounds;
  for (const LineRec& l : picture.lines) bounds.Add(l.X1, l.Y1), bounds.Add(l.X2, l.Y2);
  for (const Solid3Rec& s : picture.solids) bounds.Add(s.X1, s.Y1), bounds.Add(s.X2, s.Y2), bounds.Add(s.X3, s.Y3);
  if (bounds.Empty()) bounds.Add(0, 0), bounds.Add(1, 1);
  // The larger of the two extents sets one scale for both axes, and the 1e-9 floor avoids a
  // division by zero when all points coincide. For an extent of 100 by 50, the scale is 5.6, so
  // minX maps to 20 and maxX to 580, leaving a 20-unit margin.
  const double size = std::max({bounds.maxX - bounds.minX, bounds.maxY - bounds.minY, 1e-9});
  const double scale = 560.0 / size;
  auto px = [&](double x) { return Number(20.0 + (x - bounds.minX) * scale); };
  auto py = [&](double y) { return Number(20.0 + (bounds.maxY - y) * scale); };  // y points up in a drawing
  std::ofstream svg(output, std::ios::binary);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"600\" viewBox=\"0 0 600 600\">\n"
      << "<rect width=\"600\" height=\"600\" fill=\"white\"/>\n";
  // Triangles are written first so that lines are drawn over them.
  for (const Solid3Rec& s : picture.solids) {
    svg << "<polygon fill=\"" << picture.fill << "\" fill-opacity=\"0.6\" points=\"" << px(s.X1) << ',' << py(s.Y1)
        << ' ' << px(s.X2) << ',' << py(s.Y2) << ' ' << px(s.X3) << ',' << py(s.Y3) << "\"/>\n";
  }
  for (const LineRec& l : picture.lines) {
    // A line with bit 0 or bit 2 of ZFlags set is drawn grey instead of black.
    const bool usable = (l.Attr.ZFlags & 5) == 0;
    svg << "<line stroke=\"" << (usable ? "black" : "#bbbbbb") << "\" stroke-width=\"1.5\" x1=\"" << px(l.X1)
        << "\" y1=\"" << py(l.Y1) << "\" x2=\"" << px(l.X2) << "\" y2=\"" << py(l.Y2) << "\"/>\n";
  }
  svg << "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Any argument count other than three exits with status 2.
  if (argc != 4) {
    std::fprintf(stderr, "usage: kelvaro_picture INPUT ANSWER OUTPUT.svg\n");
    return 2;
  }
  WriteSvg(ReadPicture(argv[1], argv[2]), argv[3]);
  return 0;
}
