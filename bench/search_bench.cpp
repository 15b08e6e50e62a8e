// Times the triangle search on generated drawings: a triangulated grid mesh of a thousand to a
// million lines, a wheel of spokes through one hub, and many copies of one segment. Each drawing
// is written as an exchange file and run in a child process, which reports the read, the indexed
// search, the plain search (while it ends within a minute), the answer's queueing and writing and
// the child's peak memory. Then the headless program is run on a million-line file.
//
//   kelvaro_bench                 every drawing and size
//   kelvaro_bench --quick         the smallest size of each drawing
//   kelvaro_bench mesh 1000000    one drawing (mesh, fan or copies) of one size
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "JwwGaibu/DrawingState.h"
#include "JwwGaibu/ExchangeReader.h"
#include "JwwGaibu/OutputBuffer.h"
#include "JwwGaibu/OutputCommands.h"
#include "MyFunc/EscKey.h"
#include "Unit1/IndexedTriangleSearch.h"
#include "Unit1/TriangleSearch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPlainLimitSeconds = 60.0;
constexpr int kEscapeAfterPolls = 1000;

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

// How long the indexed search takes to give up when Escape comes after some polls.
double TimeEscape() {
  int polls = 0;
  SetEscapeProbe([&polls] { return ++polls > kEscapeAfterPolls; });
  TriangleList stopped;
  const Clock::time_point start = Clock::now();
  const bool completed = FindTrianglesIndexed(CurrentInput(), stopped);
  const double seconds = SecondsSince(start);
  SetEscapeProbe(nullptr);
  return completed ? -1.0 : seconds;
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
  bool plainStopped = false;
  double peakAfterSearch = 0;  // MB, before the plain search and the answer
};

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

  TriangleList triangles;
  start = Clock::now();
  FindTrianglesIndexed(CurrentInput(), triangles);
  result.indexed = SecondsSince(start);
  result.triangles = triangles.Count();
  result.peakAfterSearch = PeakMegabytesSoFar();

  if (runPlain) {
    result.plain = TimePlainSearch(triangles);
    result.plainStopped = result.plain < 0;
  }
  result.escape = TimeEscape();
  result.write = TimeWrite(triangles, file.parent_path() / "answer.txt");
  return result;
}

// Runs the case in a child process, so that its peak resident memory is its own.
CaseResult RunCaseInChild(const std::filesystem::path& file, bool runPlain, double& peakMegabytes) {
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
  rusage usage{};
  wait4(child, &status, 0, &usage);
  peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return result;
}

std::string Seconds(double s) {
  if (s < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, s < 0.01 ? "%.5f" : "%.3f", s);
  return text;
}

void PrintRow(const char* name, const CaseResult& r, double peakMegabytes) {
  const std::string plain = r.plainStopped ? ">60" : Seconds(r.plain);
  const std::string speedup = r.plain > 0 ? std::to_string(std::lround(r.plain / r.indexed)) : "-";
  std::printf("%-7s %9d %9d %8s %9s %9s %9s %8s %10s %8.0f %8.0f\n", name, r.lines, r.triangles,
              Seconds(r.read).c_str(), Seconds(r.indexed).c_str(), plain.c_str(), speedup.c_str(),
              Seconds(r.write).c_str(), Seconds(r.escape).c_str(), r.peakAfterSearch, peakMegabytes);
}

struct Family {
  const char* name;
  std::vector<Segment> (*make)(int);
  std::vector<int> sizes;
  double plainExponent;  // how the plain search's time grows with the line count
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
    double peak = 0;
    const CaseResult result = RunCaseInChild(file, runPlain, peak);
    PrintRow(family.name, result, peak);
    if (runPlain) lastPlain = result.plain, lastSize = size;
  }
}

// The headless program in a folder of its own with a million-line exchange file: wall time and
// peak memory of the whole run (read, search, write).
void RunHeadless(const std::filesystem::path& folder, int lineCount) {
  const std::filesystem::path exe = folder / "kelvaro";
  std::filesystem::copy_file(KELVARO_HEADLESS_EXE, exe, std::filesystem::copy_options::overwrite_existing);
  const std::vector<Segment> lines = Mesh(lineCount);
  if (!WriteExchangeText(folder / "JWC_TEMP.TXT", lines)) return;
  const std::uintmax_t inputBytes = std::filesystem::file_size(folder / "JWC_TEMP.TXT");
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const double wall = SecondsSince(start);
  std::printf(
      "headless run: %zu lines (%.1f MB in, %.1f MB answer): %.3f s wall, %.3f s user, %.0f MB peak, exit "
      "%d\n",
      lines.size(), static_cast<double>(inputBytes) / 1e6,
      static_cast<double>(std::filesystem::file_size(folder / "JWC_TEMP.TXT")) / 1e6, wall,
      static_cast<double>(usage.ru_utime.tv_sec) + static_cast<double>(usage.ru_utime.tv_usec) / 1e6,
      static_cast<double>(usage.ru_maxrss) / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc == 2 && std::strcmp(argv[1], "--quick") == 0;
  const bool single = argc == 3;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kelvaro-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);

  std::vector<Family> families{
      {"mesh", Mesh, {1'000, 10'000, 20'000, 100'000, 1'000'000}, 2.0},
      {"fan", Fan, {1'000, 10'000, 100'000, 1'000'000}, 3.0},
      {"copies", Copies, {1'000, 10'000, 30'000}, 2.0},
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
  std::printf(
      "times in seconds; plain stopped past %.0f s; esc = indexed search with Escape after %d polls;\n"
      "MB srch = peak memory after read and indexed search, MB peak = after everything\n",
      kPlainLimitSeconds, kEscapeAfterPolls);
  std::printf("%-7s %9s %9s %8s %9s %9s %9s %8s %10s %8s %8s\n", "drawing", "lines", "triangles", "read",
              "indexed", "plain", "speedup", "write", "esc", "MB srch", "MB peak");
  for (const Family& family : families) RunFamily(family, folder);
  if (!single) RunHeadless(folder, quick ? 10'000 : 1'000'000);
  std::filesystem::remove_all(folder);
  return 0;
}
