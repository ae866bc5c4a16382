/*
 * Checks the SDL canvas by drawing small frames and probing pixels of the saved 960 x 640 picture,
 * and by reading its counters of rasterised art and rendered texts. The first part draws the
 * fixture's block and lamp, mostly from tables of cases that name a probe pixel and its colour.
 * The SdlCanvasArt tests write their own SVG files and then open a backend on them, in that order,
 * because the art is looked up when the backend opens. There a frame has to be closed with
 * endFrame() before it is saved and read back.
 */
#include "platform/sdl/sdl_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <string>

#include "tests/sdl/sdl_backend_fixture.h"

namespace sdltest {
namespace {

using platform::Align;
using platform::Canvas;
using platform::Color;
namespace colors = platform::colors;

// Compares red, green and blue but not alpha. The checks are not fatal, so a loop of probes goes
// on to report its other failures; the tolerance takes up rounding in blending and scaling.
void expectColourNear(Color got, Color want, int tolerance, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
}

// One sprite call and the colour expected at a single pixel of the picture.
struct SpriteCase {
  const char* name;
  platform::SpriteId sprite;
  int frame;
  // A negative scale mirrors the frame about its origin, not about its middle.
  double x, y, alpha, xscale, yscale;
  int probeX, probeY;
  Color expected;
  friend void PrintTo(const SpriteCase& c, std::ostream* out) { *out << c.name; }
};

class SdlSpriteDrawing : public SdlBackendTest, public testing::WithParamInterface<SpriteCase> {};

// The block at 100, 100 covers x 80 to 120, and x 60 to 140 at xscale 2, so 62 is red and 141
// black. The lamp's origin is its left edge, so at x 200 with xscale -1 it covers 180 to 200: 185
// is green and 205 black.
TEST_P(SdlSpriteDrawing, PlacesTheFrameAboutItsOrigin) {
  const SpriteCase& c = GetParam();
  drawFrame([&](Canvas& canvas) {
    canvas.sprite(c.sprite, c.frame, c.x, c.y, c.alpha, c.xscale, c.yscale);
  });
  // Alpha 0.5 over black gives 127.5 for red, which may round either way; the tolerance allows for
  // that.
  expectColourNear(screenshot().at(c.probeX, c.probeY), c.expected, 2, c.name);
}

// The block is 40 x 20 about its middle; the lamp is 20 x 20 from its top-left corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlSpriteDrawing,
    testing::Values(
        SpriteCase{"block inside its top-left", kBlock, 0, 100, 100, 1, 1, 1, 81, 91, colors::kRed},
        SpriteCase{"left of the block", kBlock, 0, 100, 100, 1, 1, 1, 78, 100, colors::kBlack},
        SpriteCase{"below the block", kBlock, 0, 100, 100, 1, 1, 1, 100, 111, colors::kBlack},
        SpriteCase{"widened block", kBlock, 0, 100, 100, 1, 2, 1, 62, 100, colors::kRed},
        SpriteCase{"past the widened block", kBlock, 0, 100, 100, 1, 2, 1, 141, 100,
                   colors::kBlack},
        SpriteCase{"half-faded block", kBlock, 0, 100, 100, 0.5, 1, 1, 100, 100, {128, 0, 0}},
        SpriteCase{"invisible block", kBlock, 0, 100, 100, 0, 1, 1, 100, 100, colors::kBlack},
        SpriteCase{"lamp mirrored leftwards", kLamp, 0, 200, 100, 1, -1, 1, 185, 110,
                   colors::kGreen},
        SpriteCase{"right of the mirrored lamp", kLamp, 0, 200, 100, 1, -1, 1, 205, 110,
                   colors::kBlack},
        SpriteCase{"lamp flipped upwards", kLamp, 0, 200, 100, 1, 1, -1, 210, 85, colors::kGreen},
        SpriteCase{"lamp second frame", kLamp, 1, 200, 100, 1, 1, 1, 210, 110, {0, 0, 255}},
        SpriteCase{"lamp frame past the last wraps", kLamp, 2, 200, 100, 1, 1, 1, 210, 110,
                   colors::kGreen},
        SpriteCase{"no sprite", platform::kNoSprite, 0, 200, 100, 1, 1, 1, 210, 110,
                   colors::kBlack}));

struct TextCase {
  const char* name;
  Align align;
  // In degrees, counter-clockwise when positive.
  double rotation;
  // Which side of the anchor (480, 300) the ink must stay on.
  bool rightOfX, leftOfX, belowY, aboveY;
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
};

class SdlTextDrawing : public SdlBackendTest, public testing::WithParamInterface<TextCase> {};

TEST_P(SdlTextDrawing, AlignsAndTurnsAboutTheAnchor) {
  const TextCase& c = GetParam();
  // The slack allows for soft glyph edges and for the small gap or overhang a letter has beside
  // its anchor.
  constexpr int kX = 480, kY = 300, kSlack = 2;
  drawFrame([&](Canvas& canvas) {
    canvas.text("MMMM", kFace, colors::kWhite, kX, kY, c.align, c.rotation);
  });
  const Picture::Box ink = screenshot().ink();
  // Fatal, because the sides of an empty box would say nothing about placement.
  ASSERT_FALSE(ink.empty()) << c.name;
  if (c.rightOfX) {
    EXPECT_GE(ink.left, kX - kSlack) << c.name;
  }
  if (c.leftOfX) {
    EXPECT_LE(ink.right, kX + kSlack) << c.name;
  }
  if (c.belowY) {
    EXPECT_GE(ink.top, kY - kSlack) << c.name;
  }
  if (c.aboveY) {
    EXPECT_LE(ink.bottom, kY + kSlack) << c.name;
  }
  // The line is well over 60 pixels long, and runs along x or y as turned.
  const int along = c.rotation == 0 ? ink.right - ink.left : ink.bottom - ink.top;
  // Ink on the right side of the anchor could still run the wrong way; the length along the
  // expected axis rules that out.
  EXPECT_GT(along, 60) << c.name;
  // A centred line crosses the anchor, so its case sets neither side flag and its midpoint is
  // checked instead.
  if (c.align == Align::Center) {
    EXPECT_NEAR((ink.left + ink.right) / 2.0, kX, 3) << c.name;
  }
}

// Unturned, the line hangs below its anchor. Turned by 90 it runs upwards and what was below it
// comes to lie on the right; turned by -90 it runs downwards with that side on the left. This is
// why the turned cases expect different sides.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlTextDrawing,
    testing::Values(TextCase{"left", Align::Left, 0, true, false, true, false},
                    TextCase{"right", Align::Right, 0, false, true, true, false},
                    TextCase{"centre", Align::Center, 0, false, false, true, false},
                    // Counter-clockwise: the line rises from the anchor.
                    TextCase{"left turned 90", Align::Left, 90, true, false, false, true},
                    TextCase{"left turned -90", Align::Left, -90, false, true, true, false}));

