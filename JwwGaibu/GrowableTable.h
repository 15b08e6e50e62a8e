// The growable table shared by every entity table and the entity order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// A signed 32-bit count of valid entries plus a storage that grows in blocks of 1,000: when an
// append makes the count leave the remainder 1 modulo 1,000, the storage length becomes
// count + 999. New entries are value-initialised (zero), so fields a record does not set
// read 0. Each block is allocated on its own and never moves: growing a table of millions of
// lines neither copies it nor needs room for a second, larger copy, which in a 32-bit
// address space is what ran out first.
template <typename Entry>
class GrowableTable {
 public:
  static constexpr std::int32_t kBlockEntries = 1000;

  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = const Entry*;
    using reference = const Entry&;

    const_iterator(const GrowableTable& table, std::int32_t index) : table_(&table), index_(index) {}
    reference operator*() const { return (*table_)[index_]; }
    pointer operator->() const { return &(*table_)[index_]; }
    const_iterator& operator++() {
      ++index_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const const_iterator& other) const { return index_ == other.index_; }
    bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

   private:
    const GrowableTable* table_;
    std::int32_t index_;
  };

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(blocks_.size()) * kBlockEntries; }

  Entry& Append() {
    if (count_ % kBlockEntries == 0) blocks_.push_back(std::make_unique<Entry[]>(kBlockEntries));
    ++count_;
    return (*this)[count_ - 1];
  }

  Entry& operator[](std::int32_t index) { return blocks_[Block(index)][Slot(index)]; }
  const Entry& operator[](std::int32_t index) const { return blocks_[Block(index)][Slot(index)]; }

  const_iterator begin() const { return const_iterator(*this, 0); }
  const_iterator end() const { return const_iterator(*this, count_); }

  // Count 0 and no storage.
  void Reset() {
    count_ = 0;
    Release();
  }
  // Gives the storage back; the count is left as it is and is not used again before Reset.
  void Release() { std::vector<std::unique_ptr<Entry[]>>().swap(blocks_); }

 private:
  static std::size_t Block(std::int32_t index) { return static_cast<std::size_t>(index) / kBlockEntries; }
  static std::size_t Slot(std::int32_t index) { return static_cast<std::size_t>(index) % kBlockEntries; }

  std::int32_t count_ = 0;
  std::vector<std::unique_ptr<Entry[]>> blocks_;
};
