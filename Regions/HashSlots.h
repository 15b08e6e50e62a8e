// The free slots of an open-addressing hash table of item numbers.
#pragma once

#include <cstddef>
#include <vector>

#include "Regions/WorkMeter.h"

// Sets table to a power of two of free slots (-1), at least twice `count`, so that it stays at
// most half full. The slots are filled between charges of the meter rather than at once: a
// table for millions of items is not made without a poll. False when the meter stopped it.
inline bool MakeFreeSlots(std::size_t count, WorkMeter& meter, std::vector<int>& table) {
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  table.clear();
  table.reserve(slots);
  for (std::size_t k = 0; k < slots; ++k) {
    if (!meter.SpendOnItem(k)) return false;
    table.push_back(-1);
  }
  return true;
}