TEST_F(SdlBackendTest, TextIsRenderedOnceAndTheLeastRecentlyUsedMakesRoom) {
  platform::SdlCanvas& canvas = backend_->sdlCanvas();
  auto renders = [&] { return canvas.stats().renderedTexts; };
  // This draws on the backend's canvas directly, so it has to be called from inside drawFrame().
  auto draw = [&](const std::string& text) {
    canvas.text(text, kFace, colors::kWhite, 10, 10, Align::Left, 0);
  };
  // Counts are compared with this start value, so texts rendered earlier do not matter.
  const int start = renders();

  drawFrame([&](Canvas&) {
    draw("BET 5");
    draw("PAID 0");
  });
  EXPECT_EQ(renders(), start + 2);
  drawFrame([&](Canvas& c) {  // an unchanged frame, even in another colour, renders nothing
    // A new colour and alignment still find the text already rendered, so neither is part of what
    // identifies a cached text.
    c.text("BET 5", kFace, colors::kYellow, 10, 10, Align::Right, 0);
    draw("PAID 0");
  });
  EXPECT_EQ(renders(), start + 2);

  drawFrame([&](Canvas&) {
    // Starts at 2 because BET 5 and PAID 0 already take two places; these lines fill the cache
    // exactly without pushing anything out.
    for (std::size_t i = 2; i < platform::SdlCanvas::kTextCacheSize; ++i) {
      draw("line " + std::to_string(i));
    }
    draw("BET 5");  // now the most recent; "PAID 0" is the oldest
    // The cache is full, so this takes the place of PAID 0. Had drawing BET 5 not renewed it, BET
    // 5 would have gone instead and the next draw would render it again.
    draw("one more");
    draw("BET 5");
  });
  // With N places: 2 texts at first, N - 2 lines and "one more" make N + 1.
  EXPECT_EQ(renders(), start + static_cast<int>(platform::SdlCanvas::kTextCacheSize) + 1);
  // PAID 0 was pushed out above, so it costs one more render.
  drawFrame([&](Canvas&) { draw("PAID 0"); });
  EXPECT_EQ(renders(), start + static_cast<int>(platform::SdlCanvas::kTextCacheSize) + 2);
}

