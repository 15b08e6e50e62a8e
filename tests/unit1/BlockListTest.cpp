#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Unit1/BlockList.h"

namespace {

constexpr std::size_t kBlock = BlockList<std::uint32_t>::kBlockSize;

// Entries past the first block keep their values when the blocks before them are given back,
// as the search does while it stores its finds.
TEST(BlockList, EntriesAfterReleasedBlocksKeepTheirValues) {
  BlockList<std::uint32_t> list;
  for (std::size_t n = 0; n < 2 * kBlock + 3; ++n) list.Append(static_cast<std::uint32_t>(n * 7));
  ASSERT_EQ(list.Size(), 2 * kBlock + 3);
  list.ReleaseBefore(kBlock + 1);  // the first block only: the second still holds entry kBlock
  for (std::size_t n = kBlock; n < list.Size(); ++n) ASSERT_EQ(list[n], n * 7) << n;
  list.ReleaseBefore(2 * kBlock);
  EXPECT_EQ(list[2 * kBlock + 2], (2 * kBlock + 2) * 7);
}

TEST(BlockList, ResizedListTakesWritesAcrossBlocksAndStopsWhenAsked) {
  BlockList<std::uint32_t> list;
  ASSERT_TRUE(list.Resize(kBlock + 2, [] { return false; }));
  list[kBlock - 1] = 1;
  list[kBlock + 1] = 2;
  EXPECT_EQ(list[kBlock - 1], 1u);
  EXPECT_EQ(list[kBlock + 1], 2u);
  BlockList<std::uint32_t> stopped;
  EXPECT_FALSE(stopped.Resize(kBlock, [] { return true; }));
}

}  // namespace
