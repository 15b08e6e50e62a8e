// The queued answer lines: a count and a storage that grows in blocks of 1,000 lines, like
// every table of the drawing state. Each line holds at most 255 bytes. The bytes of all lines
// live end to end in one buffer, so a large answer costs its own size and not 256 bytes a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class OutputLineTable {
 public:
  static constexpr std::size_t kMaxLineBytes = 255;

  std::int32_t Count() const { return static_cast<std::int32_t>(ends_.size()); }
  // The storage length in lines: 0 when empty, else the smallest multiple of 1,000 that holds the count.
  std::int32_t Capacity() const { return capacity_; }

  // Appends the first 255 bytes of text (all of it when shorter); the cut may split a
  // two-byte character.
  void Append(std::string_view text) {
    if (Count() % 1000 == 0) capacity_ = Count() + 1000;
    bytes_.append(text.substr(0, kMaxLineBytes));
    ends_.push_back(bytes_.size());
  }

  std::string_view operator[](std::int32_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[static_cast<std::size_t>(index) - 1];
    return std::string_view(bytes_).substr(begin, ends_[static_cast<std::size_t>(index)] - begin);
  }

  void Reset() { Release(); }
  void Release() {
    std::string().swap(bytes_);
    std::vector<std::size_t>().swap(ends_);
    capacity_ = 0;
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;  // end offset of each line in bytes_
  std::int32_t capacity_ = 0;
};
