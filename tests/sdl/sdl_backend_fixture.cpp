/*
 * Writes three solid-colour pictures, opens a backend on them and gives the tests one-call helpers
 * to draw a frame, save it, resize the window and collect input.
 */
#include "tests/sdl/sdl_backend_fixture.h"

#include <string>

namespace sdltest {

void SdlBackendTest::SetUp() {
  assets_.writeSolidSvg("block", 40, 20, "#ff0000");
  assets_.writeSolidSvg("lamp_0", 20, 20, "#00ff00");
  assets_.writeSolidSvg("lamp_1", 20, 20, "#0000ff");
  backend_ = open();
  ASSERT_NE(backend_, nullptr);
}

std::unique_ptr<platform::SdlBackend> SdlBackendTest::open() {
  platform::SdlOptions options;
  options.assetDir = assets_.dir();
  options.sprites = kTestSprites;
  options.fonts = kTestFonts;
  std::string error;
  auto backend = platform::SdlBackend::create(options, error);
  // A function that returns a value cannot use ASSERT, so the null goes back to the caller to
  // check.
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

void SdlBackendTest::drawFrame(const std::function<void(platform::Canvas&)>& draw) {
  backend_->beginFrame();
  draw(backend_->canvas());
  backend_->endFrame();
}

Picture SdlBackendTest::screenshot() {
  const auto file = assets_.dir() / "shot.png";
  std::string error;
  EXPECT_TRUE(backend_->screenshot(file, error)) << error;
  return Picture::load(file);
}

std::vector<platform::InputEvent> SdlBackendTest::poll() {
  std::vector<platform::InputEvent> events;
  backend_->pollInput([&](const platform::InputEvent& event) { events.push_back(event); });
  return events;
}

void SdlBackendTest::resize(int width, int height) {
  SDL_SetWindowSize(backend_->window(), width, height);
  // Polling handles the size event now; whatever input was queued with it is thrown away.
  poll();
}

}  // namespace sdltest
