/*
 * Drives a real SDL backend on the offscreen display and checks what comes out: saved pictures,
 * canvas counters, input events and mixer state. Drawing tests run a frame through drawFrame() and
 * then save it, because a screenshot needs a drawn frame. Input tests push hand-made SDL events
 * into SDL's queue; poll() is what turns them into the backend's own events, and also what makes
 * fullscreen and sound pauses take effect. Window tests call resize() first, since the window's
 * size sets the scale and the bars through which later positions are mapped.
 */
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sdl/sdl_backend_fixture.h"

namespace sdltest {
namespace {

using platform::InputEvent;
using Type = platform::InputEvent::Type;

// The scene has exactly one text, which the renderedTexts counts below rely on. The block's origin
// is its middle, so at 100, 100 it covers x 80 to 120 and y 90 to 110.
void drawScene(platform::Canvas& canvas) {
  canvas.sprite(kBlock, 0, 100, 100);
  canvas.text("CREDIT 1,250", kFace, platform::colors::kYellow, 480, 200, platform::Align::Center);
  canvas.gauge(300, 400, 660, 430, 60, {20, 20, 60}, platform::colors::kRed,
               platform::colors::kGreen, platform::colors::kWhite);
}

TEST_F(SdlBackendTest, ScreenshotIsTheLogicalScreenAndTheSameFrameGivesTheSameBytes) {
  drawFrame(drawScene);
  const auto first = assets_.dir() / "first.png";
  std::string error;
  ASSERT_TRUE(backend_->screenshot(first, error)) << error;

  const Picture picture = Picture::load(first);
  EXPECT_EQ(picture.width(), 960);
  EXPECT_EQ(picture.height(), 640);
  EXPECT_FALSE(picture.isOneColour());

  // Destroying the old backend first keeps two from being alive together; assigning open()
  // directly would build the new one before the old one went. The new backend also makes its art
  // afresh, so equal bytes cover rasterising as well as drawing and saving.
  backend_.reset();
  backend_ = open();
  ASSERT_NE(backend_, nullptr);
  drawFrame(drawScene);
  const auto second = assets_.dir() / "second.png";
  ASSERT_TRUE(backend_->screenshot(second, error)) << error;
  EXPECT_EQ(readBytes(first), readBytes(second));
}

TEST(SdlBackendWithoutDisplay, GivesNoBackendAndSaysWhy) {
  // This has to be set before create(), because SDL picks its video driver when video starts.
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
  TestAssets assets;
  platform::SdlOptions options;
  options.assetDir = assets.dir();
  std::string error;
  EXPECT_EQ(platform::SdlBackend::create(options, error), nullptr);
  EXPECT_NE(error.find("display"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, ScreenshotNeedsADrawnFrameAndAWritableFile) {
  std::string error;
  // The test has drawn nothing yet, so there is no frame to save.
  EXPECT_FALSE(backend_->screenshot(assets_.dir() / "early.png", error));
  EXPECT_NE(error, "");

  drawFrame(drawScene);
  // Cleared so that the text checked below can only come from the second failure.
  error.clear();
  EXPECT_FALSE(backend_->screenshot(assets_.dir() / "no-such-folder" / "shot.png", error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, LargerWindowRasterisesAgainOnceButSavesTheLogicalScreen) {
  // Held by reference, so each check below reads the counters as they stand at that moment.
  const platform::SdlCanvas::Stats& stats = backend_->sdlCanvas().stats();
  // One block frame and two lamp frames, already made before this test draws anything.
  EXPECT_EQ(stats.rasterisedFrames, kTestSpriteFrames);
  drawFrame(drawScene);
  EXPECT_EQ(stats.renderedTexts, 1);

  // The window fits the stage at min(1000/960, 660/640), about 1.03, and that small stretch must
  // not trigger new art.
  resize(1000, 660);  // same draw scale: nothing to redo
  drawFrame(drawScene);
  EXPECT_EQ(stats.rasterisedFrames, kTestSpriteFrames);
  EXPECT_EQ(stats.renderedTexts, 1);

  // 1920/960 and 1280/640 both give 2, so the art is made again at double size.
  resize(1920, 1280);
  drawFrame(drawScene);
  // A second frame at the same size shows that the new art and text are reused: the counts rise by
  // one set, from 3 to 6 and from 1 to 2, not by two.
  drawFrame(drawScene);
  EXPECT_DOUBLE_EQ(backend_->sdlCanvas().scale(), 2.0);
  EXPECT_EQ(stats.rasterisedFrames, 2 * kTestSpriteFrames);
  EXPECT_EQ(stats.renderedTexts, 2);  // the text again, at the new size

  const Picture picture = screenshot();
  EXPECT_EQ(picture.width(), 960);
  EXPECT_EQ(picture.height(), 640);
  // The block (40 x 20 about its middle at 100, 100) lands where it does at scale 1.
  EXPECT_EQ(picture.at(85, 95), platform::colors::kRed);
  // At scale 1 the block ends at x 80 and 120, so 76 and 124 lie just outside it. They would turn
  // red if the doubled art were saved without being brought back to stage size.
  EXPECT_EQ(picture.at(76, 100), platform::colors::kBlack);
  EXPECT_EQ(picture.at(124, 100), platform::colors::kBlack);
}

// A left click at a window pixel and the stage position it must be reported at.
struct MouseCase {
  int windowWidth, windowHeight;
  int mouseX, mouseY;
  double logicalX, logicalY;
  // GoogleTest finds this function by argument lookup and prints a failing case with it instead of
  // dumping raw bytes.
  friend void PrintTo(const MouseCase& c, std::ostream* out) {
    *out << "window " << c.windowWidth << "x" << c.windowHeight << ", mouse " << c.mouseX << ", "
         << c.mouseY;
  }
};

// SdlBackendTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SdlMouseMapping : public SdlBackendTest, public testing::WithParamInterface<MouseCase> {};

TEST_P(SdlMouseMapping, UndoesTheLetterbox) {
  const MouseCase& c = GetParam();
  resize(c.windowWidth, c.windowHeight);
  SDL_Event event{};
  event.type = SDL_MOUSEBUTTONDOWN;
  event.button.windowID = SDL_GetWindowID(backend_->window());
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = SDL_PRESSED;
  event.button.x = c.mouseX;
  event.button.y = c.mouseY;
  SDL_PushEvent(&event);

  const std::vector<InputEvent> events = poll();
  // Fatal, because the next lines index the first event.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Down);
  EXPECT_NEAR(events[0].x, c.logicalX, 1e-9);
  EXPECT_NEAR(events[0].y, c.logicalY, 1e-9);
}

// The scale is min(width/960, height/640) and the spare room is halved into two bars. For 1920 x
// 1080 the scale is 1.6875, the picture is 1620 wide and each bar 150, so x 150 maps to 0 and x
// 960 to 810/1.6875 = 480.
INSTANTIATE_TEST_SUITE_P(Windows, SdlMouseMapping,
                         testing::Values(MouseCase{960, 640, 480, 320, 480, 320},
                                         MouseCase{1200, 640, 120, 10, 0, 10},  // bars at the sides
                                         MouseCase{960, 800, 960, 720, 960,
                                                   640},  // bars above, below
                                         MouseCase{1920, 1080, 960, 540, 480, 320},
                                         MouseCase{1920, 1080, 150, 0, 0, 0}));

// The value of which separates a real mouse from SDL_TOUCH_MOUSEID, the id SDL gives to mouse
// events it makes up from touches.
SDL_Event mouseButton(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.which = which;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  return event;
}

// The buttons argument is a mask of those held during the move: 0 is hovering, SDL_BUTTON_LMASK is
// a drag.
SDL_Event mouseMotion(Uint32 which, Uint32 buttons, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.state = buttons;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the pixels of mouse
// events.
SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

TEST_F(SdlBackendTest, MouseAndTouchAreOneStreamOfTheFirstFinger) {
  // The scale is 1 with a bar of 120 on each side, so stage x is window x less 120 and y is
  // unchanged.
  resize(1200, 640);  // picture from x 120
  const SDL_TouchID screen = 7;
  const SDL_Event events[] = {
      // The touch SDL also reports as a mouse click is dropped: the finger counts.
      finger(SDL_FINGERDOWN, screen, 1, 0.5f, 0.25f),
      mouseButton(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 600, 160),
      finger(SDL_FINGERDOWN, screen, 2, 0.9f, 0.9f),  // a second finger: ignored
      finger(SDL_FINGERMOTION, screen, 2, 0.8f, 0.8f),
      finger(SDL_FINGERMOTION, screen, 1, 0.55f, 0.25f),
      mouseMotion(SDL_TOUCH_MOUSEID, SDL_BUTTON_LMASK, 660, 160),
      finger(SDL_FINGERUP, screen, 2, 0.8f, 0.8f),
      finger(SDL_FINGERUP, screen, 1, 0.55f, 0.25f),
      mouseButton(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 660, 160),
      // The real mouse; the touches SDL makes up from it are dropped.
      mouseMotion(0, 0, 300, 300),  // hovering is not a touch
      mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 300, 300),
      mouseButton(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 300, 300),
      finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f),
      mouseMotion(0, SDL_BUTTON_LMASK, 310, 320),
      mouseButton(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 310, 320),
      finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID, 0, 0.25f, 0.5f),
  };
  // Each event is copied because SDL_PushEvent takes a non-const pointer. SDL copies it into its
  // queue, so the local may go at once.
  for (SDL_Event event : events) SDL_PushEvent(&event);

  const std::vector<InputEvent> got = poll();
  // The finger goes down at 0.5 * 1200 - 120 = 480 and 0.25 * 640 = 160, then moves to 0.55 * 1200
  // - 120 = 540. The mouse goes from 300 - 120 = 180 to 190. The sixteen events pushed leave these
  // six.
  const std::vector<InputEvent> expected = {
      {Type::Down, 480, 160}, {Type::Move, 540, 160}, {Type::Up, 540, 160},
      {Type::Down, 180, 300}, {Type::Move, 190, 320}, {Type::Up, 190, 320},
  };
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].type, expected[i].type) << "event " << i;
    // Looser than the mouse test's 1e-9, because finger positions are floats: 0.55f * 1200 comes
    // out near 660.00001.
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-3) << "event " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-3) << "event " << i;
  }
}

