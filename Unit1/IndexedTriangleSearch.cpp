#include "Unit1/IndexedTriangleSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "MyFunc/EscKey.h"
#include "MyFunc/Orientation.h"
#include "MyFunc/SearchProgress.h"
#include "MyFunc/Tolerance.h"
#include "Unit1/BlockList.h"
#include "Unit1/EndpointIndex.h"
#include "Unit1/LineScaler.h"
#include "Unit1/MemoryPrefetch.h"
#include "Unit1/RepeatedLines.h"
#include "Unit1/ResizeWithPolls.h"
#include "Unit1/SpatialLines.h"
#include "Unit1/StoredTriangleIndex.h"

namespace {

constexpr std::uint32_t kStepsBetweenPolls = 4096;

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(const TriangleVertex& v, double x, double y) {
  return SameBits(v.X, x) && SameBits(v.Y, y);
}

// No point can lie within the tolerance of both: they are more than twice the tolerance apart
// on one axis.
bool FarApart(const TriangleVertex& a, const TriangleVertex& b) {
  const double margin = 3 * kPointTolerance;
  return std::fabs(a.X - b.X) > margin || std::fabs(a.Y - b.Y) > margin;
}

// A candidate closed by line k: the lines i and j it came from, as numbered in the line table
// (which fixes the order of discovery), which end of line j is its vertex 3, and where its
// vertices P1, P2 and vertex 3 are filed. Storing it reads lines i and j again from the table:
// a large drawing notes millions of finds while the whole working state of the search is
// held, and twenty bytes a find keep that peak low.
struct Find {
  std::uint32_t LineI;
  std::uint32_t LineJ : 31;        // table indices stay below 2^31
  std::uint32_t Vertex3AtEnd : 1;  // vertex 3 is the end point of line j, not its start point
  EndpointIndex::Filing Vertices[3];

  TableIndex I() const { return static_cast<TableIndex>(LineI); }
  TableIndex J() const { return static_cast<TableIndex>(LineJ); }
};
static_assert(sizeof(Find) == 20, "a find stays twenty bytes");

// A find's triangle with the filings of its vertices, in the order of its vertices.
struct Candidate {
  TriangleRec Triangle;
  EndpointIndex::Filing Vertices[3];
};

// Finds are stored a batch at a time: the records of the batch's lines j are asked for first,
// since in a shuffled selection line j lies anywhere in the table, then the candidates are
// read from the line table; then the slots of the duplicate test that they will look at are
// fetched the same way, before any of them is stored.
constexpr std::size_t kFindsPerBatch = 256;
constexpr std::size_t kFindsPlacedAhead = 16;

// Asks for both cache lines a line's record may straddle.
void PrefetchLineRecord(const LineRec& line) {
  PrefetchForReading(&line.Attr);
  PrefetchForReading(&line.Y2);
}

// Lines that may close a triangle, ascending, with their scaled endpoints.
struct LineSet {
  std::vector<LineIndex> Lines;
  std::vector<ScaledLine> Points;
};

// The working state of one indexed search.
//
// The plain search takes every line i, then every line j that passes its test against i, then
// every line k that closes the triangle, in ascending order at each level, and stores a closed
// candidate unless an equal one is stored. Whether a pair (i, j) gives a closed candidate does
// not depend on the order of the work, only whether it is stored does. So this search works
// through the lines in spatial order, where the lines it looks at lie close together in memory,
// and notes each pair (i, j) whose candidate closes; then it sorts the pairs into the order of
// discovery and stores their candidates one after another with the duplicate test, as the
// plain search would.
//
// For line i it draws j and k from the index. A j that passes has an endpoint within the
// tolerance of P2 (the end of line i); a k that closes has an endpoint within the tolerance of
// P1 (the start of line i) and one within the tolerance of vertex 3. Lines left out could
// neither pass nor close. The tests themselves are the plain search's, on the same scaled values.
class IndexedSearch {
 public:
  IndexedSearch(const SearchInput& input, TriangleList& triangles)
      : input_(input), triangles_(triangles), storedIndex_(endpoints_), repeated_(lines_, endpoints_) {}

