/*
 * Checks the arithmetic that fits the logical screen into an output of another shape. Two tables
 * of sizes drive the parameterised tests: one compares the fitted scale and rectangle, the other
 * the rounded scale at which art is drawn, which is computed from that same fit. A plain test runs
 * the mapping the other way, from output pixels to logical ones. Nothing here opens a window.
 */
#include "platform/sdl/letterbox.h"

#include <gtest/gtest.h>

#include <ostream>

namespace platform {
namespace {

struct FitCase {
  int outputWidth, outputHeight;
  double scale;
  int x, y, w, h;
  friend void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.outputWidth << "x" << c.outputHeight;
  }
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

TEST_P(LetterboxFit, KeepsTheAspectAndCentresThePicture) {
  const FitCase& c = GetParam();
  // The smaller of the two ratios wins: 1920x1080 gives min(1920/960, 1080/640) = 1.6875, so the
  // picture is 1620 wide and the 300 pixels left over split into x = 150.
  const Letterbox box = Letterbox::fit(c.outputWidth, c.outputHeight);
  EXPECT_DOUBLE_EQ(box.scale, c.scale);
  EXPECT_EQ(box.x, c.x);
  EXPECT_EQ(box.y, c.y);
  EXPECT_EQ(box.w, c.w);
  EXPECT_EQ(box.h, c.h);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxFit,
    testing::Values(FitCase{960, 640, 1.0, 0, 0, 960, 640},
                    FitCase{1920, 1280, 2.0, 0, 0, 1920, 1280},
                    FitCase{1200, 640, 1.0, 120, 0, 960, 640},  // bars left and right
                    FitCase{960, 800, 1.0, 0, 80, 960, 640},    // bars above and below
                    FitCase{1920, 1080, 1.6875, 150, 0, 1620, 1080},
                    FitCase{480, 480, 0.5, 0, 80, 480, 320},
                    FitCase{0, 0, 1.0 / 960, 0, 0, 1, 1}));  // minimised

TEST(Letterbox, MapsOutputPixelsBackToLogicalOnes) {
  const Letterbox box = Letterbox::fit(1920, 1080);  // picture 1620 wide from x 150
  EXPECT_DOUBLE_EQ(box.logicalX(150), 0);
  EXPECT_DOUBLE_EQ(box.logicalX(150 + 1620), kLogicalWidth);
  // (960 - 150) / 1.6875 = 480, the middle of the logical width.
  EXPECT_DOUBLE_EQ(box.logicalX(960), 480);
  EXPECT_DOUBLE_EQ(box.logicalY(540), 320);
  EXPECT_LT(box.logicalX(100), 0);  // on the bar
}

struct DrawScaleCase {
  int outputWidth, outputHeight, maxTexture;
  double scale;
  friend void PrintTo(const DrawScaleCase& c, std::ostream* out) {
    *out << c.outputWidth << "x" << c.outputHeight << " (textures up to " << c.maxTexture << ")";
  }
};

class DrawScale : public testing::TestWithParam<DrawScaleCase> {};

TEST_P(DrawScale, RoundsDownToASixteenthWithinLimits) {
  const DrawScaleCase& c = GetParam();
  // The fit's scale is cut down to a multiple of 1/16: 1000x660 fits at 1.03125, or 16.5
  // sixteenths, and gives 1.0. A texture limit of 2048 caps the scale at 2048/960, which leaves 34
  // sixteenths, 2.125; a limit of 0 means none.
  EXPECT_DOUBLE_EQ(drawScaleFor(Letterbox::fit(c.outputWidth, c.outputHeight), c.maxTexture),
                   c.scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, DrawScale,
                         testing::Values(DrawScaleCase{960, 640, 0, 1.0},
                                         DrawScaleCase{480, 320, 0, 1.0},  // never below 1
                                         DrawScaleCase{1000, 660, 0, 1.0},
                                         DrawScaleCase{1920, 1080, 0, 1.6875},
                                         DrawScaleCase{2340, 1080, 0, 1.6875},  // a phone
                                         DrawScaleCase{1280, 1000, 0, 1.3125},  // 1.333
                                         DrawScaleCase{1920, 1280, 0, 2.0},
                                         DrawScaleCase{3840, 2160, 0, 3.375},
                                         DrawScaleCase{3840, 2160, 2048, 2.125}));

}  // namespace
}  // namespace platform
