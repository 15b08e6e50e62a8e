// Times the triangle search on generated drawings: triangulated grid meshes in drawn order, the
// same lines shuffled with a third of them reversed, the mesh with every line twice, a fan of
// lines through one point, many copies of one segment, points fully joined and a library of
// small symbols. Beside the search, the fill of every closed region is timed on the same lines
// (as a multiple of the indexed search), with its answer, its longest stretch between two
// Escape polls and its own peak memory. Each drawing is written as an exchange file. The floor
// (reading that file once and converting its numbers) is timed first; a child process then
// reports the read, the indexed search, the plain search (while it ends within a minute), how
// long the search takes to stop once Escape is held, the answer's queueing and writing and its
// peak memory, and the fill; last the headless program runs on the file as the host would
// start it, and its wall time is also given as a multiple of the floor; then once more with
// the fill chosen in its settings, its wall time also as a multiple of the first run's.
//
//   kelvaro_bench                   every drawing and size (10 million lines included)
//   kelvaro_bench --quick           the smallest size of each drawing
//   kelvaro_bench shuffled 1000000  one drawing (mesh, shuffled, doubled, fan, copies, joined, symbols)
//                                   of one size (lines; points for joined)
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "JwwGaibu/ExchangeWriter.h"
#include "JwwGaibu/OutputCommands.h"
#include "MyFunc/EscKey.h"
#include "Regions/FillRegions.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/RegionSearch.h"
#include "Unit1/SearchLines.h"
#include "Unit1/TriangleSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPlainLimitSeconds = 60.0;

struct Segment {
  double X1, Y1, X2, Y2;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A grid of cells, each with its bottom edge, left edge and one diagonal, row after row as a
// drawing program would export it, closed by the top and right borders: two triangles per cell.
std::vector<Segment> Mesh(int targetLines) {
  const int columns = std::max(1, static_cast<int>(std::sqrt(targetLines / 3.0)));
  const int rows = std::max(1, (targetLines - columns) / (3 * columns + 1));
  const double w = 12.5, h = 7.25;  // exact in binary and in the file's four decimals
  std::vector<Segment> lines;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const double x = 1000 + c * w, y = -500 + r * h;
      lines.push_back({x, y, x + w, y});
      lines.push_back({x, y, x, y + h});
      lines.push_back({x, y, x + w, y + h});
    }
    lines.push_back({1000 + columns * w, -500 + r * h, 1000 + columns * w, -500 + (r + 1) * h});
  }
  for (int c = 0; c < columns; ++c)
    lines.push_back({1000 + c * w, -500 + rows * h, 1000 + (c + 1) * w, -500 + rows * h});
  return lines;
}

// Spokes between the hub and points on a circle, every other one pointing at the hub, and the
// rim between neighbouring spoke ends: a triangle per spoke.
std::vector<Segment> Fan(int lineCount) {
  const int spokes = lineCount / 2;
  std::vector<Segment> lines;
  for (int s = 0; s < spokes; ++s) {
    const double a = 6.283185307179586 * s / spokes, b = 6.283185307179586 * (s + 1) / spokes;
    const Segment spoke{0, 0, 1000 * std::cos(a), 1000 * std::sin(a)};
    lines.push_back(s % 2 ? spoke : Segment{spoke.X2, spoke.Y2, 0, 0});
    lines.push_back({spoke.X2, spoke.Y2, 1000 * std::cos(b), 1000 * std::sin(b)});
  }
  return lines;
}

// One segment over and over, every other copy reversed.
std::vector<Segment> Copies(int lineCount) {
  std::vector<Segment> lines;
  for (int n = 0; n < lineCount; ++n) lines.push_back(n % 2 ? Segment{0, 0, 40, 30} : Segment{40, 30, 0, 0});
  return lines;
}