  bool Run() {
    if (input_.Lines.Count() == 0) return true;
    const std::function<bool()> aborted = [this] { return Aborted(); };
    if (aborted() || !lines_.Build(input_, aborted) || !endpoints_.Build(lines_, aborted)) return false;
    for (LineIndex i = 0; i < lines_.Count(); ++i) {
      if (Aborted()) return false;
      ReportSearchProgress(static_cast<double>(i) / lines_.Count());
      const bool repeat = RepeatsAnEarlierLine(i);
      if (aborted_) return false;
      if (!repeat && !TryLineI(i)) return false;
    }
    return StoreInOrderOfDiscovery();
  }

 private:
  bool Aborted() {
    if (!aborted_ && EscPressed()) aborted_ = true;
    return aborted_;
  }
  // Polls Escape once every so many steps of work; true when the search is to stop.
  bool AbortedAfterStep() { return (++steps_ % kStepsBetweenPolls == 0) ? Aborted() : aborted_; }

  // True when line i can store nothing because a line earlier in the table has exactly its
  // scaled endpoints. Copies of one line (same direction) reject each other as line j, so every
  // copy meets the same j lines and builds the same candidates. A line that closes a candidate
  // closes it for every copy unless it is that copy itself or j, and when one copy closes it so
  // do all, so the first copy finds a closing line for every candidate that any copy does. What
  // it found was stored or found stored then, and a later copy finds it stored.
  bool RepeatsAnEarlierLine(LineIndex i) {
    return repeated_.IsRepeat(i, [this] { return Aborted(); });
  }

  // The lines other than `skip` filed near the point, with their scaled endpoints.
  void CollectNear(const Endpoint& point, LineIndex skip, LineSet& set) {
    set.Lines.clear();
    endpoints_.AppendLinesNear(point, set.Lines);
    SortUnique(set.Lines);
    set.Lines.erase(std::remove(set.Lines.begin(), set.Lines.end(), skip), set.Lines.end());
    set.Points.clear();
    for (const LineIndex line : set.Lines) set.Points.push_back(lines_.Points(line));
  }

  // False when Escape stopped the search.
  bool TryLineI(LineIndex i) {
    // P1 and P2 are line i's start and end point as the table has them; the index keeps each
    // line from its lower left end, which is either.
    const ScaledLine& kept = lines_.Points(i);
    const Endpoint lowerLeft{i, LineEnd::Start, kept.X1, kept.Y1};
    const Endpoint upperRight{i, LineEnd::End, kept.X2, kept.Y2};
    const bool reversed = lines_.Reversed(i);
    const Endpoint& p1 = reversed ? upperRight : lowerLeft;
    const Endpoint& p2 = reversed ? lowerLeft : upperRight;
    nearP1_ = endpoints_.CountNear(p1);
    if (nearP1_ <= 1) return true;  // only line i itself ends near P1: no k can close
    linesNearP1Ready_ = false;
    const LineIndex* begin = nullptr;
    const LineIndex* end = nullptr;
    if (!CollectLinesJ(p1, p2, begin, end)) return true;
    TriangleRec candidate{};
    candidate.V[0] = TriangleVertex{p1.X, p1.Y, 0.0};
    candidate.V[1] = TriangleVertex{p2.X, p2.Y, 0.0};
    for (const LineIndex* line = begin; line != end; ++line) {
      if (AbortedAfterStep()) return false;
      const LineIndex j = *line;
      if (j == i || (line != begin && j == line[-1])) continue;
      LineEnd vertex3End = LineEnd::Start;
      if (!SetVertex3FromLineJ(j, candidate, vertex3End)) continue;
      const TriangleVertex& v3 = candidate.V[2];
      if (!TryLinesK(p1, p2, Endpoint{j, vertex3End, v3.X, v3.Y}, candidate)) return false;
    }
    return true;
  }

  const LineSet& LinesNearP1(const Endpoint& p1) {
    if (!linesNearP1Ready_) CollectNear(p1, p1.Line, linesNearP1_);
    linesNearP1Ready_ = true;
    return linesNearP1_;
  }

