// Grid cells for finding the points within the point tolerance of a point without comparing
// it with every other point, and a hash table from cells to dense cell numbers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "MyFunc/Tolerance.h"
#include "Unit1/MemoryPrefetch.h"
#include "Unit1/SearchIndices.h"

struct CellKey {
  std::int64_t X;
  std::int64_t Y;
};

inline bool operator==(const CellKey& a, const CellKey& b) {
  return a.X == b.X && a.Y == b.Y;
}

// The cells [XLow, XHigh] x [YLow, YHigh].
struct CellRange {
  std::int64_t XLow, XHigh, YLow, YHigh;
};

// Square cells of one width over the plane. Cell numbers are floor(coordinate / width + 1/2):
// the origin, where many lines of a drawing meet, lies in the middle of a cell rather than at
// the corner of four. The cell of a coordinate never decreases as the coordinate grows. The width is far above
// the tolerance, so a tolerance box nearly always lies in one cell, and it grows with the
// largest coordinate so that every cell number stays an exact integer (below 2^50).
class PointGrid {
 public:
  explicit PointGrid(double maxAbsCoordinate)
      : width_(std::max(kMinCellWidth, std::ldexp(maxAbsCoordinate, -kCellNumberBits))),
        perWidth_(1.0 / width_) {}

  double Width() const { return width_; }

  CellKey CellOf(double x, double y) const { return CellKey{CellNumber(x), CellNumber(y)}; }

  // Every cell that holds a point which SamePoint accepts as (x, y). A coordinate that passes
  // the test differs from x by at most twice the tolerance (the difference is rounded before it
  // is compared), and rounding x -/+ that margin, dividing, adding and flooring all keep order, so that
  // coordinate's cell lies between the two bounds computed here.
  CellRange CellsNear(double x, double y) const {
    const double margin = 2 * kPointTolerance;
    return CellRange{CellNumber(x - margin), CellNumber(x + margin), CellNumber(y - margin),
                     CellNumber(y + margin)};
  }

 private:
  // About 1.2e-5, twelve hundred tolerances: a point lies within the tolerance of a cell border,
  // and its look-ups need the cells around it, on about 1 axis in 300; points of a drawing
  // are hardly ever that close without being one. Not a power of two nor a round decimal, so
  // that the round coordinates of drawings do not all fall on cell borders.
  static constexpr double kMinCellWidth = 0x1p-17 * 1.6180339887498949;
  static constexpr int kCellNumberBits = 50;
  static constexpr double kCellNumberLimit = 0x1p60;  // coordinates outside the indexed range

  // A coordinate that is not a number matches nothing; it is given cell 0 only so that the
  // conversion is defined.
  std::int64_t CellNumber(double v) const {
    if (std::isnan(v)) return 0;
    const double cell = std::floor(std::clamp(v * perWidth_ + 0.5, -kCellNumberLimit, kCellNumberLimit));
    return static_cast<std::int64_t>(cell);
  }

  double width_;
  double perWidth_;  // multiplying keeps order just as dividing does, and is quicker
};

// Dense numbers 0, 1, 2, ... for the cells in use, found by open addressing.
class CellTable {
 public:
  static constexpr CellIndex kNoCell = -1;

  CellIndex CellCount() const { return static_cast<CellIndex>(keys_.size()); }

  // The cell's number, or kNoCell when the cell is not in the table.
  CellIndex Find(const CellKey& key) const {
    if (slots_.empty()) return kNoCell;
    for (std::size_t slot = FirstSlot(key);; slot = (slot + 1) & Mask()) {
      const CellIndex cell = slots_[slot];
      if (cell == kNoCell || keys_[static_cast<std::size_t>(cell)] == key) return cell;
    }
  }

  // Asks the processor to fetch the slot where a look-up of the key begins, so that look-ups
  // made a little later wait for memory side by side. A hint only: it changes nothing.
  void Prefetch(const CellKey& key) const {
    if (!slots_.empty()) PrefetchForReading(&slots_[FirstSlot(key)]);
  }

  // The second step of a fetch ahead: once the first slot of the key has arrived, asks for the
  // key of the cell it holds, which the look-up compares. A hint only: it changes nothing.
  void PrefetchKeyOfFirstSlot(const CellKey& key) const {
    if (slots_.empty()) return;
    const CellIndex cell = slots_[FirstSlot(key)];
    if (cell != kNoCell) PrefetchForReading(&keys_[static_cast<std::size_t>(cell)]);
  }

  // The cell's number; a cell not yet in the table gets the next number. Growing the table asks
  // aborted() every so many cells; once it answers true the table is given up and every call
  // gives kNoCell.
  CellIndex FindOrAdd(const CellKey& key, const std::function<bool()>& aborted) {
    if (abandoned_) return kNoCell;
    if (2 * (keys_.size() + 1) > slots_.size() && !Grow(aborted)) {
      abandoned_ = true;
      return kNoCell;
    }
    std::size_t slot = FirstSlot(key);
    for (;; slot = (slot + 1) & Mask()) {
      const CellIndex cell = slots_[slot];
      if (cell == kNoCell) break;
      if (keys_[static_cast<std::size_t>(cell)] == key) return cell;
    }
    slots_[slot] = CellCount();
    keys_.push_back(key);
    return slots_[slot];
  }

 private:
  std::size_t Mask() const { return slots_.size() - 1; }

  std::size_t FirstSlot(const CellKey& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key.X) * 0x9E3779B97F4A7C15ull +
                      static_cast<std::uint64_t>(key.Y) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<std::size_t>(h) & Mask();
  }

  // Doubles the slots (at most half of them are ever in use) and places every cell again.
  // False when aborted() answered true.
  bool Grow(const std::function<bool()>& aborted) {
    slots_.assign(slots_.empty() ? 1024 : 2 * slots_.size(), kNoCell);
    for (std::size_t cell = 0; cell < keys_.size(); ++cell) {
      if (cell % 4096 == 4095 && aborted()) return false;
      std::size_t slot = FirstSlot(keys_[cell]);
      while (slots_[slot] != kNoCell) slot = (slot + 1) & Mask();
      slots_[slot] = static_cast<CellIndex>(cell);
    }
    return true;
  }

  std::vector<CellKey> keys_;
  std::vector<CellIndex> slots_;  // kNoCell where free
  bool abandoned_ = false;
};