// A screen change lets go of the texts the new screen does not draw, and keeps
// those it does.
TEST_F(SdlBackendTest, AScreenChangeLetsGoOfTheTextsTheNewScreenDoesNotDraw) {
  platform::SdlCanvas& canvas = backend_->sdlCanvas();
  auto renders = [&] { return canvas.stats().renderedTexts; };
  auto draw = [&](const std::string& text) {
    canvas.text(text, kFace, colors::kWhite, 10, 10, Align::Left, 0);
  };
  drawFrame([&](Canvas&) {
    draw("OLD SCREEN");
    draw("ON BOTH");
  });
  // Taken once both texts are rendered, so any rise from here on is a text rendered a second time.
  const int start = renders();
  drawFrame([&](Canvas& c) {
    // Called before the new screen's first draw, so that the texts drawn after it in this frame
    // count as the new screen's.
    c.screenChanged();
    draw("ON BOTH");
  });
  EXPECT_EQ(renders(), start) << "a text the new screen draws is kept";
  drawFrame([&](Canvas&) {
    draw("ON BOTH");
    draw("OLD SCREEN");
  });
  // ON BOTH is found again and OLD SCREEN is not, hence one render and not two.
  EXPECT_EQ(renders(), start + 1) << "the old screen's text was let go and is rendered again";
}

// Within a screen, a text no frame has drawn for two seconds goes (a figure
// that has changed); one on show all along stays, though frames that repeat
// it unchanged never look it up.
TEST_F(SdlBackendTest, ATextNotDrawnForTwoSecondsGoes) {
  platform::SdlCanvas& canvas = backend_->sdlCanvas();
  auto renders = [&] { return canvas.stats().renderedTexts; };
  auto draw = [&](const std::string& text, double y) {
    canvas.text(text, kFace, colors::kWhite, 10, y, Align::Left, 0);
  };
  // The last frame moves CREDITS, so it is looked up again.
  auto drawFrames = [&](int count, bool withOld, double creditsAt = 10) {
    for (int frame = 0; frame < count; ++frame) {
      drawFrame([&](Canvas&) {
        draw("CREDITS", creditsAt);
        if (withOld) draw("WIN 40", 60);
      });
    }
  };
  drawFrames(1, true);
  const int start = renders();
  // Frames keep to sixty a second, so this is about one second without WIN 40, under the
  // two-second limit.
  drawFrames(60, false);
  // Draws WIN 40 again, which also starts its waiting time afresh.
  drawFrames(1, true);
  EXPECT_EQ(renders(), start) << "a second is not long enough";
  // About three seconds, past the limit for WIN 40, while CREDITS is drawn in each of these
  // frames.
  drawFrames(3 * 60, false);
  // Moving CREDITS from y 10 to 110 makes the frame differ from the last, so both texts are looked
  // up. If CREDITS had been dropped too, the count would rise by 2.
  drawFrames(1, true, 110);
  EXPECT_EQ(renders(), start + 1) << "only the text not drawn for three seconds is rendered again";
}

