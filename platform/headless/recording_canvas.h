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
  struct Sprite {
    SpriteId id;
    int frame;
    double x, y;
  };
  explicit RecordingCanvas(Canvas* next = nullptr) : next_(next) {
    texts_.reserve(256);
    sprites_.reserve(256);
  }

  void beginFrame() {
    texts_.clear();
    sprites_.clear();
  }
  const std::vector<Text>& texts() const { return texts_; }
  // The pictures of the frame in the order drawn, so later ones lie in front.
  const std::vector<Sprite>& sprites() const { return sprites_; }
  int spritesDrawn() const { return static_cast<int>(sprites_.size()); }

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
  // The bands of the canvas it passes calls on to; with none, those a test sets.
  Bands bands() const override { return next_ ? next_->bands() : bands_; }
  void setBands(const Bands& bands) { bands_ = bands; }
  void drawIn(Region region) override {
    if (next_) next_->drawIn(region);
  }

 private:
  Canvas* next_;
  Bands bands_;
  std::vector<Text> texts_;
  std::vector<Sprite> sprites_;
};

}  // namespace platform
