// Checks of a triangle search's answer against its input, for any search and any drawing:
//   - the invariant: every answer triangle is closed by three different usable lines of the
//     input, has finite coordinates, is counter-clockwise or of zero area by the exact
//     orientation, and is no rotation of an earlier answer triangle;
//   - completeness, by brute force: every triangle that three usable lines close is in the
//     answer.
// Points are one within the search's tolerance, and two triangles are equal as the search's
// duplicate test has them: the rotation picked by the first vertex of the stored triangle that
// meets the candidate's vertex 1, 2 or 3 must match. Neither check runs a search.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "ExactOrientation.h"
#include "MyFunc/Tolerance.h"
#include "Unit1/SearchLines.h"
#include "Unit1/TriangleList.h"
#include "Unit1/TriangleSearch.h"

namespace answer_checks {

struct Point {
  double X, Y;
};

inline bool Same(const Point& a, const Point& b) {
  return SamePoint(a.X, a.Y, b.X, b.Y);
}
inline Point At(const TriangleVertex& v) {
  return Point{v.X, v.Y};
}

// The usable lines of the input in the search's common unit, in table order.
inline std::vector<ScaledLine> UsableLines(const SearchInput& input) {
  std::vector<ScaledLine> lines;
  for (const LineRec& line : input.Lines) {
    if (IsUsableLine(line)) lines.push_back(ScaleLine(line, input.GroupScale, input.BzSeen));
  }
  return lines;
}

inline bool Joins(const ScaledLine& line, const Point& a, const Point& b) {
  const Point start{line.X1, line.Y1}, end{line.X2, line.Y2};
  return (Same(start, a) && Same(end, b)) || (Same(start, b) && Same(end, a));
}

inline std::string Describe(const ScaledLine& line) {
  return "(" + std::to_string(line.X1) + ", " + std::to_string(line.Y1) + ")-(" + std::to_string(line.X2) +
         ", " + std::to_string(line.Y2) + ")";
}

inline std::string Describe(const TriangleRec& t) {
  std::string text;
  for (const TriangleVertex& v : t.V) text += "(" + std::to_string(v.X) + ", " + std::to_string(v.Y) + ") ";
  return text;
}

// Equal by the duplicate test: the rotation of the candidate that starts at the first of its
// vertices that meets the stored vertex 1 must match at all three.
inline bool EqualAsStored(const TriangleRec& stored, const TriangleRec& candidate) {
  for (int r = 0; r < 3; ++r) {
    if (!Same(At(stored.V[0]), At(candidate.V[r]))) continue;
    return Same(At(stored.V[1]), At(candidate.V[(r + 1) % 3])) &&
           Same(At(stored.V[2]), At(candidate.V[(r + 2) % 3]));
  }
  return false;
}

inline bool Contains(const TriangleList& answer, const TriangleRec& candidate) {
  for (const TriangleRec& stored : answer) {
    if (EqualAsStored(stored, candidate)) return true;
  }
  return false;
}

inline bool CounterClockwiseOrFlat(const TriangleRec& t) {
  const TriangleVertex* v = t.V;
  return exact::OrientationSign(v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y) >= 0;
}

// Whether three different lines join the triangle's sides v1-v2, v2-v3 and v3-v1.
inline bool ClosedByThreeLines(const std::vector<ScaledLine>& lines, const TriangleRec& t) {
  std::vector<std::size_t> sides[3];
  for (int s = 0; s < 3; ++s) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
      if (Joins(lines[n], At(t.V[s]), At(t.V[(s + 1) % 3]))) sides[s].push_back(n);
    }
  }
  for (std::size_t a : sides[0]) {
    for (std::size_t b : sides[1]) {
      if (b == a) continue;
      for (std::size_t c : sides[2]) {
        if (c != a && c != b) return true;
      }
    }
  }
  return false;
}

// Where line b leads on from the end of line a: b meets that end by its start when it can,
// else by its end, and must not be a reversed copy of a; its other end is vertex 3 of the
// triangles that start with a (from its start to its end) and b. False when b does not lead on.
inline bool LeadsOn(const ScaledLine& a, const ScaledLine& b, Point& vertex3) {
  const Point p1{a.X1, a.Y1}, p2{a.X2, a.Y2};
  if (Same({b.X1, b.Y1}, p2)) {
    vertex3 = {b.X2, b.Y2};
    return !Same(vertex3, p1);
  }
  if (Same({b.X2, b.Y2}, p2)) {
    vertex3 = {b.X1, b.Y1};
    return !Same(vertex3, p1);
  }
  return false;
}