// Only Alt+Enter needs a modifier, so the other callers leave it at none.
SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

TEST_F(SdlBackendTest, BackKeysAndClosingTheWindow) {
  struct KeyCase {
    SDL_Keycode key;
    bool back;
  };
  for (const KeyCase& c :
       {KeyCase{SDLK_BACKSPACE, true}, KeyCase{SDLK_ESCAPE, true}, KeyCase{SDLK_AC_BACK, true},
        KeyCase{SDLK_z, false}, KeyCase{SDLK_F2, false}}) {
    SDL_Event event = keyDown(c.key);
    SDL_PushEvent(&event);
    // Polling after each key ties the count to that key alone.
    const std::vector<InputEvent> events = poll();
    ASSERT_EQ(events.size(), c.back ? 1u : 0u) << SDL_GetKeyName(c.key);
    if (c.back) {
      EXPECT_EQ(events[0].type, Type::Back);
    }
  }

  // Closing the last window brings both a close and a quit; the game hears one Quit.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(backend_->window());
  SDL_PushEvent(&close);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // One poll takes both events, so the two have to be merged within a single batch.
  const std::vector<InputEvent> events = poll();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, Type::Quit);
}

// Each control's key arrives as that control's GameKey; Alt+Enter stays fullscreen's.
TEST_F(SdlBackendTest, TheControlsKeysArriveAsGameKeys) {
  using platform::GameKey;
  struct KeyCase {
    SDL_Keycode key;
    GameKey game;
  };
  // Space and Return both mean Start. Return is sent here without Alt, which is what keeps it from
  // being the fullscreen toggle.
  for (const KeyCase& c :
       {KeyCase{SDLK_SPACE, GameKey::Start}, KeyCase{SDLK_RETURN, GameKey::Start},
        KeyCase{SDLK_1, GameKey::BetOne}, KeyCase{SDLK_m, GameKey::BetMax},
        KeyCase{SDLK_q, GameKey::QuickPick}, KeyCase{SDLK_e, GameKey::Erase},
        KeyCase{SDLK_s, GameKey::Speed}, KeyCase{SDLK_c, GameKey::CreditSwitch},
        KeyCase{SDLK_a, GameKey::AutoRoll}, KeyCase{SDLK_h, GameKey::Home},
        KeyCase{SDLK_u, GameKey::Unlockables}, KeyCase{SDLK_F1, GameKey::Help}}) {
    SDL_Event event = keyDown(c.key);
    SDL_PushEvent(&event);
    const std::vector<InputEvent> events = poll();
    ASSERT_EQ(events.size(), 1u) << SDL_GetKeyName(c.key);
    EXPECT_EQ(events[0].type, Type::Key);
    EXPECT_EQ(events[0].key, c.game) << SDL_GetKeyName(c.key);
  }
}