  // Sets [begin, end) to the j lines to test, ascending (a line may come twice in a row): those
  // near P2, or, when P2 is a hub and few lines meet P1, those near an endpoint of a line near P1.
  // A j that leads to a closing has vertex 3 within the tolerance of an endpoint of the closing
  // k, so it is among the latter; a j that leads to none stores nothing and may be left out.
  // False when there is no j to test.
  bool CollectLinesJ(const Endpoint& p1, const Endpoint& p2, const LineIndex*& begin, const LineIndex*& end) {
    linesJ_.clear();
    const std::size_t nearP2 = endpoints_.CountNear(p2);
    // The detour can only win when P2 is much more crowded than P1: through its endpoint there,
    // every line near P1 brings back all the lines near P1 again, besides those near its other
    // end. Collecting the lines near P1 and counting the detour exactly (CountNearLinesNearP1)
    // costs a look at each of them, so only a P2 with more than four times as many lines as P1
    // is worth that look; the common case, P1 and P2 about as crowded, stays one comparison.
    if (nearP1_ * 4 < nearP2) {
      const LineSet& k = LinesNearP1(p1);
      if (k.Lines.empty()) return false;
      if (CountNearLinesNearP1() < nearP2) {
        for (std::size_t n = 0; n < k.Lines.size(); ++n) {
          const ScaledLine& r = k.Points[n];
          endpoints_.AppendLinesNear(Endpoint{k.Lines[n], LineEnd::Start, r.X1, r.Y1}, linesJ_);
          endpoints_.AppendLinesNear(Endpoint{k.Lines[n], LineEnd::End, r.X2, r.Y2}, linesJ_);
        }
        SortUnique(linesJ_);
        begin = linesJ_.data(), end = linesJ_.data() + linesJ_.size();
        return true;
      }
    }
    if (endpoints_.LinesInOwnCell(p2, begin, end)) return true;
    endpoints_.AppendLinesNear(p2, linesJ_);
    SortUnique(linesJ_);
    begin = linesJ_.data(), end = linesJ_.data() + linesJ_.size();
    return true;
  }

  std::size_t CountNearLinesNearP1() const {
    std::size_t count = 0;
    for (std::size_t n = 0; n < linesNearP1_.Lines.size(); ++n) {
      const ScaledLine& r = linesNearP1_.Points[n];
      const LineIndex k = linesNearP1_.Lines[n];
      count += endpoints_.CountNear(Endpoint{k, LineEnd::Start, r.X1, r.Y1});
      count += endpoints_.CountNear(Endpoint{k, LineEnd::End, r.X2, r.Y2});
    }
    return count;
  }

  // The plain test of line j against line i: j must start or end at P2 without being line i
  // again (either way round); its other end becomes vertex 3, and vertex3End tells which of
  // the kept ends that is. False when j is rejected.
  //
  // When exactly one end of j meets P2, the test does not depend on which way round j is
  // drawn, and it is made on the kept ends, as they come alike for every line through a point.
  // Only a line with both ends at P2 (shorter than the tolerance) needs the table's direction:
  // its start point is tried first.
  bool SetVertex3FromLineJ(LineIndex j, TriangleRec& candidate, LineEnd& vertex3End) const {
    const ScaledLine& q = lines_.Points(j);
    const TriangleVertex& p1 = candidate.V[0];
    const TriangleVertex& p2 = candidate.V[1];
    if (SamePoint(q.X1, q.Y1, p2.X, p2.Y)) {
      const bool bothAtP2 = SamePoint(q.X2, q.Y2, p2.X, p2.Y);
      vertex3End = bothAtP2 && lines_.Reversed(j) ? LineEnd::Start : LineEnd::End;
    } else if (SamePoint(q.X2, q.Y2, p2.X, p2.Y)) {
      vertex3End = LineEnd::Start;
    } else {
      return false;
    }
    const bool atEnd = vertex3End == LineEnd::End;
    const double x = atEnd ? q.X2 : q.X1, y = atEnd ? q.Y2 : q.Y1;
    if (SamePoint(x, y, p1.X, p1.Y)) return false;
    candidate.V[2] = TriangleVertex{x, y, 0.0};
    return true;
  }

