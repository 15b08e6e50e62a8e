#include "Unit1/SpatialLines.h"

#include <algorithm>
#include <cmath>

#include "Unit1/LineScaler.h"
#include "Unit1/MemoryPrefetch.h"
#include "Unit1/ResizeWithPolls.h"

namespace {

constexpr TableIndex kLinesBetweenPolls = 4096;
constexpr std::size_t kLinesFetchedAhead = 16;
constexpr int kCellBits = 16;  // per axis: the ordering grid has 65,536 x 65,536 cells

bool IsFinite(const ScaledLine& s) {
  return std::isfinite(s.X1) && std::isfinite(s.Y1) && std::isfinite(s.X2) && std::isfinite(s.Y2);
}

// Where a coordinate lies between low and high, as a cell number 0 ... 2^kCellBits - 1. The
// halves keep the difference finite even between the largest coordinates of either sign.
std::uint32_t CellAlong(double v, double low, double high) {
  const double span = high / 2 - low / 2;
  if (!(span > 0)) return 0;
  const double t = (v / 2 - low / 2) / span * ((1u << kCellBits) - 1);
  return static_cast<std::uint32_t>(std::clamp(t, 0.0, double((1u << kCellBits) - 1)));
}

// The cell numbers' bits interleaved (a Z-order curve): cells close in the plane mostly get
// close numbers.
std::uint32_t Interleave(std::uint32_t x, std::uint32_t y) {
  auto spread = [](std::uint32_t v) {
    v = (v | (v << 8)) & 0x00FF00FFu;
    v = (v | (v << 4)) & 0x0F0F0F0Fu;
    v = (v | (v << 2)) & 0x33333333u;
    v = (v | (v << 1)) & 0x55555555u;
    return v;
  };
  return spread(x) | (spread(y) << 1);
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

// The lines taken, in table order.
bool SpatialLines::CopyInTableOrder(const SearchInput& input, LineIndex taken,
                                    const std::function<bool()>& aborted) {
  const LineScaler scaled(input);
  points_.reserve(static_cast<std::size_t>(taken));
  original_.reserve(static_cast<std::size_t>(taken));
  for (TableIndex line = 0; line < input.Lines.Count(); ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    original_.push_back(line);
    points_.push_back(s);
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
  for (TableIndex line = 0; line < n; ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    xLow = std::min(xLow, s.X1), xHigh = std::max(xHigh, s.X1);
    yLow = std::min(yLow, s.Y1), yHigh = std::max(yHigh, s.Y1);
    order.Add(s);
    ++taken;
  }
  if (order.KeepsNeighboursTogether()) return CopyInTableOrder(input, taken, aborted);
  std::vector<std::uint64_t> entries;
  entries.reserve(static_cast<std::size_t>(taken));
  for (TableIndex line = 0; line < n; ++line) {
    if (line % kLinesBetweenPolls == 0 && aborted()) return false;
    if (!IsUsableLine(input.Lines[line])) continue;
    const ScaledLine s = scaled(input.Lines[line]);
    if (!IsFinite(s)) continue;
    const std::uint32_t key = Interleave(CellAlong(s.X1, xLow, xHigh), CellAlong(s.Y1, yLow, yHigh));
    entries.push_back(static_cast<std::uint64_t>(key) << 32 | static_cast<std::uint32_t>(line));
  }
  if (!SortByKey(entries, aborted)) return false;
  count_ = static_cast<LineIndex>(entries.size());
  points_.reserve(entries.size());
  original_.reserve(entries.size());
  for (std::size_t at = 0; at < entries.size(); ++at) {
    if (at % kLinesBetweenPolls == 0 && aborted()) return false;
    // In a shuffled selection the next lines lie anywhere in the table: fetched a little ahead,
    // their records arrive side by side instead of one after another.
    if (at + kLinesFetchedAhead < entries.size()) {
      const LineRec& ahead = input.Lines[static_cast<TableIndex>(entries[at + kLinesFetchedAhead] & 0xFFFFFFFFu)];
      PrefetchForReading(&ahead.Attr);  // a record may straddle two cache lines
      PrefetchForReading(&ahead.Y2);
    }
    const auto line = static_cast<TableIndex>(entries[at] & 0xFFFFFFFFu);
    original_.push_back(line);
    points_.push_back(scaled(input.Lines[line]));
  }
  return true;
}