// The offscreen display does fullscreen itself, as a desktop with a window
// manager does: SDL's desktop fullscreen. X11 with no manager is in
// tests/window, on a real X server.
TEST_F(SdlBackendTest, F11AndAltEnterToggleFullscreen) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP is made of more than one bit and shares one with plain
  // fullscreen, so the masked flags are compared with the whole value. The lambda also checks that
  // the backend's own answer agrees with SDL's.
  auto fullscreen = [&] {
    const bool desktop = (SDL_GetWindowFlags(backend_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                         SDL_WINDOW_FULLSCREEN_DESKTOP;
    EXPECT_EQ(backend_->fullscreen(), desktop);
    return desktop;
  };
  for (const SDL_Event& toggle : {keyDown(SDLK_F11), keyDown(SDLK_RETURN, KMOD_LALT)}) {
    SDL_Event event = toggle;
    SDL_PushEvent(&event);
    EXPECT_TRUE(poll().empty()) << "not also START";
    EXPECT_TRUE(fullscreen());
    // The same event again must switch back, which also leaves the window as the next key expects
    // to find it.
    SDL_PushEvent(&event);
    // Called for its effect: the toggle happens while the events are polled.
    poll();
    EXPECT_FALSE(fullscreen());
  }
}

TEST_F(SdlBackendTest, LosingFocusPausesSoundAndRegainingResumes) {
  const std::vector<std::int16_t> tone(platform::kSampleRate, 1000);
  // The backend is given 3 and Mix_Paused() is asked about mixer channel 3, so the test relies on
  // the two numbers being the same.
  backend_->audio().load(3, tone);
  backend_->audio().play(3, true);
  // The checks below would mean little on a channel with nothing playing.
  ASSERT_TRUE(backend_->audio().isPlaying(3));

  auto windowEvent = [&](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.windowID = SDL_GetWindowID(backend_->window());
    SDL_PushEvent(&event);
    poll();
  };
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(Mix_Paused(3), 1);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Mix_Paused(3), 0);

  // Focus is held here, so this pause comes from the background alone. Regaining focus must not
  // lift it; coming to the foreground does, as focus is already back by then.
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&background);
  poll();
  EXPECT_EQ(Mix_Paused(3), 1);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still in the background
  EXPECT_EQ(Mix_Paused(3), 1);
  SDL_Event foreground{};
  foreground.type = SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&foreground);
  poll();
  EXPECT_EQ(Mix_Paused(3), 0);
}

