// The growable table shared by every entity table, the entity order and the output buffer.
#pragma once

#include <cstdint>
#include <vector>

// A signed 32-bit count of valid entries plus a storage that grows in blocks of 1,000:
// when an append makes the count leave the remainder 1 modulo 1,000, the storage length
// becomes count + 999. New entries are value-initialised (zero), so fields a record does
// not set read 0. The vector's own capacity grows geometrically underneath, so the block
// growth never copies the table once per block.
template <typename Entry>
class GrowableTable {
 public:
  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(storage_.size()); }

  Entry& Append() {
    ++count_;
    if (count_ % 1000 == 1) storage_.resize(static_cast<std::size_t>(count_) + 999);
    return storage_[static_cast<std::size_t>(count_ - 1)];
  }

  Entry& operator[](std::int32_t index) { return storage_[static_cast<std::size_t>(index)]; }
  const Entry& operator[](std::int32_t index) const { return storage_[static_cast<std::size_t>(index)]; }

  const Entry* begin() const { return storage_.data(); }
  const Entry* end() const { return storage_.data() + count_; }

  // Count 0 and no storage.
  void Reset() {
    count_ = 0;
    Release();
  }
  // Gives the storage back; the count is left as it is and is not used again before Reset.
  void Release() { std::vector<Entry>().swap(storage_); }

 private:
  std::int32_t count_ = 0;
  std::vector<Entry> storage_;
};
