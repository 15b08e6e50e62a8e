// Sorting that can be stopped: a large array is sorted in short runs, which are then merged
// pass by pass; the work meter is charged (and Escape polled) after every run and every few
// thousand merged items, so that no stretch of the sort lasts more than a fraction of a
// millisecond. Equal items keep no particular order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "Regions/WorkMeter.h"

namespace polled_sort {

// Items sorted in one piece, and items merged between two charges.
inline constexpr std::size_t kRun = 4096;

// Merges the sorted ranges [a, aEnd) and [b, bEnd) into out. False when the meter stopped it.
template <class T, class Less>
bool Merge(T* a, T* aEnd, T* b, T* bEnd, T* out, Less& less, WorkMeter& meter) {
  std::size_t sinceCharge = 0;
  while (a != aEnd && b != bEnd) {
    *out++ = less(*b, *a) ? std::move(*b++) : std::move(*a++);
    if (++sinceCharge == kRun) {
      if (!meter.Spend(kRun)) return false;
      sinceCharge = 0;
    }
  }
  std::move(a, aEnd, out);
  std::move(b, bEnd, out + (aEnd - a));
  return meter.Spend(1 + sinceCharge + static_cast<std::size_t>((aEnd - a) + (bEnd - b)) / 64);
}

}  // namespace polled_sort

// Sorts [first, last) by less. False when the meter stopped it (the order is then unspecified).
template <class T, class Less>
bool PolledSort(T* first, T* last, Less less, WorkMeter& meter) {
  using polled_sort::kRun;
  const std::size_t count = static_cast<std::size_t>(last - first);
  for (std::size_t start = 0; start < count; start += kRun) {
    std::sort(first + start, first + std::min(count, start + kRun), less);
    if (!meter.Spend(1 + 4 * (std::min(count, start + kRun) - start))) return false;
  }
  if (count <= kRun) return true;
  // Default-initialized: plain items are not cleared first, which would be a long stretch
  // without a poll.
  const std::unique_ptr<T[]> scratch(new T[count]);
  T* from = first;
  T* to = scratch.get();
  for (std::size_t width = kRun; width < count; width *= 2) {
    for (std::size_t start = 0; start < count; start += 2 * width) {
      const std::size_t middle = std::min(count, start + width), end = std::min(count, start + 2 * width);
      if (!polled_sort::Merge(from + start, from + middle, from + middle, from + end, to + start, less,
                              meter))
        return false;
    }
    std::swap(from, to);
  }
  for (std::size_t start = 0; from != first && start < count; start += 16 * kRun) {
    std::move(from + start, from + std::min(count, start + 16 * kRun), first + start);
    if (!meter.Spend(1 + 16 * kRun / 64)) return false;
  }
  return true;
}

template <class T, class Less>
bool PolledSort(std::vector<T>& items, Less less, WorkMeter& meter) {
  return PolledSort(items.data(), items.data() + items.size(), less, meter);
}