  // The k lines for one j: those near vertex 3 or those near P1, whichever are fewer. The first
  // k that closes the candidate decides: every later k that closes it brings the very same
  // candidate. False when Escape stopped the search.
  bool TryLinesK(const Endpoint& p1, const Endpoint& p2, const Endpoint& v3End,
                 const TriangleRec& candidate) {
    const LineSet* k = &linesNearV3_;
    if (endpoints_.CountNear(v3End) < nearP1_) {
      CollectNear(v3End, p1.Line, linesNearV3_);
    } else {
      k = &LinesNearP1(p1);
    }
    const LineIndex j = v3End.Line;
    const TriangleVertex& v3 = candidate.V[2];
    const TriangleVertex& start = candidate.V[0];
    for (std::size_t n = 0; n < k->Lines.size(); ++n) {
      if (AbortedAfterStep()) return false;
      if (k->Lines[n] == j) continue;
      if (Closes(k->Lines[n], k->Points[n], v3, start)) {
        if (!FoundEarlierAlike(p1.Line, j, k->Lines[n], candidate)) {
          const bool vertex3AtTableEnd = (v3End.End == LineEnd::End) != lines_.Reversed(j);
          finds_.Append(Find{static_cast<std::uint32_t>(lines_.Original(p1.Line)),
                             static_cast<std::uint32_t>(lines_.Original(j)) & 0x7FFFFFFFu, vertex3AtTableEnd,
                             {endpoints_.FilingOf(p1), endpoints_.FilingOf(p2), endpoints_.FilingOf(v3End)}});
        }
        break;
      }
    }
    return true;
  }

  // The plain test of line k against vertex 3 and P1: its start point at vertex 3 and its end
  // point at P1, or, when its start point is not at vertex 3, the other way round. As for line
  // j, the table's direction matters only when both ends of k meet vertex 3.
  bool Closes(LineIndex k, const ScaledLine& r, const TriangleVertex& v3, const TriangleVertex& p1) const {
    if (SamePoint(r.X1, r.Y1, v3.X, v3.Y)) {
      // With both ends at vertex 3 the table's start point is tried first: its end point must
      // then meet P1.
      if (SamePoint(r.X2, r.Y2, v3.X, v3.Y) && lines_.Reversed(k)) return SamePoint(r.X1, r.Y1, p1.X, p1.Y);
      return SamePoint(r.X2, r.Y2, p1.X, p1.Y);
    }
    return SamePoint(r.X2, r.Y2, v3.X, v3.Y) && SamePoint(r.X1, r.Y1, p1.X, p1.Y);
  }

  // True when the candidate of lines i and j, closed by line k, is certain to meet a stored
  // equal one, so that it need not be noted. That holds when the three lines meet end to end at
  // exactly the same numbers, the three corners lie far apart and every order of them has one
  // clear orientation: then each of the three lines, taken as line i, finds the very same
  // corners, which after normalisation are a rotation of this candidate, and the duplicate test
  // cannot tell rotations of such a triangle apart. The line of the three that comes first in
  // the table finds it first; a later find meets it, or what it met, stored.
  bool FoundEarlierAlike(LineIndex i, LineIndex j, LineIndex k, const TriangleRec& candidate) const {
    const TableIndex tableI = lines_.Original(i);
    if (tableI < lines_.Original(j) && tableI < lines_.Original(k)) return false;
    const TriangleVertex* v = candidate.V;
    const ScaledLine& q = lines_.Points(j);
    const ScaledLine& r = lines_.Points(k);
    const bool jMeetsExactly = SameBits(v[1], q.X1, q.Y1) || SameBits(v[1], q.X2, q.Y2);
    const bool kMeetsExactly = (SameBits(v[2], r.X1, r.Y1) && SameBits(v[0], r.X2, r.Y2)) ||
                               (SameBits(v[0], r.X1, r.Y1) && SameBits(v[2], r.X2, r.Y2));
    if (!jMeetsExactly || !kMeetsExactly) return false;
    if (!FarApart(v[0], v[1]) || !FarApart(v[1], v[2]) || !FarApart(v[2], v[0])) return false;
    return HasOneClearOrientation(candidate);
  }

  // The orientation test gives one answer for the three rotations of the corners and the
  // opposite answer for the three rotations of the mirrored order. The test is exact, so the
  // rotations always agree and a mirror flips the sign; only a sign of zero, which counts as
  // counter-clockwise both ways round, breaks the rule. The corners here are finite.
  static bool HasOneClearOrientation(const TriangleRec& t) {
    const TriangleVertex* v = t.V;
    return OrientationSign(v[0].X, v[0].Y, v[1].X, v[1].Y, v[2].X, v[2].Y) != 0;
  }