// The lines in an order a host hands over after edits: shuffled, a third of them reversed.
std::vector<Segment> ShuffleAndReverseSome(std::vector<Segment> lines, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::bernoulli_distribution reverse(1.0 / 3.0);
  for (Segment& s : lines) {
    if (reverse(random)) s = Segment{s.X2, s.Y2, s.X1, s.Y1};
  }
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

std::vector<Segment> ShuffledMesh(int targetLines) {
  return ShuffleAndReverseSome(Mesh(targetLines), 1);
}

// The mesh with every line twice, once reversed, shuffled.
std::vector<Segment> DoubledMesh(int targetLines) {
  std::vector<Segment> lines = Mesh(targetLines / 2);
  const std::size_t count = lines.size();
  for (std::size_t n = 0; n < count; ++n)
    lines.push_back({lines[n].X2, lines[n].Y2, lines[n].X1, lines[n].Y1});
  std::mt19937_64 random(2);
  std::shuffle(lines.begin(), lines.end(), random);
  return lines;
}

// Every pair of points on a circle joined: each vertex is shared by many triangles.
std::vector<Segment> FullyJoined(int points) {
  std::vector<Segment> lines;
  for (int a = 0; a < points; ++a) {
    for (int b = a + 1; b < points; ++b) {
      const double ta = 6.283185307179586 * a / points, tb = 6.283185307179586 * b / points;
      lines.push_back({1000 * std::cos(ta), 1000 * std::sin(ta), 1000 * std::cos(tb), 1000 * std::sin(tb)});
    }
  }
  return ShuffleAndReverseSome(lines, 3);
}

// A library of small symbols side by side, as drafters draw them: in each cell of a sheet a
// triangle, a dart with its shaft, a room closed by T-junctions, a spring across its centre
// line, an overshooting rectangle, two washers and two crossing wires (47 lines a cell).
std::vector<Segment> SymbolLibrary(int lineCount) {
  const int cells = std::max(1, lineCount / 47);
  const int columns = std::max(1, static_cast<int>(std::sqrt(cells)));
  std::vector<Segment> lines;
  const auto square = [&](double x, double y, double side) {
    lines.push_back({x, y, x + side, y});
    lines.push_back({x + side, y, x + side, y + side});
    lines.push_back({x + side, y + side, x, y + side});
    lines.push_back({x, y + side, x, y});
  };
  for (int cell = 0; cell < cells; ++cell) {
    const double x = 100.0 * (cell % columns), y = 100.0 * (cell / columns);
    lines.push_back({x, y, x + 8, y}), lines.push_back({x + 8, y, x + 4, y + 6}),
        lines.push_back({x + 4, y + 6, x, y});
    lines.push_back({x + 30, y + 5, x + 26, y + 7}), lines.push_back({x + 26, y + 7, x + 27, y + 5});
    lines.push_back({x + 27, y + 5, x + 26, y + 3}), lines.push_back({x + 26, y + 3, x + 30, y + 5});
    lines.push_back({x + 12, y + 5, x + 30, y + 5});
    lines.push_back({x + 40, y, x + 60, y}), lines.push_back({x + 40, y + 8, x + 60, y + 8});
    lines.push_back({x + 44, y, x + 44, y + 8}), lines.push_back({x + 56, y + 8, x + 56, y});
    lines.push_back({x, y + 25, x + 26, y + 25});
    for (int k = 0; k < 12; ++k) {
      lines.push_back({x + 1 + 2 * k, y + (k % 2 ? 27 : 23), x + 3 + 2 * k, y + (k % 2 ? 23 : 27)});
    }
    lines.push_back({x + 39, y + 20, x + 61, y + 20}), lines.push_back({x + 60, y + 19, x + 60, y + 31});
    lines.push_back({x + 61, y + 30, x + 39, y + 30}), lines.push_back({x + 40, y + 31, x + 40, y + 19});
    square(x, y + 50, 20), square(x + 6, y + 56, 8);
    square(x + 40, y + 50, 12), square(x + 44, y + 54, 4);
    lines.push_back({x + 70, y + 50, x + 90, y + 70}), lines.push_back({x + 70, y + 70, x + 90, y + 50});
  }
  return lines;
}

bool WriteExchangeText(const std::filesystem::path& path, const std::vector<Segment>& lines) {
  std::FILE* file = std::fopen(path.string().c_str(), "wb");
  if (file == nullptr) return false;
  std::fputs("hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\nlg0\r\nly0\r\nlc2\r\n", file);
  for (const Segment& s : lines) std::fprintf(file, "%.6f %.6f %.6f %.6f\r\n", s.X1, s.Y1, s.X2, s.Y2);
  return std::fclose(file) == 0;
}

SearchInput CurrentInput() {
  const DrawingState& d = Drawing();
  return SearchInput{d.LineTable, d.GroupScale, d.BzSeen};
}

bool SameTriangles(const TriangleList& a, const TriangleList& b) {
  return a.Count() == b.Count() &&
         (a.Count() == 0 ||
          std::memcmp(a.begin(), b.begin(), sizeof(TriangleRec) * static_cast<std::size_t>(a.Count())) == 0);
}

// The plain search, given Escape once it has run past the limit (the clock is read every so
// many polls). Gives its time, or a negative number when it was stopped.
double TimePlainSearch(const TriangleList& expected) {
  const Clock::time_point start = Clock::now();
  std::uint64_t polls = 0;
  SetEscapeProbe([&] { return ++polls % 65536 == 0 && SecondsSince(start) > kPlainLimitSeconds; });
  TriangleList plain;
  const bool completed = FindTrianglesPlain(CurrentInput(), plain);
  const double seconds = SecondsSince(start);
  SetEscapeProbe(nullptr);
  if (!completed) return -1.0;
  if (!SameTriangles(plain, expected)) {
    std::fprintf(stderr, "plain and indexed answers differ\n");
    std::exit(2);
  }
  return seconds;
}

// Processor seconds this (single-threaded) process has used: unlike the wall clock, they do
// not grow while other programs have the processor.
double ProcessorSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The longest stretch of processor time between two Escape polls while the work runs (from
// its start to its first poll, between polls, and from its last poll to its end): however long
// Escape is held, the work notices it within that time. `at` gives where the stretch began, as
// a share of the whole work.
template <typename Work>
double LongestPollGap(Work work, double& at) {
  const double start = ProcessorSeconds();
  double last = start, longest = 0.0, longestStart = 0.0;
  SetEscapeProbe([&] {
    const double now = ProcessorSeconds();
    if (now - last > longest) longest = now - last, longestStart = last - start;
    last = now;
    return false;
  });
  work();
  SetEscapeProbe(nullptr);
  const double end = ProcessorSeconds();
  if (end - last > longest) longest = end - last, longestStart = last - start;
  at = end > start ? longestStart / (end - start) : 0.0;
  return longest;
}

// The usable lines of the drawing in the common unit, as the form hands them to the fill.
std::vector<RegionLine> CurrentRegionLines() {
  return RegionLinesOf(CurrentInput());
}

// Queues the answer as the form does (colour, one solid per triangle) and writes it.
double TimeWrite(const TriangleList& triangles, const std::filesystem::path& answer) {
  const Clock::time_point start = Clock::now();
  PutLineColor(2, 1);
  for (const TriangleRec& t : triangles) {
    PutSolidTriangle(t.V[0].X, t.V[0].Y, t.V[1].X, t.V[1].Y, t.V[2].X, t.V[2].Y);
  }
  WriteExchangeFile(answer);
  return SecondsSince(start);
}

// What one drawing's child process measured; a negative time was not measured.
struct CaseResult {
  std::int32_t lines = 0;
  std::int32_t triangles = 0;
  double read = -1, indexed = -1, plain = -1, escape = -1, write = -1;
  double escapeAt = 0;  // where the longest stretch without a poll began, as a share of the search
  bool plainStopped = false;
  double peakAfterRead = 0;    // MB
  double peakAfterSearch = 0;  // MB, before the plain search and the answer
  double searchOwnPeak = -1;   // MB above what was resident before the search, if measurable
  double fill = -1;            // the fill of every closed region, the lines' conversion included
  std::int32_t fillTriangles = 0;
  RegionStatus fillStatus = RegionStatus::NothingToFill;
  double fillEscape = -1, fillEscapeAt = 0;
  double fillOwnPeak = -1;  // MB
};

// A line "Name:   123 kB" of /proc/self/status in megabytes, or -1.
double StatusMegabytes(const char* name) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  double megabytes = -1;
  const std::size_t length = std::strlen(name);
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, name, length) == 0) megabytes = std::atof(line + length) / 1024.0;
  }
  std::fclose(status);
  return megabytes;
}

