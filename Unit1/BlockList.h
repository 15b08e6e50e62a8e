// A list of plain values kept in blocks of fixed size that never move.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

// The search notes millions of finds before it stores them. Kept in blocks, appending never
// copies what is there (a growing array would need room for an old and a new copy at once),
// and a block that has been read to its end can be given back while the rest is still read.
// A block holds two million entries, tens of megabytes: allocators keep smaller freed blocks
// for later use, but map a block of this size on its own and return it to the system when it
// is freed. Pages of a block that are never written take no memory.
template <typename T>
class BlockList {
 public:
  static constexpr std::size_t kBlockBits = 21;
  static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

  std::size_t Size() const { return size_; }

  void Append(const T& value) {
    if (size_ == blocks_.size() * kBlockSize) blocks_.push_back(NewBlock());
    (*this)[size_++] = value;
  }

  T& operator[](std::size_t index) { return blocks_[index >> kBlockBits][index & (kBlockSize - 1)]; }
  const T& operator[](std::size_t index) const {
    return blocks_[index >> kBlockBits][index & (kBlockSize - 1)];
  }

  // Makes room for `size` entries, whose values are left unset, asking aborted() after each
  // block. False when it answered true.
  bool Resize(std::size_t size, const std::function<bool()>& aborted) {
    while (blocks_.size() * kBlockSize < size) {
      if (aborted()) return false;
      blocks_.push_back(NewBlock());
    }
    size_ = size;
    return true;
  }

  // Gives back every block whose entries all lie before `index`; they are not read again.
  void ReleaseBefore(std::size_t index) {
    for (; released_ < (index >> kBlockBits) && released_ < blocks_.size(); ++released_) {
      blocks_[released_].reset();
    }
  }

  void Clear() {
    std::vector<std::unique_ptr<T[]>>().swap(blocks_);
    size_ = 0;
    released_ = 0;
  }

 private:
  // The entries are written before they are read: no time is spent setting them first.
  static std::unique_ptr<T[]> NewBlock() { return std::unique_ptr<T[]>(new T[kBlockSize]); }

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
  std::size_t released_ = 0;  // blocks before this one are given back
};
