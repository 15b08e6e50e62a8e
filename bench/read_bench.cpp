// Times ResetDrawing + ReadExchangeFile on a generated exchange file of 1,000,000 line records:
// the edges of a triangulated grid, coordinates written with six decimals.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"

namespace {

// After each read, LineTable.Count() must equal this number, so a file read short fails the
// benchmark.
constexpr int kLineCount = 1'000'000;
constexpr int kRuns = 5;
// These widths have more than six decimals, so every coordinate written with %.6f is rounded and
// carries all six decimal places.
constexpr double kCellWidth = 12.3456789;
constexpr double kCellHeight = 7.6543211;

void AppendLine(std::string& out, double x1, double y1, double x2, double y2) {
  char text[128];
  const int length = std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f\r\n", x1, y1, x2, y2);
  out.append(text, static_cast<std::size_t>(length));
}

// Each grid cell gives its bottom edge, its left edge and one diagonal, with a layer and
// colour record now and then as a real file has them.
std::string TriangulatedGrid(int lineCount) {
  std::string bytes = "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\n";
  // This is an estimate of each record's length, four numbers of about eleven characters with
  // spaces and CRLF. Writing past it only grows the string.
  bytes.reserve(static_cast<std::size_t>(lineCount) * 48);
  const int columns = 600;
  int written = 0;
  // The count of written records goes up once per edge, and the tests stop partway through a cell,
  // so exactly lineCount records are written. With 1,000,000 = 3 × 333,333 + 1, the last cell
  // gives only its bottom edge.
  for (int cell = 0; written < lineCount; ++cell) {
    const double x = 1000.0 + (cell % columns) * kCellWidth;
    // Each row holds 600 cells, so cell 601 sits in column 1 of row 1.
    const double y = -500.0 + (cell / columns) * kCellHeight;
    // A colour record comes every 5000 cells and cycles through 1 to 9: cell 0 gets lc1, cell 5000
    // gets lc2, and cell 45000 gets lc1 again.
    if (cell % 5000 == 0) bytes += "lc" + std::to_string(1 + cell / 5000 % 9) + "\r\n";
    AppendLine(bytes, x, y, x + kCellWidth, y);
    if (++written < lineCount) AppendLine(bytes, x, y, x, y + kCellHeight);
    if (++written < lineCount) AppendLine(bytes, x, y, x + kCellWidth, y + kCellHeight);
    ++written;
  }
  return bytes;
}

bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Buffered write errors can show up only at fclose, so success needs both the write and the
  // close to succeed.
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main() {
  const auto folder = std::filesystem::temp_directory_path() / "kelvaro-read-bench";
  std::filesystem::create_directories(folder);
  const auto path = folder / "JWC_TEMP.TXT";
  const std::string bytes = TriangulatedGrid(kLineCount);
  if (!WriteFile(path, bytes)) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return 1;
  }
  std::printf("file: %d line records, %.1f MB\n", kLineCount, static_cast<double>(bytes.size()) / 1e6);

  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    // Each run starts from an empty drawing, so the count check compares one read's lines with
    // kLineCount.
    ResetDrawing();
    const bool read = ReadExchangeFile(path);
    const auto stop = std::chrono::steady_clock::now();
    seconds.push_back(std::chrono::duration<double>(stop - start).count());
    if (!read || Drawing().LineTable.Count() != kLineCount) {
      std::fprintf(stderr, "read failed: %d lines\n", Drawing().LineTable.Count());
      return 1;
    }
  }
  FreeDrawing();
  std::filesystem::remove_all(folder);

  std::sort(seconds.begin(), seconds.end());
  // With five sorted runs, the median is the third. The rate is lines divided by the median in
  // millions; a median of 0.5 s gives 2.00.
  const double median = seconds[seconds.size() / 2];
  std::printf("read: best %.3f s, median %.3f s over %d runs; %.2f million lines/s (median)\n",
              seconds.front(), median, kRuns, kLineCount / median / 1e6);
  return 0;
}