// Starts counting the peak resident memory afresh from what is resident now; false when the
// system does not allow it.
bool ResetPeakMemory() {
  std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
  if (clear == nullptr) return false;
  const bool written = std::fputs("5", clear) >= 0;
  return std::fclose(clear) == 0 && written;
}

double PeakMegabytesSoFar() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One drawing, run in this (child) process.
CaseResult RunCase(const std::filesystem::path& file, bool runPlain) {
  CaseResult result;
  Clock::time_point start = Clock::now();
  ResetDrawing();
  ReadExchangeFile(file);
  result.read = SecondsSince(start);
  result.lines = Drawing().LineTable.Count();
  result.peakAfterRead = PeakMegabytesSoFar();

  malloc_trim(0);  // what the read freed is not counted as resident
  const double residentBefore = StatusMegabytes("VmRSS:");
  const bool peakReset = ResetPeakMemory();
  TriangleList triangles;
  start = Clock::now();
  FindTrianglesIndexed(CurrentInput(), triangles);
  result.indexed = SecondsSince(start);
  result.triangles = triangles.Count();
  result.peakAfterSearch = PeakMegabytesSoFar();
  const double searchPeak = StatusMegabytes("VmHWM:");
  if (peakReset && residentBefore >= 0 && searchPeak >= 0) result.searchOwnPeak = searchPeak - residentBefore;

  if (runPlain) {
    result.plain = TimePlainSearch(triangles);
    result.plainStopped = result.plain < 0;
  }
  result.escape = LongestPollGap(
      [] {
        TriangleList found;
        FindTrianglesIndexed(CurrentInput(), found);
      },
      result.escapeAt);
  result.write = TimeWrite(triangles, file.parent_path() / "answer.txt");

  malloc_trim(0);
  const double residentBeforeFill = StatusMegabytes("VmRSS:");
  const bool fillPeakReset = ResetPeakMemory();
  start = Clock::now();
  const RegionAnswer answer = FillRegions(CurrentRegionLines());
  result.fill = SecondsSince(start);
  const double fillPeak = StatusMegabytes("VmHWM:");
  if (fillPeakReset && residentBeforeFill >= 0 && fillPeak >= 0)
    result.fillOwnPeak = fillPeak - residentBeforeFill;
  result.fillTriangles = static_cast<std::int32_t>(answer.Triangles.size());
  result.fillStatus = answer.Status;
  // The fill's lines are made before the clock starts.
  const std::vector<RegionLine> fillLines = CurrentRegionLines();
  result.fillEscape = LongestPollGap([&fillLines] { FillRegions(fillLines); }, result.fillEscapeAt);
  return result;
}

