// The region fill on fuzzed drawings: whatever the lines, it ends with an answer whose
// triangles are counter-clockwise and do not overlap, and its status agrees with them.
//
// The first byte chooses how the rest is read: bit 0 triangulates every region by the sweep,
// bit 1 moves every endpoint by less than half the point tolerance, bit 2 reads raw doubles
// (32 bytes a line) instead of points of a 16 x 16 lattice (2 bytes a line, one nibble per
// coordinate; 3 with the moves, whose byte gives them), bit 3 gives a budget tight enough to
// run out. A drawing of at most 64 lattice lines with the roomy budget must not be too complex.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ExactOrientation.h"
#include "MyFunc/Orientation.h"
#include "Regions/FillRegions.h"

namespace {

std::vector<RegionLine> LatticeLines(const std::uint8_t* data, std::size_t size, bool jitter) {
  std::vector<RegionLine> lines;
  const std::size_t step = jitter ? 3 : 2;
  for (std::size_t at = 0; at + step <= size; at += step) {
    double c[4] = {static_cast<double>(data[at] >> 4), static_cast<double>(data[at] & 15),
                   static_cast<double>(data[at + 1] >> 4), static_cast<double>(data[at + 1] & 15)};
    if (jitter) {
      for (int k = 0; k < 4; ++k) c[k] += (((data[at + 2] >> (2 * k)) & 3) - 1.5) * 0.3e-8;
    }
    lines.push_back({c[0], c[1], c[2], c[3], static_cast<std::int32_t>(lines.size())});
  }
  return lines;
}

std::vector<RegionLine> RawLines(const std::uint8_t* data, std::size_t size) {
  std::vector<RegionLine> lines;
  for (std::size_t at = 0; at + 32 <= size; at += 32) {
    double c[4];
    std::memcpy(c, data + at, sizeof c);
    lines.push_back({c[0], c[1], c[2], c[3], static_cast<std::int32_t>(lines.size())});
  }
  return lines;
}

// The sign of the orientation: the tests' own arithmetic where it is exact (the rounded
// determinant first, when its sign is certain), else the product's.
int Orientation(RegionPoint a, RegionPoint b, RegionPoint c, bool small) {
  if (!small) return OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
  const double left = (b.X - a.X) * (c.Y - a.Y), right = (b.Y - a.Y) * (c.X - a.X);
  const double determinant = left - right, magnitude = std::fabs(left) + std::fabs(right);
  if (magnitude > 1e-280 && std::fabs(determinant) > 0x1p-50 * magnitude) return determinant > 0 ? 1 : -1;
  return exact::OrientationSign(a.X, a.Y, b.X, b.Y, c.X, c.Y);
}

bool BoxesMeet(const RegionTriangle& s, const RegionTriangle& t) {
  const auto low = [](const RegionTriangle& r, bool x) {
    return std::min({x ? r.Vertices[0].X : r.Vertices[0].Y, x ? r.Vertices[1].X : r.Vertices[1].Y,
                     x ? r.Vertices[2].X : r.Vertices[2].Y});
  };
  const auto high = [](const RegionTriangle& r, bool x) {
    return std::max({x ? r.Vertices[0].X : r.Vertices[0].Y, x ? r.Vertices[1].X : r.Vertices[1].Y,
                     x ? r.Vertices[2].X : r.Vertices[2].Y});
  };
  return low(s, true) < high(t, true) && low(t, true) < high(s, true) && low(s, false) < high(t, false) &&
         low(t, false) < high(s, false);
}

// Two counter-clockwise triangles have disjoint interiors exactly when an edge of either has
// the whole other one on its outer side.
bool InteriorsMeet(const RegionTriangle& s, const RegionTriangle& t, bool small) {
  const auto separates = [&](const RegionTriangle& owner, const RegionTriangle& other) {
    for (std::size_t e = 0; e < 3; ++e) {
      bool outside = true;
      for (const RegionPoint& p : other.Vertices) {
        outside = outside && Orientation(owner.Vertices[e], owner.Vertices[(e + 1) % 3], p, small) <= 0;
      }
      if (outside) return true;
    }
    return false;
  };
  return !separates(s, t) && !separates(t, s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const bool raw = (mode & 4) != 0;
  const std::vector<RegionLine> lines =
      raw ? RawLines(data + 1, size - 1) : LatticeLines(data + 1, size - 1, (mode & 2) != 0);
  RegionOptions options;
  if (mode & 1) options.SweepFromCorners = 0;
  if (mode & 8) options.WorkPerLine = 16, options.WorkConstant = 2000;
  const RegionAnswer answer = FillRegions(lines, options);

  if (answer.Status == RegionStatus::Escaped) std::abort();
  // A few lattice lines are far within the budget: "too complex" would be a failure of the
  // noding or of a triangulation.
  if (!raw && !(mode & 8) && lines.size() <= 64 && answer.Status == RegionStatus::TooComplex) std::abort();
  if ((answer.Status == RegionStatus::Filled) != !answer.Triangles.empty()) std::abort();
  const bool small = !raw;
  for (std::size_t i = 0; i < answer.Triangles.size(); ++i) {
    const auto& v = answer.Triangles[i].Vertices;
    if (Orientation(v[0], v[1], v[2], small) <= 0) std::abort();
    if (answer.Triangles.size() > 400) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (BoxesMeet(answer.Triangles[i], answer.Triangles[j]) &&
          InteriorsMeet(answer.Triangles[i], answer.Triangles[j], small)) {
        std::abort();
      }
    }
  }
  return 0;
}