TEST_F(SdlBackendTest, FramesKeepToSixtyASecondWithoutVsync) {
  constexpr int kFrames = 31;
  const Uint64 start = SDL_GetPerformanceCounter();
  // Empty frames leave the backend's own pacing as the main cost.
  for (int i = 0; i < kFrames; ++i) drawFrame([](platform::Canvas&) {});
  const double seconds =
      static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
  // 30 full periods after the first frame; the upper bound only catches a stuck loop.
  EXPECT_GE(seconds, 30.0 / 60 - 0.01);
  EXPECT_LT(seconds, 2.0);
}

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

// A window of another shape than the stage's has bands round it, which the
// canvas reports in stage pixels and the game draws in past the stage's
// edges; the stage's own calls stay cut to the stage, so what slides in from
// off it does not show in a band.
struct BandCase {
  int width, height;
  // In stage pixels, while the positions below are window pixels. At 2340 x 1080 the scale is
  // 1.6875 and each side band 360 window pixels, which is 360/1.6875 = 640/3 stage pixels.
  platform::Bands bands;
  int bandX, bandY;        // a window pixel in the first band
  int stageX, stageY;      // the stage's top left in the window
  int outsideX, outsideY;  // a band pixel the stage's lamp would reach uncut
  friend void PrintTo(const BandCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

class SdlBackendBands : public SdlBackendTest, public testing::WithParamInterface<BandCase> {};

TEST_P(SdlBackendBands, TheGameDrawsTheBandsAndTheStageStaysCutToItself) {
  const BandCase& c = GetParam();
  resize(c.width, c.height);
  platform::Bands reported;
  drawFrame([&](platform::Canvas& canvas) {
    reported = canvas.bands();
    // The lamp spans -10 to 10 both ways, so a 10 x 10 corner of it lies on the stage.
    canvas.sprite(kLamp, 0, -10, -10);  // green, half off the stage's top left corner
    // Coordinates keep the stage's origin here, so the left and top bands lie at negative
    // positions.
    canvas.drawIn(platform::Region::Bands);
    const platform::Bands& b = canvas.bands();
    // In each of the cases below either left or top is 0, so this rect and one of the next two
    // have no area.
    canvas.rect(-b.left, -b.top, 0, 0, platform::colors::kRed);  // the corner band's room
    canvas.rect(-b.left, 0, 0, 640, platform::colors::kRed);
    canvas.rect(0, -b.top, 960, 0, platform::colors::kRed);
    canvas.drawIn(platform::Region::Stage);
  });
  EXPECT_NEAR(reported.left, c.bands.left, 1e-9);
  EXPECT_NEAR(reported.top, c.bands.top, 1e-9);
  EXPECT_NEAR(reported.right, c.bands.right, 1e-9);
  EXPECT_NEAR(reported.bottom, c.bands.bottom, 1e-9);
  const auto file = assets_.dir() / "window.png";
  std::string error;
  // This saves the whole window at its own size, bands included, while screenshot() gives the 960
  // x 640 stage.
  ASSERT_TRUE(backend_->windowScreenshot(file, error)) << error;
  const Picture window = Picture::load(file);
  ASSERT_EQ(window.width(), c.width);
  ASSERT_EQ(window.height(), c.height);
  EXPECT_EQ(window.at(c.bandX, c.bandY), platform::colors::kRed) << "the band as the game drew it";
  EXPECT_EQ(window.at(c.outsideX, c.outsideY), platform::colors::kRed)
      << "the stage's lamp does not reach past its edge";
  // Two pixels in is well inside the lamp's visible corner, which is 10 window pixels wide at
  // scale 1 and about 17 at 1.6875.
  EXPECT_EQ(window.at(c.stageX + 2, c.stageY + 2), platform::colors::kGreen) << "the stage itself";
  const Picture stage = screenshot();
  EXPECT_EQ(stage.width(), 960) << "the plain screenshot stays the stage";
  EXPECT_EQ(stage.at(2, 2), platform::colors::kGreen);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SdlBackendBands,
    testing::Values(BandCase{1200, 640, {120, 0, 120, 0}, 10, 10, 120, 0, 118, 2},  // wider
                    BandCase{960, 800, {0, 80, 0, 80}, 10, 10, 0, 80, 2, 78},       // narrower
                    BandCase{2340, 1080, {640.0 / 3, 0, 640.0 / 3, 0}, 100, 500, 360, 0, 357, 3}),
    [](const auto& info) {
      // GoogleTest needs these suffixes to be unique and made of letters, digits or underscores; a
      // size such as 1200x640 is both.
      return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace sdltest

namespace sdltest {
namespace {

// The contrast probe measures each text against the frame drawn without it:
// yellow on black is WCAG's 19.56:1, yellow on the red block 3.72:1; a shadow
// is not a text of its own, and a text under a later picture is not on show.
TEST_F(SdlBackendTest, TextContrastIsMeasuredAgainstWhatLiesBehindEachTextOnShow) {
  drawFrame([](platform::Canvas& canvas) {
    using platform::Align;
    const platform::Color yellow = platform::colors::kYellow;
    canvas.text("ON NIGHT", kFace, platform::colors::kBlack, 102, 302, Align::Left);  // shadow
    canvas.text("ON NIGHT", kFace, yellow, 100, 300, Align::Left);
    // Five blocks 40 wide and stretched to 40 high touch each other, making a red strip from x 280
    // to 480 and y 392 to 432 behind the text.
    for (int x = 300; x < 500; x += 40) canvas.sprite(kBlock, 0, x, 412, 1, 1, 2);
    canvas.text("ON RED", kFace, yellow, 300, 400, Align::Left);
    canvas.text("HIDDEN", kFace, yellow, 600, 400, Align::Left);
    // Drawn after the text, so this strip covers it.
    for (int x = 600; x < 800; x += 40) canvas.sprite(kBlock, 0, x, 412, 1, 1, 2);
  });
  const auto file = assets_.dir() / "contrast.tsv";
  std::string error;
  ASSERT_TRUE(backend_->writeTextContrast(file, error)) << error;
  std::ifstream in(file);
  std::map<std::string, double> ratio;
  for (std::string line; std::getline(in, line);) {
    // The first field is the ratio and the last is the text; whatever lies between is skipped.
    const std::size_t tab = line.find('\t'), last = line.rfind('\t');
    ratio[line.substr(last + 1)] = std::stod(line.substr(0, tab));
  }
  // Checked before the lookups below, since operator[] would add a missing text and change the
  // size.
  EXPECT_EQ(ratio.size(), 2u) << "the shadow and the hidden text are not measured";
  // WCAG divides the luminances after adding 0.05 to each: yellow is 0.9278, so black gives
  // 0.9778/0.05 = 19.56 and red, at 0.2126, gives 0.9778/0.2626 = 3.72.
  EXPECT_NEAR(ratio["ON NIGHT"], 19.56, 0.05);
  EXPECT_NEAR(ratio["ON RED"], 3.72, 0.05);
  EXPECT_EQ(ratio.count("HIDDEN"), 0u);
}

}  // namespace
}  // namespace sdltest
