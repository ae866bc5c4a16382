#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {

enum TestSprite : platform::SpriteId { kBlock, kLamp };
// Block: solid red, origin in its middle. Lamp: frame 0 green, frame 1 blue,
// origin at its top-left corner.
inline constexpr platform::SpriteInfo kTestSprites[] = {
    {"Block", "block", 1, 40, 20, 20, 10},
    {"Lamp", "lamp", 2, 20, 20, 0, 0},
};
inline constexpr platform::FontId kFace = 0;
inline constexpr platform::FontInfo kTestFonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};
inline constexpr int kTestSpriteFrames = 3;

// A real backend on the offscreen display, drawing the test art.
class SdlBackendTest : public testing::Test {
 protected:
  void SetUp() override;
  // Another backend on the same art (null, with a test failure, if none opens).
  std::unique_ptr<platform::SdlBackend> open();
  void drawFrame(const std::function<void(platform::Canvas&)>& draw);
  Picture screenshot();
  std::vector<platform::InputEvent> poll();
  // Resizes the window and lets the backend see it.
  void resize(int width, int height);

  TestAssets assets_;
  std::unique_ptr<platform::SdlBackend> backend_;
};

}  // namespace sdltest
