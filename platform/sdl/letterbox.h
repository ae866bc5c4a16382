#pragma once
#include "platform/canvas.h"

namespace platform {

inline constexpr int kLogicalWidth = 960;
inline constexpr int kLogicalHeight = 640;

// The logical screen fitted into a window's output pixels with its aspect kept;
// the game's bands fill the rest.
struct Letterbox {
  double scale = 1.0;  // output pixels per logical pixel
  int x = 0;           // the picture's rectangle, in output pixels
  int y = 0;
  int w = kLogicalWidth;
  int h = kLogicalHeight;

  static Letterbox fit(int outputWidth, int outputHeight);
  friend bool operator==(const Letterbox&, const Letterbox&) = default;

  // Output pixels to logical pixels; points on the bars land outside 0..960 x 0..640.
  double logicalX(double outputX) const { return (outputX - x) * kLogicalWidth / w; }
  double logicalY(double outputY) const { return (outputY - y) * kLogicalHeight / h; }
};

// The room a window of that many output pixels has round `box`, in logical pixels.
Bands bandsAround(const Letterbox& box, int outputWidth, int outputHeight);

// How many pixels a logical pixel gets in the frame we draw: the letterbox scale
// rounded down to a sixteenth (so dragging the window edge does not re-rasterise
// all the art on every pixel, while a phone's 1080 or 1440 pixels, 27 and 36
// sixteenths of 640, are drawn at their own scale and not stretched), never below
// 1, and small enough that a frame fits a texture of `maxTextureSize` pixels a
// side (0: no limit).
double drawScaleFor(const Letterbox& box, int maxTextureSize);

}  // namespace platform