// A fill level with one probe pixel, which may lie in the fill, the empty back, the border or
// outside the gauge.
struct GaugeCase {
  double percent;
  int probeX, probeY;
  Color expected;
  friend void PrintTo(const GaugeCase& c, std::ostream* out) {
    *out << c.percent << "% at " << c.probeX << ", " << c.probeY;
  }
};

class SdlGaugeDrawing : public SdlBackendTest, public testing::WithParamInterface<GaugeCase> {};

TEST_P(SdlGaugeDrawing, FillsFromTheLeftInTheBlendedColour) {
  const GaugeCase& c = GetParam();
  drawFrame([&](Canvas& canvas) {
    // The colours are, in order, the back, the fill at 0 percent, the fill at 100 percent and the
    // border.
    canvas.gauge(100, 100, 300, 140, c.percent, {0, 0, 80}, {0, 0, 255}, {255, 0, 0},
                 colors::kWhite);
  });
  // The fill is one colour mixed by the percentage, so 25 percent gives red 63.75 and blue 191.25,
  // checked as 64 and 191.
  expectColourNear(screenshot().at(c.probeX, c.probeY), c.expected, 1,
                   "at " + std::to_string(c.percent) + "%");
}

// The gauge is 200 wide from x 100, so 50 percent fills to x 200 and 25 percent to x 150; probes
// at 120 and 160 fall on either side of the latter. The right and bottom edges are not included:
// the border's last pixels are x 299 and y 139, and y 141 is already outside.
INSTANTIATE_TEST_SUITE_P(Cases, SdlGaugeDrawing,
                         testing::Values(GaugeCase{50, 150, 120, {128, 0, 128}},
                                         GaugeCase{50, 250, 120, {0, 0, 80}},  // the back
                                         GaugeCase{25, 120, 120, {64, 0, 191}},
                                         GaugeCase{25, 160, 120, {0, 0, 80}},
                                         GaugeCase{0, 110, 120, {0, 0, 80}},
                                         GaugeCase{100, 295, 120, {255, 0, 0}},
                                         GaugeCase{150, 295, 120, {255, 0, 0}},    // held at full
                                         GaugeCase{50, 100, 120, colors::kWhite},  // the border
                                         GaugeCase{50, 299, 120, colors::kWhite},
                                         GaugeCase{50, 200, 100, colors::kWhite},
                                         GaugeCase{50, 200, 139, colors::kWhite},
                                         GaugeCase{50, 200, 141, colors::kBlack}));

TEST_F(SdlBackendTest, EllipseFillsItsBoxRoundAndRectsBlend) {
  drawFrame([](Canvas& canvas) {
    canvas.ellipse(400, 300, 500, 340, colors::kCyan);
    // The fourth value is alpha; white at 128 of 255 over black gives a grey of 128.
    canvas.rect(600, 300, 700, 340, {255, 255, 255, 128});
    canvas.rect(600, 400, 700, 440, colors::kRed);
  });
  const Picture picture = screenshot();
  struct Probe {
    int x, y;
    Color expected;
  };
  // The ellipse has its centre at 450, 320 and radii of 50 and 20. At 498, 320 the sum of squares
  // is (48/50)² = 0.92, so it is inside. At 402, 302 it is 0.92 + 0.81, above 1, so that corner of
  // the box stays black.
  for (const Probe& p : {Probe{450, 320, colors::kCyan}, Probe{450, 302, colors::kCyan},
                         Probe{498, 320, colors::kCyan}, Probe{402, 302, colors::kBlack},
                         Probe{497, 337, colors::kBlack}, Probe{503, 320, colors::kBlack},
                         Probe{650, 320, {128, 128, 128}}, Probe{650, 420, colors::kRed},
                         Probe{650, 350, colors::kBlack}}) {
    expectColourNear(picture.at(p.x, p.y), p.expected, 2,
                     "at " + std::to_string(p.x) + ", " + std::to_string(p.y));
  }
}

