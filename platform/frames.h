#pragma once
// The one place where durations in seconds become frames.

namespace platform {

inline constexpr int kFramesPerSecond = 60;

// Seconds to whole frames, rounded to the nearest frame: frames(0.15) == 9.
constexpr int frames(double seconds) {
  const double f = seconds * kFramesPerSecond;
  return static_cast<int>(f >= 0 ? f + 0.5 : f - 0.5);
}

}  // namespace platform
