/*
 * Fits the 960 x 640 screen centred into an output size, then derives from that box the bands
 * around it and the scale to draw at.
 */
#include "platform/sdl/letterbox.h"

#include <algorithm>
#include <cmath>

namespace platform {

Letterbox Letterbox::fit(int outputWidth, int outputHeight) {
  Letterbox box;
  const double width = std::max(outputWidth, 1);
  const double height = std::max(outputHeight, 1);
  box.scale = std::min(width / kLogicalWidth, height / kLogicalHeight);
  // At least 1, because logicalX and logicalY divide by w and h.
  box.w = std::max(1, static_cast<int>(std::lround(kLogicalWidth * box.scale)));
  box.h = std::max(1, static_cast<int>(std::lround(kLogicalHeight * box.scale)));
  box.x = (static_cast<int>(width) - box.w) / 2;
  box.y = (static_cast<int>(height) - box.h) / 2;
  return box;
}

Bands bandsAround(const Letterbox& box, int outputWidth, int outputHeight) {
  // Gets the odd pixel that halving drops: at 1921 x 1080, x is 150 and right 151.
  const int right = std::max(0, outputWidth - box.x - box.w);
  const int bottom = std::max(0, outputHeight - box.y - box.h);
  return {box.x / box.scale, box.y / box.scale, right / box.scale, bottom / box.scale};
}

double drawScaleFor(const Letterbox& box, int maxTextureSize) {
  constexpr double kSteps = 16;
  double scale = std::max(1.0, std::floor(box.scale * kSteps) / kSteps);
  if (maxTextureSize > 0) {
    // Width is the longer side, so height fits too: a limit of 2048 takes 2.25 down to 2.125, 2040
    // pixels.
    const double largest = static_cast<double>(maxTextureSize) / kLogicalWidth;
    while (scale > 1.0 && scale > largest) scale -= 1.0 / kSteps;
  }
  return scale;
}

}  // namespace platform
