#pragma once

namespace web {

// The browser calls for a frame at the display's own rate (60, 90, 120 a second
// or, when busy, less); the game's clock is 60 frames a second. This says how
// many game frames each browser frame owes, so the game keeps its pace on any
// display and never races ahead.
class FrameClock {
 public:
  static constexpr double kPeriodMs = 1000.0 / 60;
  // More than this many frames behind (a stall, a hidden tab) and the schedule
  // starts afresh rather than playing the missed time back all at once.
  static constexpr int kMaxCatchUp = 4;

  // Game frames due at `nowMs` (a monotonic clock in milliseconds), 0 to kMaxCatchUp.
  int framesDue(double nowMs) {
    if (nextAtMs_ < 0 || nowMs - nextAtMs_ > kMaxCatchUp * kPeriodMs) {
      nextAtMs_ = nowMs + kPeriodMs;
      return 1;
    }
    int due = 0;
    // A browser frame a little early still counts, or a 60 Hz display would
    // alternate between none and two.
    while (due < kMaxCatchUp && nowMs >= nextAtMs_ - kPeriodMs / 4) {
      ++due;
      nextAtMs_ += kPeriodMs;
    }
    return due;
  }

 private:
  double nextAtMs_ = -1;
};

}  // namespace web
