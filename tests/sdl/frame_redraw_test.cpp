// Frames that repeat the last are not drawn again, and frames that differ are
// drawn again only where they differ: both must leave exactly the picture a
// whole redraw gives, in the frame and in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

using platform::Align;
using platform::Canvas;
namespace colors = platform::colors;

enum Sprite : platform::SpriteId { kBackdrop, kRing };
constexpr platform::SpriteInfo kSprites[] = {
    {"Backdrop", "backdrop", 1, 960, 640, 0, 0},
    {"Ring", "ring", 1, 60, 60, 30, 30},
};
constexpr platform::FontInfo kFonts[] = {{"Face", "DejaVuSans-Bold.ttf", 24}};

// Pictures with soft edges and gradients, so a picture drawn one pixel off, or
// sampled differently, shows.
void writeArt(const TestAssets& assets) {
  std::ofstream(assets.dir() / "sprites" / "backdrop.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='960' height='640' viewBox='0 0 960 640'>"
         "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' "
         "stop-color='#203060'/><stop offset='1' stop-color='#c08020'/></linearGradient></defs>"
         "<rect width='960' height='640' fill='url(#g)'/></svg>\n";
  std::ofstream(assets.dir() / "sprites" / "ring.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='60' viewBox='0 0 60 60'>"
         "<circle cx='30' cy='30' r='24' fill='none' stroke='#ffe060' stroke-width='7' "
         "stroke-opacity='0.8'/><circle cx='22' cy='24' r='6' fill='#40ff80'/></svg>\n";
}

// Each step changes the scene the way play does: things move by fractions of a
// pixel, texts change, calls come and go in the middle of the frame, a scaled
// picture is touched by a change, a frame repeats.
struct Scene {
  double ringX = 100, ringY = 100, ringAlpha = 1;
  std::string credit = "CREDIT 5";
  bool stretchedRing = false, turnedText = false, ellipse = true, mirroredRing = false;
  double gauge = 40;
  double bannerTop = -90;   // a strip that slides in from above the frame
  double edgeRingX = 980;   // a ring beyond the right edge
  double railBottom = 200;  // what the game draws in the band left of the stage
};

void drawScene(Canvas& canvas, const Scene& s) {
  canvas.sprite(kBackdrop, 0, 0, 0);
  canvas.sprite(kRing, 0, s.ringX, s.ringY, s.ringAlpha);
  if (s.stretchedRing) canvas.sprite(kRing, 0, 120, 110, 1, 1.7, 1.3);
  if (s.mirroredRing) canvas.sprite(kRing, 0, 600, 300, 1, -1, 1);
  canvas.text(s.credit, 0, colors::kYellow, 140, 90, Align::Center);
  if (s.turnedText) canvas.text("BIG BET", 0, colors::kWhite, 180, 140, Align::Right, 65);
  if (s.ellipse) canvas.ellipse(300, 300, 420, 350, {40, 200, 255, 180});
  canvas.gauge(500, 560, 800, 590, s.gauge, colors::kBlack, colors::kRed, colors::kGreen,
               colors::kWhite);
  canvas.rect(0, 600, 960, 640, {0, 0, 0, 90});
  canvas.rect(-20, s.bannerTop, 980, s.bannerTop + 60, {200, 30, 60, 220});
  canvas.sprite(kRing, 0, s.edgeRingX, 620);
  canvas.drawIn(platform::Region::Bands);
  const platform::Bands bands = canvas.bands();
  canvas.rect(-bands.left, -bands.top, 0, 640 + bands.bottom, {20, 30, 70, 255});
  canvas.rect(-bands.left * 0.8, 100, -bands.left * 0.2, s.railBottom, colors::kCyan);
  canvas.text(s.credit, 0, colors::kWhite, 960 + bands.right / 2, 300, Align::Center);
  canvas.drawIn(platform::Region::Stage);
}

struct Step {
  const char* what;
  std::function<void(Scene&)> change;
};

const std::vector<Step>& steps() {
  static const std::vector<Step> all = {
      {"the ring moves a fraction",
       [](Scene& s) {
         s.ringX += 3.5;
         s.ringY += 1.25;
       }},
      {"a text changes", [](Scene& s) { s.credit = "CREDIT 1,250"; }},
      {"a stretched ring comes in over the ring", [](Scene& s) { s.stretchedRing = true; }},
      {"the ring moves under the stretched one", [](Scene& s) { s.ringX += 20; }},
      {"a turned text comes, the ellipse goes",
       [](Scene& s) {
         s.turnedText = true;
         s.ellipse = false;
       }},
      {"the ring fades, a mirrored one comes",
       [](Scene& s) {
         s.ringAlpha = 0.5;
         s.mirroredRing = true;
       }},
      {"the gauge fills", [](Scene& s) { s.gauge = 75; }},
      {"the stretched ring goes", [](Scene& s) { s.stretchedRing = false; }},
      // Changes that reach past the frame's edges: what is copied to the window
      // must be cut to the frame, not stretched into the window.
      {"a strip slides in from above the frame", [](Scene& s) { s.bannerTop = -30; }},
      {"the strip comes to rest at the top", [](Scene& s) { s.bannerTop = 0; }},
      {"a ring comes in over the bottom right corner", [](Scene& s) { s.edgeRingX = 945; }},
      {"the ring leaves past the right edge", [](Scene& s) { s.edgeRingX = 1000; }},
      {"the band's rail grows", [](Scene& s) { s.railBottom = 260; }},
  };
  return all;
}

struct WindowCase {
  int width, height;
  friend void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height;
  }
};

class FrameRedraw : public testing::TestWithParam<WindowCase> {
 protected:
  void SetUp() override {
    writeArt(assets_);
    platform::SdlOptions options;
    options.assetDir = assets_.dir();
    options.sprites = kSprites;
    options.fonts = kFonts;
    std::string error;
    backend_ = platform::SdlBackend::create(options, error);
    ASSERT_NE(backend_, nullptr) << error;
    backend_->setPaced(false);
    SDL_SetWindowSize(backend_->window(), GetParam().width, GetParam().height);
    backend_->pollInput([](const platform::InputEvent&) {});
  }

  void draw(const Scene& scene) {
    backend_->beginFrame();
    drawScene(backend_->canvas(), scene);
    backend_->endFrame();
  }
  // The window's picture as its screenshot takes it.
  Picture windowPicture() {
    const auto file = assets_.dir() / "window.png";
    std::string error;
    EXPECT_TRUE(backend_->windowScreenshot(file, error)) << error;
    return Picture::load(file);
  }
  std::string frame() {
    const auto file = assets_.dir() / "frame.png";
    std::string error;
    EXPECT_TRUE(backend_->screenshot(file, error)) << error;
    return readBytes(file);
  }
  // What the window shows, read back from it.
  std::string window() {
    SDL_Renderer* renderer = SDL_GetRenderer(backend_->window());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    std::string pixels(static_cast<std::size_t>(width) * height * 3, '\0');
    EXPECT_EQ(
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, pixels.data(), width * 3),
        0);
    return pixels;
  }
  const platform::SdlCanvas::Stats& stats() { return backend_->sdlCanvas().stats(); }

  TestAssets assets_;
  std::unique_ptr<platform::SdlBackend> backend_;
};

