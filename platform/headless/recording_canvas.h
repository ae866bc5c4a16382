#pragma once
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// Records the texts of a frame (so a test or a script can read what the screen
// shows) and passes every call on to another canvas when it has one.
class RecordingCanvas final : public Canvas {
 public:
  struct Text {
    std::string text;
    FontId face;
    Color color;
    double x, y;
    Align align;
    double rotation;
  };
  explicit RecordingCanvas(Canvas* next = nullptr) : next_(next) { texts_.reserve(256); }

  void beginFrame() {
    texts_.clear();
    sprites_ = 0;
  }
  const std::vector<Text>& texts() const { return texts_; }
  int spritesDrawn() const { return sprites_; }

  void sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
              double yscale) override;
  void text(std::string_view text, FontId face, Color color, double x, double y, Align align,
            double rotation) override;
  void gauge(double x1, double y1, double x2, double y2, double percent, Color back, Color empty,
             Color full, Color border) override;
  void ellipse(double x1, double y1, double x2, double y2, Color color) override;
  void rect(double x1, double y1, double x2, double y2, Color color) override;
  void screenChanged() override {
    if (next_) next_->screenChanged();
  }

 private:
  Canvas* next_;
  std::vector<Text> texts_;
  int sprites_ = 0;
};

}  // namespace platform