  // The noted finds in the order of discovery, each built again from its lines i and j and
  // stored unless an equal triangle is stored already. False when Escape stopped it.
  bool StoreInOrderOfDiscovery() {
    // What the finds need now is the line table and the table of cells: the largest parts of the
    // search's working state go before the list of triangles grows.
    // Giving back a few hundred megabytes takes the system a while: a poll after each part.
    endpoints_.ReleaseLineTables();
    if (Aborted()) return false;
    lines_.Release();
    if (Aborted()) return false;
    const LineScaler scaled(input_);
    if (!SortFindsInOrderOfDiscovery()) return false;
    // At most one triangle per find: room for all at once, so that the list is never moved.
    const std::size_t most = static_cast<std::size_t>(triangles_.Count()) + finds_.Size();
    triangles_.Reserve(static_cast<TriangleIndex>(std::min<std::size_t>(most, INT32_MAX - 100)));
    const std::function<bool()> aborted = [this] { return Aborted(); };
    // Nearly every find is a new triangle unless the selection repeats its lines (a doubled
    // selection notes each triangle about four times): room for one triangle per find, but no
    // more than one per line, spares the duplicate test's table the passes of growing.
    const std::size_t expected = std::min(finds_.Size(), static_cast<std::size_t>(input_.Lines.Count()));
    if (!storedIndex_.Reserve(static_cast<std::size_t>(triangles_.Count()) + expected, aborted)) return false;
    for (TriangleIndex t = 0; t < triangles_.Count(); ++t) {
      if (!storedIndex_.AddEarlier(t, triangles_[t], aborted)) return false;
    }
    for (std::size_t first = 0; first < finds_.Size(); first += kFindsPerBatch) {
      finds_.ReleaseBefore(first);
      const std::size_t count = std::min(kFindsPerBatch, finds_.Size() - first);
      batch_.clear();
      for (std::size_t n = first; n < first + count; ++n) PrefetchLineRecord(input_.Lines[finds_[n].J()]);
      for (std::size_t n = first; n < first + count; ++n) {
        const Find& find = finds_[n];
        batch_.push_back(
            Candidate{CandidateOf(scaled, find), {find.Vertices[0], find.Vertices[1], find.Vertices[2]}});
      }
      for (Candidate& candidate : batch_) {
        PutCounterClockwise(candidate);
        storedIndex_.Prefetch(candidate.Vertices);
      }
      for (const Candidate& candidate : batch_) {
        if (AbortedAfterStep()) return false;
        if (!StoreIfNew(candidate)) return false;
      }
    }
    finds_.Clear();
    return true;
  }

  // The triangle of a find: P1 and P2 from line i, vertex 3 from its end of line j.
  TriangleRec CandidateOf(const LineScaler& scaled, const Find& find) const {
    const ScaledLine p = scaled(input_.Lines[find.I()]);
    const ScaledLine q = scaled(input_.Lines[find.J()]);
    TriangleRec candidate{};
    candidate.V[0] = TriangleVertex{p.X1, p.Y1, 0.0};
    candidate.V[1] = TriangleVertex{p.X2, p.Y2, 0.0};
    candidate.V[2] = find.Vertex3AtEnd ? TriangleVertex{q.X2, q.Y2, 0.0} : TriangleVertex{q.X1, q.Y1, 0.0};
    return candidate;
  }