TEST_P(FrameRedraw, DrawingOnlyWhatChangedGivesTheWholeFramesPicture) {
  Scene scene;
  draw(scene);
  for (const Step& step : steps()) {
    step.change(scene);
    const int parts = stats().partFrames;
    draw(scene);
    EXPECT_EQ(stats().partFrames, parts + 1) << step.what;
    const std::string inParts = frame(), shownInParts = window();

    backend_->redrawNextFrame();
    const int wholes = stats().wholeFrames;
    draw(scene);
    ASSERT_EQ(stats().wholeFrames, wholes + 1) << step.what;
    EXPECT_TRUE(inParts == frame()) << step.what << ": the frame differs";
    EXPECT_TRUE(shownInParts == window()) << step.what << ": the window differs";
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameRedraw,
                         testing::Values(WindowCase{960, 640},     // pixel for pixel
                                         WindowCase{1200, 640},    // bands, pixel for pixel
                                         WindowCase{960, 800},     // bands above and below
                                         WindowCase{1100, 700},    // bands, copied whole
                                         WindowCase{1920, 1280}),  // art drawn at twice the size
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The software renderer's window keeps its picture: shown pixel for pixel (the
// stage at a whole scale, bands round it), the frame is drawn in it and has no
// texture of its own; scaled, it has.
TEST_P(FrameRedraw, TheFrameIsTheWindowOnlyWhereTheWindowShowsItPixelForPixel) {
  draw(Scene{});
  const WindowCase& c = GetParam();
  // The letterbox scale is min(2 w, 3 h) / 1920.
  const bool wholeScale = std::min(2 * c.width, 3 * c.height) % 1920 == 0;
  EXPECT_EQ(backend_->drawsIntoWindow(), wholeScale);
}

// A window that changes between a picture of its own and one with bars moves
// the frame between the window and a texture, and what it shows stays whole.
TEST_P(FrameRedraw, MovingBetweenTheWindowAndATextureKeepsThePicture) {
  Scene scene;
  draw(scene);
  const WindowCase& c = GetParam();
  const std::vector<WindowCase> sizes = {
      {1100, 700}, {960, 640}, {1920, 1280}, {c.width, c.height}};
  for (const WindowCase& size : sizes) {
    SDL_SetWindowSize(backend_->window(), size.width, size.height);
    backend_->pollInput([](const platform::InputEvent&) {});
    scene.ringX += 7;
    scene.credit += "0";
    draw(scene);
    const std::string shot = frame(), shown = window();
    scene.gauge += 3;
    draw(scene);  // in parts, where the frame is kept
    scene.gauge -= 3;
    draw(scene);
    EXPECT_TRUE(shot == frame()) << size.width << "x" << size.height;
    EXPECT_TRUE(shown == window()) << size.width << "x" << size.height;
    backend_->redrawNextFrame();
    draw(scene);
    EXPECT_TRUE(shot == frame()) << size.width << "x" << size.height << ": drawn whole";
    EXPECT_TRUE(shown == window()) << size.width << "x" << size.height << ": drawn whole";
  }
}

// An area display, as a page's 2D canvas over its WebGL one: the picture its
// areas make up, RGB row after row.
class PictureDisplay final : public platform::AreaDisplay {
 public:
  bool wanted() const override { return want; }
  void put(const SDL_Rect& area, const std::uint8_t* rgba, int width, int height) override {
    if (width != width_ || height != height_) {
      width_ = width;
      height_ = height;
      rgb_.assign(static_cast<std::size_t>(width) * height * 3, '\0');
    }
    for (int y = 0; y < area.h; ++y) {
      for (int x = 0; x < area.w; ++x) {
        const std::uint8_t* from = rgba + (static_cast<std::size_t>(y) * area.w + x) * 4;
        char* to = rgb_.data() + (static_cast<std::size_t>(area.y + y) * width_ + area.x + x) * 3;
        to[0] = static_cast<char>(from[0]);
        to[1] = static_cast<char>(from[1]);
        to[2] = static_cast<char>(from[2]);
      }
    }
  }
  void show() override { shown = true; }
  void hide() override { shown = false; }

  // Pixels where it is not `window`, by more than a rounding's worth in a channel.
  int differingFrom(const Picture& window) const {
    if (window.width() != width_ || window.height() != height_) return width_ * height_ + 1;
    int differing = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const platform::Color c = window.at(x, y);
        const auto* p = reinterpret_cast<const std::uint8_t*>(rgb_.data()) +
                        (static_cast<std::size_t>(y) * width_ + x) * 3;
        if (std::abs(p[0] - c.r) > 1 || std::abs(p[1] - c.g) > 1 || std::abs(p[2] - c.b) > 1)
          ++differing;
      }
    }
    return differing;
  }

  bool want = false;
  bool shown = false;

 private:
  int width_ = 0, height_ = 0;
  std::string rgb_;
};

