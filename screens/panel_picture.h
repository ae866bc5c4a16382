#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace screens {

// A panel's drawing, made once and then drawn every frame as it was made, so
// that drawing a frame does not build its texts again.
class PanelPicture final : public platform::Canvas {
 public:
  void clear() { calls_.clear(); }
  // Draws every call, in the order made.
  void replay(platform::Canvas& canvas) const;

  void sprite(platform::SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
              double yscale) override;
  void text(std::string_view text, platform::FontId face, platform::Color color, double x, double y,
            platform::Align align, double rotation) override;
  void gauge(double x1, double y1, double x2, double y2, double percent, platform::Color back,
             platform::Color empty, platform::Color full, platform::Color border) override;
  void ellipse(double x1, double y1, double x2, double y2, platform::Color color) override;
  void rect(double x1, double y1, double x2, double y2, platform::Color color) override;

 private:
  enum class Kind { Sprite, Text, Gauge, Ellipse, Rect };
  struct Call {
    Kind kind;
    std::array<double, 7> at{};  // coordinates, and what else the call takes
    std::array<platform::Color, 4> colors{};
    int id = 0;  // sprite, frame in at[6]; or face
    platform::Align align = platform::Align::Left;
    std::string text;
  };
  Call& add(Kind kind, std::array<double, 7> at);
  std::vector<Call> calls_;
};

}  // namespace screens