  // Sorts the finds by line i, counting them per line of the table, then each line's few by
  // line j. False when Escape stopped it.
  bool SortFindsInOrderOfDiscovery() {
    bool inOrder = true;
    if (!FindsAreInOrderOfDiscovery(inOrder)) return false;
    if (inOrder) return true;  // the lines were searched in table order
    const std::function<bool()> aborted = [this] { return Aborted(); };
    std::vector<std::uint32_t> start;
    if (!ResizeWithPolls(start, static_cast<std::size_t>(input_.Lines.Count()) + 1, 0u, aborted))
      return false;
    for (std::size_t n = 0; n < finds_.Size(); ++n) {
      if (AbortedAfterStep()) return false;
      ++start[finds_[n].LineI + 1];
    }
    for (std::size_t line = 1; line < start.size(); ++line) {
      if (AbortedAfterStep()) return false;
      start[line] += start[line - 1];
    }
    BlockList<Find> sorted;
    if (!sorted.Resize(finds_.Size(), aborted)) return false;
    for (std::size_t n = 0; n < finds_.Size(); ++n) {
      if (AbortedAfterStep()) return false;
      if (n % BlockList<Find>::kBlockSize == 0) finds_.ReleaseBefore(n);
      // In a shuffled selection each find goes anywhere in the sorted list: the place of a find
      // some way ahead is asked for while this one is written.
      if (n + kFindsPlacedAhead < finds_.Size())
        PrefetchForReading(&sorted[start[finds_[n + kFindsPlacedAhead].LineI]]);
      const Find& find = finds_[n];
      sorted[start[find.LineI]++] = find;
    }
    finds_.Clear();
    std::vector<std::uint32_t>().swap(start);
    std::swap(finds_, sorted);
    return SortEachLineIByLineJ();
  }

  // Sets inOrder to whether the finds are ascending by line i and then by line j. False when
  // Escape stopped it.
  bool FindsAreInOrderOfDiscovery(bool& inOrder) {
    const auto before = [](const Find& a, const Find& b) {
      return a.LineI != b.LineI ? a.LineI < b.LineI : a.J() < b.J();
    };
    for (std::size_t n = 1; n < finds_.Size(); ++n) {
      if (AbortedAfterStep()) return false;
      if (!before(finds_[n - 1], finds_[n])) {
        inOrder = false;
        return true;
      }
    }
    inOrder = true;
    return true;
  }

  // The finds of one line i lie together; each is sorted by line j through a small copy, as
  // such a run may span two blocks. False when Escape stopped it.
  bool SortEachLineIByLineJ() {
    const auto byLineJ = [](const Find& a, const Find& b) { return a.J() < b.J(); };
    std::vector<Find> run;
    for (std::size_t first = 0; first < finds_.Size();) {
      if (AbortedAfterStep()) return false;
      std::size_t last = first + 1;
      while (last < finds_.Size() && finds_[last].LineI == finds_[first].LineI) ++last;
      if (last - first > 1) {
        run.clear();
        for (std::size_t n = first; n < last; ++n) run.push_back(finds_[n]);
        std::sort(run.begin(), run.end(), byLineJ);
        for (std::size_t n = first; n < last; ++n) finds_[n] = run[n - first];
      }
      first = last;
    }
    return true;
  }

  // Vertices 2 and 3 swapped, with their filings, when the candidate is not counter-clockwise.
  static void PutCounterClockwise(Candidate& candidate) {
    if (IsCounterClockwise(candidate.Triangle)) return;
    SwapVertices2And3(candidate.Triangle);
    std::swap(candidate.Vertices[1], candidate.Vertices[2]);
  }

  // Stores the counter-clockwise candidate unless it is stored already. False when Escape
  // stopped it.
  bool StoreIfNew(const Candidate& candidate) {
    const EndpointIndex::Filing (&vertices)[3] = candidate.Vertices;
    if (!storedIndex_.IsNew(triangles_, candidate.Triangle, vertices)) return true;
    triangles_.Add(candidate.Triangle);
    return storedIndex_.Add(triangles_.Count() - 1,
                            {vertices[0].Cell(), vertices[1].Cell(), vertices[2].Cell()},
                            [this] { return Aborted(); });
  }

  const SearchInput& input_;
  TriangleList& triangles_;
  SpatialLines lines_;
  EndpointIndex endpoints_;
  StoredTriangleIndex storedIndex_;
  RepeatedLines repeated_;
  BlockList<Find> finds_;
  std::vector<Candidate> batch_;
  std::vector<LineIndex> linesJ_;
  LineSet linesNearP1_;
  bool linesNearP1Ready_ = false;
  std::size_t nearP1_ = 0;
  LineSet linesNearV3_;
  std::uint32_t steps_ = 0;
  bool aborted_ = false;
};

}  // namespace

bool FindTrianglesIndexed(const SearchInput& input, TriangleList& triangles) {
  return IndexedSearch(input, triangles).Run();
}
