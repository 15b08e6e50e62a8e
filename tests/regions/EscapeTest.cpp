// Escape pressed at any moment of the fill stops it with the Escape status and no triangles:
// every phase polls, and none gives back a partial answer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "MyFunc/EscKey.h"
#include "Regions/FillRegions.h"

namespace {

using Lines = std::vector<RegionLine>;

void Add(Lines& lines, double x1, double y1, double x2, double y2) {
  lines.push_back({x1, y1, x2, y2, static_cast<std::int32_t>(lines.size())});
}

// Work for every phase: a mesh of lone triangles, squares crossed by wires (crossings), a
// frame with islands (holes) and a circle of many sides (a large ring to triangulate), with
// dangling lines and T-junctions among them.
Lines BusyDrawing(int size) {
  Lines lines;
  for (int c = 0; c < size; ++c) {
    for (int r = 0; r < size; ++r) {
      Add(lines, c, r, c + 1, r), Add(lines, c, r, c, r + 1), Add(lines, c, r, c + 1, r + 1);
    }
  }
  for (int k = 0; k <= size; ++k) Add(lines, size, k, size, k + 1), Add(lines, k, size, k + 1, size);
  for (int k = 0; k < size; ++k) {
    const double x = 2.0 * size + 3 * k;
    Add(lines, x, 0, x + 2, 0), Add(lines, x + 2, 0, x + 2, 2), Add(lines, x + 2, 2, x, 2),
        Add(lines, x, 2, x, 0);
    Add(lines, x - 0.5, 1, x + 2.5, 1.5), Add(lines, x + 1, 2, x + 1, 3);
  }
  const double frame = 3.0 * size;
  Add(lines, 0, -frame, frame, -frame), Add(lines, frame, -frame, frame, -1), Add(lines, frame, -1, 0, -1),
      Add(lines, 0, -1, 0, -frame);
  for (int k = 0; k < size; ++k) {
    const double x = 1 + 2.9 * k, y = -2 - 2.9 * k;
    Add(lines, x, y, x + 1, y), Add(lines, x + 1, y, x + 1, y - 1), Add(lines, x + 1, y - 1, x, y - 1),
        Add(lines, x, y - 1, x, y);
  }
  const int sides = 40 * size;
  for (int k = 0; k < sides; ++k) {
    const double a = 6.283185307179586 * k / sides, b = 6.283185307179586 * (k + 1) / sides;
    Add(lines, -2 * frame + frame * std::cos(a), frame * std::sin(a), -2 * frame + frame * std::cos(b),
        frame * std::sin(b));
  }
  return lines;
}

#ifdef __SANITIZE_ADDRESS__
constexpr int kSize = 20;
#else
constexpr int kSize = 60;
#endif

TEST(EscapeTest, EscapeAtAnyPollStopsTheFillWithoutAnAnswer) {
  const Lines lines = BusyDrawing(kSize);
  std::int64_t polls = 0;
  SetEscapeProbe([&] { return ++polls < 0; });
  const RegionAnswer full = FillRegions(lines);
  ASSERT_EQ(full.Status, RegionStatus::Filled);
  const std::int64_t total = polls;
  ASSERT_GT(total, 50);
  // About two hundred moments spread over the whole run, the first and the last poll included.
  const std::int64_t stride = total / 200 + 1;
  for (std::int64_t pressAt = 1; pressAt <= total;
       pressAt = pressAt == total ? total + 1 : std::min(total, pressAt + stride)) {
    polls = 0;
    SetEscapeProbe([&] { return ++polls == pressAt; });
    const RegionAnswer answer = FillRegions(lines);
    EXPECT_EQ(answer.Status, RegionStatus::Escaped)
        << "Escape pressed at poll " << pressAt << " of " << total;
    EXPECT_TRUE(answer.Triangles.empty()) << "Escape pressed at poll " << pressAt;
    if (HasFailure()) break;
  }
  SetEscapeProbe(nullptr);
}

}  // namespace