// Runs the case in a child process, so that its peak resident memory is its own.
CaseResult RunCaseInChild(const std::filesystem::path& file, bool runPlain) {
  CaseResult result;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return result;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const CaseResult measured = RunCase(file, runPlain);
    _exit(write(pipeEnds[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured) ? 0 : 1);
  }
  close(pipeEnds[1]);
  if (read(pipeEnds[0], &result, sizeof result) != static_cast<ssize_t>(sizeof result)) result = CaseResult{};
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return result;
}

// The floor of any run: the file read once into memory and every number in it converted.
double TimeFloor(const std::filesystem::path& file) {
  const Clock::time_point start = Clock::now();
  std::FILE* in = std::fopen(file.string().c_str(), "rb");
  if (in == nullptr) return -1.0;
  std::vector<char> bytes(std::filesystem::file_size(file) + 1, '\0');
  const std::size_t size = std::fread(bytes.data(), 1, bytes.size() - 1, in);
  std::fclose(in);
  bytes[size] = '\0';
  double sum = 0.0;
  for (char* at = bytes.data(); *at != '\0';) {
    char* after = at;
    const double value = std::strtod(at, &after);
    if (after == at) {
      ++at;
    } else {
      sum += value, at = after;
    }
  }
  const double seconds = SecondsSince(start);
  return sum == 0.123456789 ? -seconds : seconds;  // the sum is used, so the conversion stays
}