// Frames go to the display while it wants them and to the window again when
// it does not, drawn whole or in parts: whenever it is shown it holds exactly
// the window's picture of the frame, including the changes made while the
// window showed them.
TEST_P(FrameRedraw, AnAreaDisplayShowsTheWindowsPictureOfEveryFrame) {
  PictureDisplay display;
  backend_->showFramesOn(&display);
  Scene scene;
  display.want = true;
  draw(scene);
  EXPECT_TRUE(display.shown) << "the first frame, drawn whole";
  EXPECT_EQ(display.differingFrom(windowPicture()), 0) << "the first frame, drawn whole";
  for (std::size_t i = 0; i < steps().size(); ++i) {
    const Step& step = steps()[i];
    step.change(scene);
    // Two frames in three on the display, every third in the window.
    display.want = i % 3 != 2;
    draw(scene);
    EXPECT_EQ(display.shown, display.want) << step.what;
    if (display.want) {
      EXPECT_EQ(display.differingFrom(windowPicture()), 0) << step.what;
    }
  }
  backend_->showFramesOn(nullptr);
}

// A change that comes and goes, as the title's shimmer does: from its second
// time the display is given the pixels it was given before instead of reading
// them back, and they must still be exactly the window's.
TEST_P(FrameRedraw, AnAreaDisplayShownAPictureAgainHoldsTheWindowsPicture) {
  PictureDisplay display;
  display.want = true;
  backend_->showFramesOn(&display);
  Scene scene;
  draw(scene);
  for (const Step& step : steps()) {
    Scene changed = scene;
    step.change(changed);
    for (int time = 0; time < 3; ++time) {
      for (const Scene* shown : {&changed, &scene}) {
        draw(*shown);
        EXPECT_EQ(display.differingFrom(windowPicture()), 0) << step.what << ", time " << time;
      }
    }
    scene = changed;
  }
  EXPECT_GT(backend_->areasShownFromMemory(), 0);
  backend_->showFramesOn(nullptr);
}

class FrameRepeat : public FrameRedraw {};

TEST_P(FrameRepeat, ARepeatedFrameIsNotDrawnUntilTheWindowNeedsItAgain) {
  const Scene scene;
  draw(scene);
  const int wholes = stats().wholeFrames, parts = stats().partFrames;
  for (int i = 0; i < 3; ++i) draw(scene);
  EXPECT_EQ(stats().wholeFrames, wholes);
  EXPECT_EQ(stats().partFrames, parts);

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.windowID = SDL_GetWindowID(backend_->window());
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&exposed);
  backend_->pollInput([](const platform::InputEvent&) {});
  draw(scene);
  EXPECT_EQ(stats().wholeFrames, wholes + 1) << "an exposed window is drawn whole";
  draw(scene);
  EXPECT_EQ(stats().wholeFrames, wholes + 1);
}

INSTANTIATE_TEST_SUITE_P(Window, FrameRepeat,
                         testing::Values(WindowCase{960, 640}, WindowCase{2340, 1080}));

}  // namespace
}  // namespace sdltest