// Whether line c joins vertex 3 back to the start of line a (looked for from its start first).
inline bool ClosesBack(const ScaledLine& c, const Point& vertex3, const Point& start) {
  return Same({c.X1, c.Y1}, vertex3) ? Same({c.X2, c.Y2}, start)
                                     : Same({c.X2, c.Y2}, vertex3) && Same({c.X1, c.Y1}, start);
}

// The triangle of a closed choice of lines, turned to counter-clockwise by the exact orientation.
inline TriangleRec CounterClockwiseTriangle(const ScaledLine& a, const Point& vertex3) {
  TriangleRec triangle{{{a.X1, a.Y1, 0.0}, {a.X2, a.Y2, 0.0}, {vertex3.X, vertex3.Y, 0.0}}};
  if (!CounterClockwiseOrFlat(triangle)) SwapVertices2And3(triangle);
  return triangle;
}

}  // namespace answer_checks

// Every answer triangle is closed by three different usable lines of the input, finite,
// counter-clockwise or flat by the exact orientation, and no rotation of an earlier one.
inline testing::AssertionResult AnswerInvariantHolds(const SearchInput& input, const TriangleList& answer) {
  using namespace answer_checks;
  const std::vector<ScaledLine> lines = UsableLines(input);
  for (std::int32_t n = 0; n < answer.Count(); ++n) {
    const TriangleRec& t = answer[n];
    for (const TriangleVertex& v : t.V) {
      if (!std::isfinite(v.X) || !std::isfinite(v.Y)) {
        return testing::AssertionFailure() << "triangle " << n << " has a coordinate that is no number";
      }
    }
    if (!CounterClockwiseOrFlat(t))
      return testing::AssertionFailure() << "triangle " << n << " is clockwise: " << Describe(t);
    if (!ClosedByThreeLines(lines, t)) {
      return testing::AssertionFailure()
             << "triangle " << n << " is not closed by three input lines: " << Describe(t);
    }
    for (std::int32_t m = 0; m < n; ++m) {
      if (EqualAsStored(answer[m], t)) {
        return testing::AssertionFailure()
               << "triangle " << n << " repeats triangle " << m << ": " << Describe(t);
      }
    }
  }
  return testing::AssertionSuccess();
}

// Every triangle that three different usable lines close is in the answer (brute force over
// every ordered choice of three lines). Copies of a line (the same scaled endpoints, bit for
// bit) close the same triangles, so each is tried once, with as many copies as it has.
inline testing::AssertionResult AnswerIsComplete(const SearchInput& input, const TriangleList& answer) {
  using namespace answer_checks;
  std::vector<ScaledLine> lines;
  std::vector<int> copies;
  for (const ScaledLine& line : UsableLines(input)) {
    std::size_t n = 0;
    while (n < lines.size() && std::memcmp(&lines[n], &line, sizeof line) != 0) ++n;
    if (n == lines.size()) lines.push_back(line), copies.push_back(0);
    ++copies[n];
  }
  const std::size_t count = lines.size();
  Point vertex3{};
  for (std::size_t a = 0; a < count; ++a) {
    for (std::size_t b = 0; b < count; ++b) {
      if ((b == a && copies[a] < 2) || !LeadsOn(lines[a], lines[b], vertex3)) continue;
      // The triangle depends on lines a and b alone: one closing line c is enough.
      for (std::size_t c = 0; c < count; ++c) {
        const int used = (c == a) + (c == b);
        if (copies[c] <= used || !ClosesBack(lines[c], vertex3, {lines[a].X1, lines[a].Y1})) continue;
        const TriangleRec closed = CounterClockwiseTriangle(lines[a], vertex3);
        if (!Contains(answer, closed)) {
          return testing::AssertionFailure()
                 << "the lines " << Describe(lines[a]) << ", " << Describe(lines[b]) << " and "
                 << Describe(lines[c]) << " close a triangle missing from the answer: " << Describe(closed);
        }
        break;
      }
    }
  }
  return testing::AssertionSuccess();
}
