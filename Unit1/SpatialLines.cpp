#include "Unit1/SpatialLines.h"

#include <algorithm>
#include <cmath>

#include "Unit1/LineScaler.h"
#include "Unit1/MemoryPrefetch.h"
#include "Unit1/ResizeWithPolls.h"

namespace {

constexpr TableIndex kLinesBetweenPolls = 4096;
constexpr std::size_t kLinesFetchedAhead = 16;
constexpr int kCellBits = 16;  // per axis: at most 65,536 bands of 65,536 columns
constexpr std::uint32_t kMostCells = 1u << kCellBits;
constexpr std::size_t kSampledLengths = 4096;

bool IsFinite(const ScaledLine& s) {
  return std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2) && std::isfinite(s.Y2);
}

bool EndComesFirst(const ScaledLine& s) {
  return s.X2 < s.X1 || (s.X2 == s.X1 && s.Y2 < s.Y1);
}

ScaledLine LowerLeftFirst(const ScaledLine& s) {
  return EndComesFirst(s) ? ScaledLine{s.X2, s.Y2, s.X1, s.Y1} : s;
}

// Where a coordinate lies between low and high, as one of `count` equal cells numbered from 0.
// The halves keep the difference finite even between the largest coordinates of either sign.
std::uint32_t CellAlong(double v, double low, double high, std::uint32_t count) {
  const double span = high / 2 - low / 2;
  if (!(span > 0)) return 0;
  const double t = (v / 2 - low / 2) / span * count;
  return static_cast<std::uint32_t>(std::clamp(t, 0.0, double(count - 1)));
}

// Lines are laid out band by band from bottom to top, and from left to right within a band. The
// search looks at the lines that end near one point; with bands about two line lengths tall,
// these start in that point's band or the next ones, a few bands' worth of memory apart, as in
// a drawing whose lines come in the order they were drawn row by row. (A Z-order curve keeps
// most of them closer but sends some half the table away.)
class BandLayout {
 public:
  BandLayout(double xLow, double xHigh, double yLow, double yHigh, double typicalLength)
      : xLow_(xLow), xHigh_(xHigh), yLow_(yLow), yHigh_(yHigh) {
    const double span = yHigh / 2 - yLow / 2;   // half the height, kept finite
    const double bands = span / typicalLength;  // bands of two typical lengths
    bands_ = std::isfinite(bands) && bands >= 1
                 ? static_cast<std::uint32_t>(std::min(bands, double(kMostCells)))
                 : (std::isfinite(bands) ? 1u : kMostCells);
  }
  std::uint32_t Key(double x, double y) const {
    return CellAlong(y, yLow_, yHigh_, bands_) << kCellBits | CellAlong(x, xLow_, xHigh_, kMostCells);
  }

 private:
  double xLow_, xHigh_, yLow_, yHigh_;
  std::uint32_t bands_;
};

// The median of the sampled lengths of lines (the larger of their two extents), or 0.
double MedianLength(std::vector<double>& lengths) {
  if (lengths.empty()) return 0;
  const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
  std::nth_element(lengths.begin(), middle, lengths.end());
  return *middle;
}

// Sorts the (key << 32 | line) values by key, keeping table order among equal keys: three
// passes of a radix sort on 11, 11 and 10 bits. Few enough buckets that the places each pass
// writes to next stay in the cache.
bool SortByKey(std::vector<std::uint64_t>& entries, const std::function<bool()>& aborted) {
  constexpr int kBitsPerPass = 11;
  constexpr std::uint64_t kBucketMask = (1u << kBitsPerPass) - 1;
  std::vector<std::uint64_t> other;
  if (!ResizeWithPolls(other, entries.size(), std::uint64_t{0}, aborted)) return false;
  std::vector<std::uint32_t> counts(std::size_t{1} << kBitsPerPass);
  for (const int shift : {32, 32 + kBitsPerPass, 32 + 2 * kBitsPerPass}) {
    std::fill(counts.begin(), counts.end(), 0u);
    for (const std::uint64_t e : entries) ++counts[(e >> shift) & kBucketMask];
    std::uint32_t sum = 0;
    for (std::uint32_t& c : counts) {
      const std::uint32_t count = c;
      c = sum, sum += count;
    }
    for (std::size_t at = 0; at < entries.size(); ++at) {
      if (at % kLinesBetweenPolls == 0 && aborted()) return false;
      const std::uint64_t e = entries[at];
      other[counts[(e >> shift) & kBucketMask]++] = e;
    }
    entries.swap(other);
  }
  return true;
}

// How far apart the start points of lines that follow each other in the table lie, against how
// long the lines are (both in the sum of the two axes' distances).
class TableOrder {
 public:
  void Add(const ScaledLine& s) {
    lengths_ += std::fabs(s.X2 - s.X1) + std::fabs(s.Y2 - s.Y1);
    if (any_) steps_ += std::fabs(s.X1 - lastX_) + std::fabs(s.Y1 - lastY_);
    lastX_ = s.X1, lastY_ = s.Y1, any_ = true;
  }
  // True when a line starts on average within a few line lengths of the one before it, as in a
  // selection whose lines come in the order they were drawn: table order then keeps lines near
  // each other in the plane near each other in memory, nearly as well as sorting would. Sums
  // that overflow count as scattered.
  bool KeepsNeighboursTogether() const {
    return std::isfinite(steps_) && std::isfinite(lengths_) && steps_ <= kStepsPerLength * lengths_;
  }

