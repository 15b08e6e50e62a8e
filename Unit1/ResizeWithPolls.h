// Growing a large array in steps, so that the time spent filling new entries is broken up by
// polls: a plain resize of a few hundred megabytes runs for longer than Escape may wait.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

// Makes v hold `size` entries, new ones set to `value`, asking aborted() between steps of a
// million entries. False when it answered true (v is then of some size in between).
template <typename T>
bool ResizeWithPolls(std::vector<T>& v, std::size_t size, const T& value,
                     const std::function<bool()>& aborted) {
  constexpr std::size_t kStep = std::size_t{1} << 20;
  if (size > v.capacity()) v.reserve(size);
  while (v.size() < size) {
    if (aborted()) return false;
    v.resize(std::min(size, v.size() + kStep), value);
  }
  if (v.size() > size) v.resize(size);
  return true;
}