// A backend drawing `sprites` from `assets` with the test face.
std::unique_ptr<platform::SdlBackend> openOn(const TestAssets& assets,
                                             std::span<const platform::SpriteInfo> sprites,
                                             bool artBetweenFrames = false) {
  platform::SdlOptions options;
  options.assetDir = assets.dir();
  options.sprites = sprites;
  options.fonts = kTestFonts;
  // False has the art made while the backend opens; true leaves it to the frames that follow.
  options.artBetweenFrames = artBetweenFrames;
  std::string error;
  auto backend = platform::SdlBackend::create(options, error);
  // Not fatal, because ASSERT_NE cannot be used in a function that returns a value. The callers
  // assert on the result before using it.
  EXPECT_NE(backend, nullptr) << error;
  return backend;
}

// The backend's last frame, saved and read back.
Picture lastFrame(platform::SdlBackend& backend, const TestAssets& assets) {
  // Each call writes over the same file, which is fine because the picture is loaded before
  // returning.
  const auto file = assets.dir() / "shot.png";
  std::string error;
  EXPECT_TRUE(backend.screenshot(file, error)) << error;
  return Picture::load(file);
}

// Only the part of a picture that shows is kept as a texture; drawn plain,
// mirrored, flipped or scaled, that part must land where the whole picture
// would have put it.
TEST(SdlCanvasArt, AMostlyEmptyPictureDrawsItsMarkWhereTheWholeWouldPutIt) {
  TestAssets assets;
  // 200 x 100 and empty but for a green 20 x 20 mark at (150, 10).
  std::ofstream(assets.dir() / "sprites" / "corner.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' "
         "viewBox='0 0 200 100'><rect x='150' y='10' width='20' height='20' "
         "fill='#00ff00'/></svg>\n";
  // The declared size is the whole 200 x 100 picture, so placing and mirroring are reckoned from
  // its edges and not from the mark's.
  const platform::SpriteInfo sprites[] = {{"Corner", "corner", 1, 200, 100, 0, 0}};
  auto backend = openOn(assets, sprites);
  ASSERT_NE(backend, nullptr);

  struct Case {
    const char* name;
    double x, y, xscale, yscale;
    int markX, markY;    // a pixel inside the mark
    int emptyX, emptyY;  // a pixel of the picture's empty part
  };
  // The mark spans x 150 to 170 and y 10 to 30 of the picture. Plain at 100, 100 it lands on x 250
  // to 270; mirrored about x 400 on 230 to 250; flipped about y 300 on y 270 to 290; doubled on x
  // 400 to 440 and y 120 to 160.
  const Case cases[] = {
      {"plain", 100, 100, 1, 1, 260, 120, 150, 120},
      {"mirrored", 400, 100, -1, 1, 240, 120, 350, 120},
      {"flipped", 100, 300, 1, -1, 260, 280, 260, 220},
      {"doubled", 100, 100, 2, 2, 420, 140, 380, 140},
  };
  for (const Case& c : cases) {
    // Each case has a frame of its own, so the ink box measured below holds one mark.
    backend->beginFrame();
    backend->canvas().sprite(0, 0, c.x, c.y, 1, c.xscale, c.yscale);
    backend->endFrame();
    const Picture picture = lastFrame(*backend, assets);
    expectColourNear(picture.at(c.markX, c.markY), colors::kGreen, 2, c.name);
    expectColourNear(picture.at(c.emptyX, c.emptyY), colors::kBlack, 2, c.name);
    const Picture::Box ink = picture.ink();
    // The mark is 20 wide before scaling; the extra pixel leaves room for a soft edge.
    EXPECT_LE(ink.right - ink.left, 21 * std::abs(c.xscale)) << c.name << ": only the mark shows";
  }
}

// A sprite whose frames are one picture placed by its object has one file for
// all of them; that file, and any other sprite of the same size drawn from it,
// is rasterised once.
TEST(SdlCanvasArt, FramesFromOneFileShareOnePicture) {
  TestAssets assets;
  assets.writeSolidSvg("curtain", 40, 20, "#00ff00");
  assets.writeSolidSvg("block", 40, 20, "#ff0000");
  // Closing and Opening name the same file at the same size, so their six frames need a single
  // picture.
  const platform::SpriteInfo sprites[] = {{"Closing", "curtain", 3, 40, 20, 0, 0},
                                          {"Opening", "curtain", 3, 40, 20, 0, 0},
                                          {"Block", "block", 1, 40, 20, 0, 0}};
  auto backend = openOn(assets, sprites);
  ASSERT_NE(backend, nullptr);

  backend->beginFrame();
  for (int frame = 0; frame < 3; ++frame) {
    backend->canvas().sprite(0, frame, 100 + 50 * frame, 100);
    backend->canvas().sprite(1, frame, 100 + 50 * frame, 200);
  }
  backend->endFrame();
  // The block is never drawn and still counts, because the art is made when the backend opens and
  // not when it is first used.
  EXPECT_EQ(backend->sdlCanvas().stats().rasterisedFrames, 2) << "the curtain and the block";
  const Picture picture = lastFrame(*backend, assets);
  // The frames stand 50 apart and are 40 wide, so probing 20 in from each left edge hits the
  // middle of that frame and no other.
  for (int frame = 0; frame < 3; ++frame) {
    for (int y : {110, 210}) {
      expectColourNear(picture.at(120 + 50 * frame, y), colors::kGreen, 2,
                       "frame " + std::to_string(frame) + " at y " + std::to_string(y));
    }
  }
}

// The sprites' folder is listed once at start; each frame is found in it by
// the names an artist may give it.
TEST(SdlCanvasArt, FramesAreFoundByNumberOrByTheirOneFile) {
  TestAssets assets;
  assets.writeSolidSvg("knob_0", 40, 20, "#ff0000");  // a one-frame sprite, numbered
  assets.writeSolidSvg("lamp", 40, 20, "#00ff00");    // one frame, both names: the plain one
  assets.writeSolidSvg("lamp_0", 40, 20, "#000000");
  assets.writeSolidSvg("dial_1", 40, 20, "#00ffff");  // numbered frames before the one file
  assets.writeSolidSvg("dial", 40, 20, "#ffffff");
  // The colours tell which file was used. The unwanted lamp_0 is black like the background, so
  // choosing it would look as if nothing had been drawn.
  const platform::SpriteInfo sprites[] = {{"Knob", "knob", 1, 40, 20, 0, 0},
                                          {"Lamp", "lamp", 1, 40, 20, 0, 0},
                                          {"Dial", "dial", 2, 40, 20, 0, 0}};
  auto backend = openOn(assets, sprites);
  ASSERT_NE(backend, nullptr);

  backend->beginFrame();
  backend->canvas().sprite(0, 0, 100, 100);
  backend->canvas().sprite(1, 0, 200, 100);
  backend->canvas().sprite(2, 0, 300, 100);
  backend->canvas().sprite(2, 1, 400, 100);
  backend->endFrame();
  const Picture picture = lastFrame(*backend, assets);
  expectColourNear(picture.at(120, 110), colors::kRed, 2, "knob_0.svg");
  expectColourNear(picture.at(220, 110), colors::kGreen, 2, "lamp.svg");
  // There is no dial_0, so frame 0 falls back to the plain file, while frame 1 has its own
  // numbered one.
  expectColourNear(picture.at(320, 110), colors::kWhite, 2, "dial.svg for the frame it lacks");
  expectColourNear(picture.at(420, 110), colors::kCyan, 2, "dial_1.svg");
}

// Without threads (a page) the window opens before the art is made: the first
// frame makes only the pictures it draws, and later frames the rest.
TEST(SdlCanvasArt, BetweenFramesTheFirstFrameMakesOnlyWhatItDraws) {
  TestAssets assets;
  assets.writeSolidSvg("block", 40, 20, "#ff0000");
  assets.writeSolidSvg("lamp_0", 20, 20, "#00ff00");
  assets.writeSolidSvg("lamp_1", 20, 20, "#0000ff");
  auto backend = openOn(assets, kTestSprites, /*artBetweenFrames=*/true);
  ASSERT_NE(backend, nullptr);
  const auto& stats = backend->sdlCanvas().stats();
  // With art made between frames, opening makes none; in the other mode all three frames would be
  // counted by now.
  EXPECT_EQ(stats.rasterisedFrames, 0);

  backend->beginFrame();
  // Lamp frame 1 is the last of the three pictures, so art made in list order would give the wrong
  // one first.
  backend->canvas().sprite(kLamp, 1, 100, 100);
  backend->endFrame();
  EXPECT_EQ(stats.rasterisedFrames, 1) << "the first frame shows before the rest is begun";
  expectColourNear(lastFrame(*backend, assets).at(110, 110), {0, 0, 255}, 2, "the frame it drew");

  // These frames draw nothing, yet the two missing pictures must still get made. The loop stops as
  // soon as the count is 3 and allows one frame more than the two that are needed at one picture a
  // frame.
  for (int frame = 0; frame < kTestSpriteFrames && stats.rasterisedFrames < 3; ++frame) {
    backend->beginFrame();
    backend->endFrame();
  }
  EXPECT_EQ(stats.rasterisedFrames, 3) << "the rest, one frame at a time at least";
}

TEST(SdlCanvasArt, AMissingFileWarnsOnceAndDrawsNothing) {
  TestAssets assets;
  assets.writeSolidSvg("block", 40, 20, "#ff0000");
  const platform::SpriteInfo sprites[] = {{"Block", "block", 1, 40, 20, 20, 10},
                                          {"Ghost", "ghost", 2, 40, 20, 20, 10}};
  const platform::FontInfo fonts[] = {{"Gone", "NoSuchFace.ttf", 20}};
  platform::SdlOptions options;
  options.assetDir = assets.dir();
  options.sprites = sprites;
  options.fonts = fonts;

  // Capture starts before create(), so warnings given while opening are counted along with those
  // given while drawing.
  testing::internal::CaptureStderr();
  std::string error;
  auto backend = platform::SdlBackend::create(options, error);
  // A plain check and not an assertion, since returning here would leave stderr captured. The
  // assertion comes after the log has been fetched.
  if (backend) {
    // Three frames draw the same missing art, so a warning given at each draw would show up as a
    // higher count. Frame 2 is past the sprite's last and must not bring a warning of its own.
    for (int frame = 0; frame < 3; ++frame) {
      backend->beginFrame();
      backend->canvas().sprite(1, frame, 480, 320);
      backend->canvas().text("HELLO", 0, colors::kWhite, 480, 320, Align::Center);
      backend->endFrame();
    }
  }
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_NE(backend, nullptr) << error;

  // Two missing ghost frames and one missing font.
  EXPECT_EQ(countLines(log, "keno: warning"), 3) << log;
  EXPECT_EQ(countLines(log, "ghost_0.svg"), 1) << log;
  EXPECT_EQ(countLines(log, "ghost_1.svg"), 1) << log;
  EXPECT_EQ(countLines(log, "NoSuchFace.ttf"), 1) << log;
  const auto file = assets.dir() / "shot.png";
  ASSERT_TRUE(backend->screenshot(file, error)) << error;
  // Neither the missing sprite nor text in the missing font may leave a mark.
  EXPECT_TRUE(Picture::load(file).isOneColour());
}

}  // namespace
}  // namespace sdltest
