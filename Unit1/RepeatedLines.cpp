#include "Unit1/RepeatedLines.h"

#include <cstring>

namespace {

constexpr std::uint32_t kLinesBetweenPolls = 4096;

bool SameEndpoints(const ScaledLine& a, const ScaledLine& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}

std::uint64_t Bits(double v) {
  if (v == 0.0) v = 0.0;  // -0 and +0 are the same coordinate
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

std::uint32_t HashOf(const ScaledLine& s) {
  std::uint64_t h = Bits(s.X1) * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 29) ^ Bits(s.Y1)) * 0xC2B2AE3D27D4EB4Full;
  h = (h ^ (h >> 29) ^ Bits(s.X2)) * 0x165667B19E3779F9ull;
  h = (h ^ (h >> 29) ^ Bits(s.Y2)) * 0xD6E8FEB86659FD93ull;
  return static_cast<std::uint32_t>(h >> 32);
}

}  // namespace

bool RepeatedLines::IsRepeat(LineIndex line, const std::function<bool()>& aborted) {
  const CellIndex cell = endpoints_.StartCell(line);
  if (cell == CellTable::kNoCell || endpoints_.CellSize(cell) <= kCrowdedCell) return false;
  if (cellRanked_.empty()) {
    cellRanked_.assign(static_cast<std::size_t>(endpoints_.CellCount()), false);
    repeat_.assign(static_cast<std::size_t>(lines_.Count()), false);
  }
  if (!cellRanked_[static_cast<std::size_t>(cell)]) {
    if (!RankCell(cell, aborted)) return false;
    cellRanked_[static_cast<std::size_t>(cell)] = true;
  }
  return repeat_[static_cast<std::size_t>(line)];
}

// Every line that starts in the cell goes into a hash table keyed by its endpoints, in the order
// of the cell, which is table order among lines with one start point; a line that finds its
// endpoints there repeats an earlier one.
bool RepeatedLines::RankCell(CellIndex cell, const std::function<bool()>& aborted) {
  const LineIndex* begin = nullptr;
  const LineIndex* end = nullptr;
  endpoints_.CellLines(cell, begin, end);
  std::size_t slotCount = 16;
  while (slotCount < 2 * static_cast<std::size_t>(end - begin)) slotCount *= 2;
  slots_.assign(slotCount, Slot{0, kNoLine});
  const std::size_t mask = slotCount - 1;
  std::uint32_t steps = 0;
  for (const LineIndex* entry = begin; entry != end; ++entry) {
    if (++steps % kLinesBetweenPolls == 0 && aborted()) return false;
    const LineIndex line = *entry;
    if (entry != begin && entry[-1] == line) continue;  // both ends lie in the cell
    if (endpoints_.StartCell(line) != cell) continue;
    const ScaledLine& s = lines_.Points(line);
    const std::uint32_t hash = HashOf(s);
    std::size_t slot = hash & mask;
    for (; slots_[slot].Line != kNoLine; slot = (slot + 1) & mask) {
      const LineIndex first = slots_[slot].Line;
      if (slots_[slot].Hash == hash && SameEndpoints(lines_.Points(first), s) &&
          lines_.Reversed(first) == lines_.Reversed(line))
        break;
    }
    if (slots_[slot].Line == kNoLine) {
      slots_[slot] = Slot{hash, line};
    } else {
      repeat_[static_cast<std::size_t>(line)] = true;
    }
  }
  return true;
}