// The headless program as the host starts it, beside a copy of the file: wall time and peak MB.
struct RunResult {
  double wall = -1;
  double peakMegabytes = 0;
  int exit = -1;
};

// With fillRegions the settings ask for the fill of every closed region (a seventh line "1"),
// otherwise there are none and the program searches triangles.
RunResult RunHeadless(const std::filesystem::path& folder, const std::filesystem::path& file, bool fillRegions) {
  const std::filesystem::path runFolder = folder / "run";
  std::filesystem::create_directories(runFolder);
  const std::filesystem::path exe = runFolder / "kelvaro";
  std::filesystem::copy_file(KELVARO_HEADLESS_EXE, exe, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(file, runFolder / "JWC_TEMP.TXT",
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(runFolder / "kelvaro.dat");
  if (fillRegions) {
    std::FILE* settings = std::fopen((runFolder / "kelvaro.dat").string().c_str(), "wb");
    if (settings != nullptr) {
      std::fputs("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n", settings);
      std::fclose(settings);
    }
  }
  std::fflush(stdout);
  RunResult result;
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  result.wall = SecondsSince(start);
  result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Seconds(double s) {
  if (s < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, s < 0.01 ? "%.4f" : "%.3f", s);
  return text;
}

// A time and its multiple of the floor, "1.234 (12x)".
std::string SecondsAndRatio(double s, double floor) {
  if (s < 0) return "-";
  char text[48];
  const double ratio = floor > 0 ? s / floor : 0.0;
  std::snprintf(text, sizeof text, ratio < 10 ? "%s (%.1fx)" : "%s (%.0fx)", Seconds(s).c_str(), ratio);
  return text;
}

void PrintHeader() {
  std::printf(
      "times in seconds, (Nx) = multiple of the floor (reading the file once and converting its numbers);\n"
      "plain stopped past %.0f s; esc ms = longest processor time between two Escape polls of the indexed\n"
      "search (@ where it began, as a share of the search);\n"
      "MB read / MB srch = child's peak after reading / after the indexed search; MB own = the search's\n"
      "own peak above what was resident before it; run = the headless program's whole run (wall) and\n"
      "its peak, also in bytes per line\n"
      "fill = the fill of every closed region (x = multiple of the indexed search on the same lines), its\n"
      "answer (triangles, or the status), its longest stretch between Escape polls, its own peak;\n"
      "run fill = the headless program's whole run with the fill chosen (x = multiple of run) and its peak\n",
      kPlainLimitSeconds);
  std::printf("%-9s %9s %9s %7s %14s %15s %9s %14s %12s %7s %7s %7s %16s %7s %6s %15s %10s %12s %7s %6s %15s %6s\n",
              "drawing", "lines", "triangles", "floor", "read", "indexed", "plain", "write", "esc ms",
              "MB read", "MB srch", "MB own", "run", "MB run", "B/line", "fill", "fill ans", "fill esc ms",
              "MB fill", "B/line", "run fill", "B/line");
}

void PrintRow(const char* name, const CaseResult& r, double floor, const RunResult& run, const RunResult& fillRun) {
  const std::string plain = r.plainStopped ? ">60" : Seconds(r.plain);
  const double bytesPerLine = r.lines > 0 ? run.peakMegabytes * 1048576.0 / r.lines : 0.0;
  char escape[32];
  std::snprintf(escape, sizeof escape, "%.1f @%.2f", r.escape * 1000.0, r.escapeAt);
  char fillEscape[32];
  std::snprintf(fillEscape, sizeof fillEscape, "%.1f @%.2f", r.fillEscape * 1000.0, r.fillEscapeAt);
  char fillAnswer[32];
  if (r.fillStatus == RegionStatus::Filled) {
    std::snprintf(fillAnswer, sizeof fillAnswer, "%d", r.fillTriangles);
  } else {
    std::snprintf(fillAnswer, sizeof fillAnswer, "%s",
                  r.fillStatus == RegionStatus::NothingToFill ? "nothing"
                  : r.fillStatus == RegionStatus::TooComplex  ? "complex"
                                                              : "escaped");
  }
  const double fillBytesPerLine = r.lines > 0 ? r.fillOwnPeak * 1048576.0 / r.lines : 0.0;
  const double fillRunBytesPerLine = r.lines > 0 ? fillRun.peakMegabytes * 1048576.0 / r.lines : 0.0;
  std::printf(
      "%-9s %9d %9d %7s %14s %15s %9s %14s %12s %7.0f %7.0f %7.0f %16s %7.0f %6.0f %15s %10s %12s %7.0f "
      "%6.0f %15s %6.0f%s\n",
      name, r.lines, r.triangles, Seconds(floor).c_str(), SecondsAndRatio(r.read, floor).c_str(),
      SecondsAndRatio(r.indexed, floor).c_str(), plain.c_str(), SecondsAndRatio(r.write, floor).c_str(),
      escape, r.peakAfterRead, r.peakAfterSearch, r.searchOwnPeak, SecondsAndRatio(run.wall, floor).c_str(),
      run.peakMegabytes, bytesPerLine, SecondsAndRatio(r.fill, r.indexed).c_str(), fillAnswer, fillEscape,
      r.fillOwnPeak, fillBytesPerLine, SecondsAndRatio(fillRun.wall, run.wall).c_str(), fillRunBytesPerLine,
      run.exit == 0 && fillRun.exit == 0 ? "" : " (run failed)");
  std::fflush(stdout);
}

struct Family {
  const char* name;
  std::vector<Segment> (*make)(int);
  std::vector<int> sizes;
  double plainExponent;  // how the plain search's time grows with the size
};

// The sizes of one family, smallest first. The plain search runs while the last plain time,
// grown by the family's exponent, promises to end within the limit.
void RunFamily(const Family& family, const std::filesystem::path& folder) {
  double lastPlain = 0.0;
  int lastSize = 0;
  for (const int size : family.sizes) {
    const std::filesystem::path file = folder / "JWC_TEMP.TXT";
    if (!WriteExchangeText(file, family.make(size))) {
      std::fprintf(stderr, "cannot write %s\n", file.string().c_str());
      std::exit(1);
    }
    const bool runPlain =
        (lastSize == 0 && size <= 20'000) ||
        (lastPlain > 0 &&
         lastPlain * std::pow(double(size) / lastSize, family.plainExponent) < kPlainLimitSeconds);
    const double floor = TimeFloor(file);
    const CaseResult result = RunCaseInChild(file, runPlain);
    const RunResult run = RunHeadless(folder, file, false);
    const RunResult fillRun = RunHeadless(folder, file, true);
    PrintRow(family.name, result, floor, run, fillRun);
    if (runPlain) lastPlain = result.plain, lastSize = size;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
  const bool single = argc == 3;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvaro-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  std::vector<Family> families{
      {"mesh", Mesh, {1'000, 10'000, 100'000, 1'000'000}, 2.0},
      {"shuffled", ShuffledMesh, {1'000, 100'000, 1'000'000, 10'000'000}, 2.0},
      {"doubled", DoubledMesh, {2'000, 2'000'000}, 2.0},
      {"fan", Fan, {1'000, 10'000, 100'000, 1'000'000}, 3.0},
      {"copies", Copies, {1'000, 10'000, 30'000}, 2.0},
      {"joined", FullyJoined, {20, 60, 120, 200}, 6.0},
      {"symbols", SymbolLibrary, {55'000}, 2.0},
  };
  if (quick) {
    for (Family& f : families) f.sizes.resize(1);
  }
  if (single) {
    std::vector<Family> chosen;
    for (Family& f : families) {
      if (std::strcmp(f.name, argv[1]) == 0)
        chosen.push_back({f.name, f.make, {std::atoi(argv[2])}, f.plainExponent});
    }
    families = chosen;
  }
  PrintHeader();
  for (const Family& family : families) RunFamily(family, folder);
  std::filesystem::remove_all(folder);
  return 0;
}
