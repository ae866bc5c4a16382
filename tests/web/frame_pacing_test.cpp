#include "web/frame_pacing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Source = web::FramePacing::Source;

// Feeds a run of frames written as a string, 'd' drawn and '.' not, and says
// where the frames come from after it.
Source after(web::FramePacing& pacing, const std::string& frames) {
  Source source = pacing.source();
  for (char f : frames) source = pacing.afterFrame(f == 'd');
  return source;
}

std::string still(int frames) { return std::string(static_cast<std::size_t>(frames), '.'); }

TEST(FramePacing, TakesTheTimerOnlyOnceThePictureStandsStill) {
  web::FramePacing pacing;
  EXPECT_EQ(after(pacing, "dddd"), Source::kDisplay);
  EXPECT_EQ(after(pacing, still(web::FramePacing::kStillFramesForTimer - 1)), Source::kDisplay);
  // A pause inside a movement shorter than the still run starts the count again.
  EXPECT_EQ(after(pacing, "d" + still(web::FramePacing::kStillFramesForTimer - 1)),
            Source::kDisplay);
  EXPECT_EQ(after(pacing, "."), Source::kTimer);
}

TEST(FramePacing, StaysOnTheTimerForSingleChangesAndLeavesItForMovement) {
  struct Case {
    const char* frames;  // after the timer took over
    Source expected;
  };
  const Case cases[] = {
      {"d", Source::kTimer},                      // one changed frame: drawn from the timer
      {"d...................d", Source::kTimer},  // a shine every twenty frames
      {"dd", Source::kDisplay},                   // a movement: back to the display's rate
      {"d.d", Source::kTimer},
  };
  for (const Case& c : cases) {
    web::FramePacing pacing;
    ASSERT_EQ(after(pacing, still(web::FramePacing::kStillFramesForTimer)), Source::kTimer);
    EXPECT_EQ(after(pacing, c.frames), c.expected) << c.frames;
  }
}

TEST(FramePacing, AHiddenPageGoesBackToTheDisplaysFrames) {
  web::FramePacing pacing;
  ASSERT_EQ(after(pacing, still(web::FramePacing::kStillFramesForTimer)), Source::kTimer);
  EXPECT_EQ(pacing.hidden(), Source::kDisplay);
  // Shown again, it needs a whole still run before the timer again.
  EXPECT_EQ(after(pacing, still(web::FramePacing::kStillFramesForTimer - 1)), Source::kDisplay);
  EXPECT_EQ(after(pacing, "."), Source::kTimer);
}

}  // namespace
