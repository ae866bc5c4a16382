#pragma once
#include <cstdint>
#include <string_view>

#include "platform/sprite.h"

namespace platform {

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend constexpr bool operator==(Color, Color) = default;
};

namespace colors {
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kCyan{0, 255, 255};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kLightGreen{144, 238, 144};
}  // namespace colors

enum class Align : std::uint8_t { Left, Center, Right };

// Index into the game's font catalogue.
using FontId = int;

struct FontInfo {
  const char* name;
  const char* file;  // under assets/fonts/
  int pixelSize;
};

// Everything game code draws goes through this. Coordinates are logical
// pixels of the 960 x 640 screen; text (x, y) is the top of the text at the
// aligned edge; rotation is in degrees counter-clockwise about (x, y).
class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual void sprite(SpriteId sprite, int frame, double x, double y, double alpha = 1.0,
                      double xscale = 1.0, double yscale = 1.0) = 0;
  virtual void text(std::string_view text, FontId face, Color color, double x, double y,
                    Align align, double rotation = 0.0) = 0;
  // A bar filled from the left to `percent` (0..100), its fill blended from
  // `empty` to `full` by the percentage.
  virtual void gauge(double x1, double y1, double x2, double y2, double percent, Color back,
                     Color empty, Color full, Color border) = 0;
  virtual void ellipse(double x1, double y1, double x2, double y2, Color color) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Color color) = 0;
  // The world moved to another screen: what the screen left drew may not be
  // drawn again for a while.
  virtual void screenChanged() {}
};

}  // namespace platform
