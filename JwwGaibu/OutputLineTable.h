// The queued answer lines: a count and a storage that grows in blocks of 1,000 lines, like
// every table of the drawing state. Each line holds at most 255 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

// The lines' bytes live end to end in chunks of 1 MiB, each line whole inside one chunk, so a
// large answer costs its own size (not 256 bytes a line) and growing it never copies what is
// queued: millions of solids fit where a doubling buffer would need room for twice as much.
class OutputLineTable {
 public:
  static constexpr std::size_t kMaxLineBytes = 255;

  std::int32_t Count() const { return static_cast<std::int32_t>(starts_.size()); }
  // The storage length in lines: 0 when empty, else the smallest multiple of 1,000 that holds the count.
  std::int32_t Capacity() const { return capacity_; }

  // Appends the first 255 bytes of text (all of it when shorter); the cut may split a
  // two-byte character.
  void Append(std::string_view text) {
    text = text.substr(0, kMaxLineBytes);
    const std::size_t need = 1 + text.size();
    if (chunks_.empty() || chunkUsed_ + need > kChunkBytes) {
      chunks_.push_back(std::unique_ptr<char[]>(new char[kChunkBytes]));
      chunkUsed_ = 0;
    }
    char* at = chunks_.back().get() + chunkUsed_;
    at[0] = static_cast<char>(static_cast<unsigned char>(text.size()));
    std::copy(text.begin(), text.end(), at + 1);
    starts_.push_back((chunks_.size() - 1) * kChunkBytes + chunkUsed_);
    chunkUsed_ += need;
    if (Count() % 1000 == 1) capacity_ = Count() + 999;
  }

  std::string_view operator[](std::int32_t index) const {
    const std::size_t start = starts_[static_cast<std::size_t>(index)];
    const char* at = chunks_[start / kChunkBytes].get() + start % kChunkBytes;
    return std::string_view(at + 1, static_cast<unsigned char>(at[0]));
  }

  void Reset() { Release(); }
  void Release() {
    std::vector<std::unique_ptr<char[]>>().swap(chunks_);
    std::deque<std::size_t>().swap(starts_);
    chunkUsed_ = 0;
    capacity_ = 0;
  }

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

  // Each line is one length byte followed by its text.
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t chunkUsed_ = 0;
  std::deque<std::size_t> starts_;  // where each line begins: chunk * kChunkBytes + offset
  std::int32_t capacity_ = 0;
};
