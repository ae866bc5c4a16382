#pragma once

namespace web {

// Where the page's frames come from. A page that asks for animation frames
// makes the browser produce and composite a frame each time, whether or not it
// drew anything: several per cent of a core while the title stands still. So
// while the picture stands still the game's frames come from a timer, and as
// soon as it moves frame after frame they come at the display's own rate
// again, in step with what the screen shows. A single changed frame (the Play
// button's shine, a few times a second) is drawn from the timer and shown at
// the browser's next frame as any other.
class FramePacing {
 public:
  enum class Source { kDisplay, kTimer };
  // Frames in a row that draw nothing before the timer takes over: a sixth of a
  // second, under the title's shine's third. A movement that pauses longer
  // loses at most its first frame after the pause to the timer.
  static constexpr int kStillFramesForTimer = 10;

  // After a browser frame that ran game frames: whether its last one was drawn.
  // Returns where the next frames should come from.
  Source afterFrame(bool drawn) {
    if (drawn) {
      still_ = 0;
      if (source_ == Source::kTimer && lastDrawn_) source_ = Source::kDisplay;
    } else if (++still_ >= kStillFramesForTimer) {
      source_ = Source::kTimer;
    }
    lastDrawn_ = drawn;
    return source_;
  }

  // A hidden page gets no animation frames, and the game waits for it; a timer
  // would play on unseen, so a hidden page goes back to the display's frames.
  Source hidden() {
    source_ = Source::kDisplay;
    still_ = 0;
    lastDrawn_ = false;
    return source_;
  }

  Source source() const { return source_; }

 private:
  Source source_ = Source::kDisplay;
  int still_ = 0;
  bool lastDrawn_ = false;
};

}  // namespace web
