// The object arena: places follow each other in shared blocks, and a block goes back to the heap
// with the last of its places.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

#include "engine/ObjectArena.h"

using engine::detail::ObjectArena;

namespace {

std::uintptr_t BlockOf(const void* place) {
  return reinterpret_cast<std::uintptr_t>(place) & ~(std::uintptr_t{ObjectArena::kBlockSize} - 1);
}

TEST(ObjectArenaTest, PlacesMadeOneAfterAnotherFollowEachOtherInOneBlock) {
  std::vector<void*> places;
  for (int i = 0; i < 3; ++i) places.push_back(ObjectArena::Allocate(100));
  for (std::size_t i = 1; i < places.size(); ++i) {
    if (BlockOf(places[i]) != BlockOf(places[i - 1])) continue;  // a block filled up between them
    EXPECT_EQ(static_cast<char*>(places[i]) - static_cast<char*>(places[i - 1]), 112) << "100 bytes, aligned";
  }
  for (void* p : places) ObjectArena::Release(p, 100);
}

TEST(ObjectArenaTest, ABlockGoesBackWithTheLastOfItsPlacesAndNotBefore) {
  // Enough places for three blocks; the blocks between the first and the last hold only these.
  constexpr std::size_t kSize = ObjectArena::kLargest;
  const std::size_t count = 3 * ObjectArena::kBlockSize / kSize;
  std::vector<void*> places;
  for (std::size_t i = 0; i < count; ++i) places.push_back(ObjectArena::Allocate(kSize));
  std::map<std::uintptr_t, std::vector<void*>> byBlock;
  for (void* p : places) byBlock[BlockOf(p)].push_back(p);
  ASSERT_GE(byBlock.size(), 3u);
  const std::uintptr_t middle = std::next(byBlock.begin())->first;
  ASSERT_NE(middle, BlockOf(places.front()));
  ASSERT_NE(middle, BlockOf(places.back()));
  std::vector<void*>& inMiddle = byBlock[middle];
  const std::size_t held = ObjectArena::BlocksHeld();
  for (std::size_t i = 1; i < inMiddle.size(); ++i) ObjectArena::Release(inMiddle[i], kSize);
  EXPECT_EQ(ObjectArena::BlocksHeld(), held) << "one place still holds the block";
  ObjectArena::Release(inMiddle[0], kSize);
  EXPECT_EQ(ObjectArena::BlocksHeld(), held - 1);
  for (auto& [block, mine] : byBlock)
    if (block != middle)
      for (void* p : mine) ObjectArena::Release(p, kSize);
}

TEST(ObjectArenaTest, LargePlacesComeFromTheHeap) {
  void* large = ObjectArena::Allocate(ObjectArena::kLargest + 1);
  ASSERT_NE(large, nullptr);
  static_cast<char*>(large)[ObjectArena::kLargest] = 1;  // all of it is usable
  ObjectArena::Release(large, ObjectArena::kLargest + 1);
}

}  // namespace