 private:
  static constexpr double kStepsPerLength = 8.0;
  double steps_ = 0, lengths_ = 0, lastX_ = 0, lastY_ = 0;
  bool any_ = false;
};

}  // namespace

void SpatialLines::Add(TableIndex line, const ScaledLine& asInTable) {
  const bool reversed = EndComesFirst(asInTable);
  points_.push_back(reversed ? LowerLeftFirst(asInTable) : asInTable);
  tableAndTurn_.push_back(static_cast<std::uint32_t>(line) | (reversed ? kReversed : 0u));
}

// The lines taken, in table order.
bool SpatialLines::CopyInTableOrder(const SearchInput& input, LineIndex taken,
                                    const std::function<bool()>& aborted) {
  const LineScaler scaled(input);
  points_.reserve(static_cast<std::size_t>(taken));
  tableAndTurn_.reserve(static_cast<std::size_t>(taken));
  for (TableIndex line = 0; line < input.Lines.Count(); ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    Add(line, s);
  }
  count_ = taken;
  return true;
}

bool SpatialLines::Build(const SearchInput& input, const std::function<bool()>& aborted) {
  const LineScaler scaled(input);
  const TableIndex n = input.Lines.Count();
  double xLow = INFINITY, xHigh = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
  LineIndex taken = 0;
  TableOrder order;
  std::vector<double> lengths;
  const TableIndex sampleEvery = std::max<TableIndex>(1, n / static_cast<TableIndex>(kSampledLengths));
  for (TableIndex line = 0; line < n; ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    const ScaledLine t = LowerLeftFirst(s);
    xLow = std::min(xLow, t.X1), xHigh = std::max(xHigh, t.X1);
    yLow = std::min(yLow, t.Y1), yHigh = std::max(yHigh, t.Y1);
    order.Add(t);
    if (line % sampleEvery == 0) lengths.push_back(std::max(std::fabs(s.X2 - s.X1), std::fabs(s.Y2 - s.Y1)));
    ++taken;
  }
  if (order.KeepsNeighboursTogether()) return CopyInTableOrder(input, taken, aborted);
  const BandLayout layout(xLow, xHigh, yLow, yHigh, MedianLength(lengths));
  std::vector<std::uint64_t> entries;
  entries.reserve(static_cast<std::size_t>(taken));
  for (TableIndex line = 0; line < n; ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    const ScaledLine t = LowerLeftFirst(s);
    const std::uint32_t key = layout.Key(t.X1, t.Y1);
    entries.push_back(static_cast<std::uint64_t>(key) << 32 | static_cast<std::uint32_t>(line));
  }
  if (!SortByKey(entries, aborted)) return false;
  count_ = static_cast<LineIndex>(entries.size());
  points_.reserve(entries.size());
  tableAndTurn_.reserve(entries.size());
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (at % kLinesBetweenPolls == 0 && aborted()) return false;
    // In a shuffled selection the next lines lie anywhere in the table: fetched a little ahead,
    // their records arrive side by side instead of one after another.
    if (at + kLinesFetchedAhead < entries.size()) {
      const LineRec& ahead =
          input.Lines[static_cast<TableIndex>(entries[at + kLinesFetchedAhead] & 0xFFFFFFFFu)];
      PrefetchForReading(&ahead.Attr);  // a record may straddle two cache lines
      PrefetchForReading(&ahead.Y2);
    }
    const auto line = static_cast<TableIndex>(entries[at] & 0xFFFFFFFFu);
    Add(line, scaled(input.Lines[line]));
  }
  return OrderLinesOfOnePlace(entries, aborted);
}

// Lines with one key (those whose lower left ends lie at one point, nearly always) are put in
// the order of their other ends, so that the lines through a point come in an order that
// follows the drawing rather than the table: the search's tests on them then repeat a pattern
// the processor learns, as they do when the lines come in drawn order. The runs are short: an
// insertion sort. False when aborted() answered true.
bool SpatialLines::OrderLinesOfOnePlace(const std::vector<std::uint64_t>& entries,
                                        const std::function<bool()>& aborted) {
  const auto endBefore = [](const ScaledLine& a, const ScaledLine& b) {
    return a.X2 != b.X2 ? a.X2 < b.X2 : a.Y2 < b.Y2;
  };
  for (std::size_t at = 1; at < entries.size(); ++at) {
    if (at % kLinesBetweenPolls == 0 && aborted()) return false;
    if (entries[at] >> 32 != entries[at - 1] >> 32) continue;
    const ScaledLine points = points_[at];
    const std::uint32_t line = tableAndTurn_[at];
    std::size_t to = at;
    for (; to > 0 && entries[to - 1] >> 32 == entries[at] >> 32 && endBefore(points, points_[to - 1]); --to) {
      points_[to] = points_[to - 1];
      tableAndTurn_[to] = tableAndTurn_[to - 1];
    }
    points_[to] = points;
    tableAndTurn_[to] = line;
  }
  return true;
}
