#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// One frame's drawing calls, kept as data so that a frame which makes exactly
// the calls of the one before can be known to show the same picture. Reuses
// its memory from frame to frame: a frame no larger than an earlier one
// allocates nothing.
class DrawList {
 public:
  enum class Op : std::uint8_t { Sprite, Text, Gauge, Ellipse, Rect };
  struct Command {
    Op op = Op::Rect;
    Align align = Align::Left;
    int id = 0;     // the sprite or the face
    int frame = 0;  // of the sprite
    // Sprite: x, y, alpha, xscale, yscale. Text: x, y, rotation. Gauge: x1, y1,
    // x2, y2, percent. Ellipse and rect: x1, y1, x2, y2.
    std::array<double, 5> values{};
    // Text, ellipse, rect: the first. Gauge: back, empty, full, border.
    std::array<Color, 4> colors{};
    std::uint32_t textStart = 0;
    std::uint32_t textLength = 0;
    Region region = Region::Stage;  // where the call draws
    friend bool operator==(const Command&, const Command&) = default;
  };

  DrawList();

  void clear();
  // The calls recorded from now on draw in `region`.
  void drawIn(Region region) { region_ = region; }
  void sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
              double yscale);
  void text(std::string_view text, FontId face, Color color, double x, double y, Align align,
            double rotation);
  void gauge(double x1, double y1, double x2, double y2, double percent, Color back, Color empty,
             Color full, Color border);
  void ellipse(double x1, double y1, double x2, double y2, Color color);
  void rect(double x1, double y1, double x2, double y2, Color color);

  // Appends call `i` of `from`, text and all.
  void copyCall(const DrawList& from, std::size_t i);

  const std::vector<Command>& commands() const { return commands_; }
  // Whether call `i` of `a` and call `j` of `b` are the same call, texts and all.
  static bool sameCall(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j);
  std::string_view textOf(const Command& command) const {
    return std::string_view(texts_).substr(command.textStart, command.textLength);
  }
  friend bool operator==(const DrawList&, const DrawList&) = default;

 private:
  std::vector<Command> commands_;
  std::string texts_;  // every text of the frame, end to end
  Region region_ = Region::Stage;
};

}  // namespace platform
