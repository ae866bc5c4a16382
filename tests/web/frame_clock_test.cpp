#include "web/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Game frames run over `seconds` of browser frames at `hz`, each arriving up to
// `jitterMs` early or late (alternately), as a real display's do.
int framesOver(double hz, double seconds, double jitterMs) {
  web::FrameClock clock;
  const int callbacks = static_cast<int>(std::lround(hz * seconds));
  int frames = 0;
  for (int i = 0; i < callbacks; ++i) {
    const double jitter = (i % 2 == 0 ? 1 : -1) * jitterMs;
    frames += clock.framesDue(1000.0 + i * 1000.0 / hz + jitter);
  }
  return frames;
}

TEST(FrameClock, KeepsSixtyFramesASecondOnAnyDisplayRate) {
  struct Case {
    double hz;
    double jitterMs;
  };
  for (const Case c : {Case{60, 0}, Case{60, 1.5}, Case{90, 0.5}, Case{120, 1}, Case{144, 0.5},
                       Case{30, 1}, Case{50, 0}}) {
    const int frames = framesOver(c.hz, 10, c.jitterMs);
    EXPECT_NEAR(frames, 600, 2) << c.hz << " Hz, jitter " << c.jitterMs << " ms";
  }
}

TEST(FrameClock, ASixtyHertzDisplayGetsOneFrameEachEvenWhenFramesComeEarly) {
  web::FrameClock clock;
  for (int i = 0; i < 600; ++i) {
    const double early = (i % 3 == 0) ? 2.0 : 0.0;
    ASSERT_EQ(clock.framesDue(i * web::FrameClock::kPeriodMs - early), 1) << "browser frame " << i;
  }
}

TEST(FrameClock, CatchesUpAShortStallButNotALongPause) {
  web::FrameClock clock;
  const double period = web::FrameClock::kPeriodMs;
  EXPECT_EQ(clock.framesDue(0), 1);
  // Three periods late: the frames missed are run now.
  EXPECT_EQ(clock.framesDue(4 * period), 4);
  EXPECT_EQ(clock.framesDue(5 * period), 1);
  // A hidden tab for ten seconds: one frame, then the normal pace again.
  EXPECT_EQ(clock.framesDue(5 * period + 10000), 1);
  EXPECT_EQ(clock.framesDue(6 * period + 10000), 1);
  EXPECT_EQ(clock.framesDue(6.5 * period + 10000), 0);
}

}  // namespace
