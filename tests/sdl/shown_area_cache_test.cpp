// The pixels kept for areas shown before: found only for the very calls that
// made them, and never more than the budget.
#include "platform/sdl/shown_area_cache.h"

#include <gtest/gtest.h>

namespace {

using platform::ShownAreaCache;

// ringX and text go into the recorded calls and area stands apart, so a test can change just one
// part of a key and leave the rest equal.
ShownAreaCache::Key keyOf(SDL_Rect area, double ringX, const char* text = "CREDIT 5") {
  ShownAreaCache::Key key;
  key.area = area;
  key.calls.sprite(0, 1, ringX, 20, 1, 1, 1);
  key.calls.text(text, 0, {255, 255, 255, 255}, 10, 10, platform::Align::Left, 0);
  return key;
}

TEST(ShownAreaCache, FindsOnlyTheAreaAndCallsItKept) {
  ShownAreaCache cache;
  std::vector<std::uint8_t>* pixels = cache.keep(keyOf({10, 20, 4, 2}, 100));
  ASSERT_NE(pixels, nullptr);
  // Four by two pixels at four bytes each make 32 bytes.
  EXPECT_EQ(pixels->size(), 4u * 2 * 4);
  (*pixels)[0] = 7;
  const std::vector<std::uint8_t>* found = cache.find(keyOf({10, 20, 4, 2}, 100));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ((*found)[0], 7);
  const struct {
    const char* what;
    ShownAreaCache::Key key;
  } others[] = {
      {"another place", keyOf({11, 20, 4, 2}, 100)},
      {"another size", keyOf({10, 20, 4, 3}, 100)},
      {"a call moved", keyOf({10, 20, 4, 2}, 100.5)},
      {"another text", keyOf({10, 20, 4, 2}, 100, "CREDIT 6")},
  };
  // Each key differs from the kept one in a single thing. The half pixel between 100 and 100.5 is
  // enough to miss, so positions must not be rounded before they are compared.
  for (const auto& other : others) EXPECT_EQ(cache.find(other.key), nullptr) << other.what;
  cache.forgetNewest();
  EXPECT_EQ(cache.find(keyOf({10, 20, 4, 2}, 100)), nullptr);
  EXPECT_EQ(cache.bytes(), 0u);
}

TEST(ShownAreaCache, MakesRoomByForgettingTheOldest) {
  ShownAreaCache cache;
  // A third of the budget each: the fourth pushes out the first.
  const int rows = static_cast<int>(ShownAreaCache::kMostBytes / 3 / (256 * 4));
  // The loop count serves as ringX, which gives the four equal areas four different keys.
  for (int i = 0; i < 4; ++i) ASSERT_NE(cache.keep(keyOf({0, 0, 256, rows}, i)), nullptr);
  EXPECT_EQ(cache.find(keyOf({0, 0, 256, rows}, 0)), nullptr);
  for (int i = 1; i < 4; ++i) EXPECT_NE(cache.find(keyOf({0, 0, 256, rows}, i)), nullptr) << i;
  EXPECT_LE(cache.bytes(), ShownAreaCache::kMostBytes);
  EXPECT_EQ(cache.keep(keyOf({0, 0, 4096, 4096}, 9)), nullptr) << "larger than the budget";
  // The request refused for its size, 64 MiB of pixels, must not have pushed out what was held.
  EXPECT_NE(cache.find(keyOf({0, 0, 256, rows}, 3)), nullptr);
}

}  // namespace
