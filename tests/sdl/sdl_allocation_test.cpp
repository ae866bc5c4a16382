// Counts every C++ allocation in this test binary, to hold the canvas to drawing
// a steady frame without any.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/sdl/sdl_backend_fixture.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
// GCC takes the replacement pair itself for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace sdltest {
namespace {

using platform::Align;
namespace colors = platform::colors;

void drawSteadyFrame(platform::SdlBackend& backend) {
  backend.beginFrame();
  platform::Canvas& canvas = backend.canvas();
  for (int spot = 0; spot < 80; ++spot) {
    canvas.sprite(kLamp, spot % 2, 100 + (spot % 10) * 40, 100 + (spot / 10) * 40);
  }
  canvas.sprite(kBlock, 0, 700, 500, 0.5, -1.5, 2);
  canvas.text("CREDIT 1,250 - a line long enough to live outside any small-string buffer", kFace,
              colors::kYellow, 480, 20, Align::Center);
  canvas.text("BET 5", kFace, colors::kWhite, 900, 600, Align::Right, 90);
  canvas.gauge(300, 560, 700, 590, 70, colors::kBlack, colors::kRed, colors::kGreen,
               colors::kWhite);
  canvas.ellipse(760, 470, 900, 540, {40, 80, 200, 200});
  canvas.rect(0, 0, 960, 640, {0, 0, 0, 40});
  backend.endFrame();
}

TEST_F(SdlBackendTest, ASteadyFrameAllocatesNothing) {
  drawSteadyFrame(*backend_);  // the first frame fills the caches
  const long before = allocations.load();
  for (int frame = 0; frame < 5; ++frame) drawSteadyFrame(*backend_);
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace sdltest
