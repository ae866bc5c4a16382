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

// The room a window has beside the stage, in logical pixels on each side:
// left and right on a window wider than the stage's 3:2, above and below on
// a narrower one.
struct Bands {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  bool beside() const { return left > 0 || right > 0; }
  friend constexpr bool operator==(const Bands&, const Bands&) = default;
};

// Where the calls that follow draw: on the stage, cut to it (what slides in
// from off the stage does not show beside it), or in the bands, which reach
// from the stage's edges to the window's.
enum class Region : std::uint8_t { Stage, Bands };

// Everything game code draws goes through this. Coordinates are logical
// pixels of the 960 x 640 screen, which the bands continue past its edges;
// text (x, y) is the top of the text at the aligned edge; rotation is in
// degrees counter-clockwise about (x, y).
class Canvas {
 public:
  virtual ~Canvas() = default;
  // The room beside the stage this frame; none where nothing shows there.
  virtual Bands bands() const { return {}; }
  // Each frame begins on the stage.
  virtual void drawIn(Region region) { (void)region; }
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
  // The world moved to another screen, or a moment of one ended (a wipe
  // opened): what was drawn before may not be drawn again for a while.
  virtual void screenChanged() {}
};

}  // namespace platform
