// Z order (the bits of the two coordinates interleaved): points near each other in the plane
// mostly come near each other in this order.
#pragma once

#include <cstdint>

#include "Regions/RegionTypes.h"

// The box in which keys are formed.
struct ZOrderFrame {
  double MinX, MinY, MaxX, MaxY;
};

namespace z_order {

// The bits of a 32-bit value spread to the even bits of a 64-bit one.
inline std::uint64_t Spread(std::uint64_t v) {
  v = (v | (v << 16)) & 0x0000ffff0000ffffULL;
  v = (v | (v << 8)) & 0x00ff00ff00ff00ffULL;
  v = (v | (v << 4)) & 0x0f0f0f0f0f0f0f0fULL;
  v = (v | (v << 2)) & 0x3333333333333333ULL;
  v = (v | (v << 1)) & 0x5555555555555555ULL;
  return v;
}

// The position of value between low and high (taken at a quarter, so that the width does not
// overflow) on a scale of 2^32 steps.
inline std::uint64_t Step(double value, double low, double high) {
  const double width = high * 0.25 - low * 0.25;
  if (!(width > 0)) return 0;
  const double share = (value * 0.25 - low * 0.25) / width * 4294967295.0;
  return share <= 0 ? 0 : share >= 4294967295.0 ? 4294967295u : static_cast<std::uint64_t>(share);
}

}  // namespace z_order

// An item with its key, sorted by key, then by item. A plain struct, so that a sort's buffer
// of them is not cleared when made.
struct ZOrdered {
  std::uint64_t Key;
  int Item;
  bool operator<(const ZOrdered& other) const {
    return Key != other.Key ? Key < other.Key : Item < other.Item;
  }
};

inline std::uint64_t ZOrderKey(RegionPoint p, const ZOrderFrame& frame) {
  return z_order::Spread(z_order::Step(p.X, frame.MinX, frame.MaxX)) |
         (z_order::Spread(z_order::Step(p.Y, frame.MinY, frame.MaxY)) << 1);
}
