/*
 * Stores each sprite and text in call order and passes drawing calls on unchanged to the next
 * canvas, if there is one. Shapes are forwarded without a record. The lists grow until beginFrame
 * empties them, so it must run before each frame that is to be read alone.
 */
#include "platform/headless/recording_canvas.h"

namespace platform {

void RecordingCanvas::sprite(SpriteId sprite, int frame, double x, double y, double alpha,
                             double xscale, double yscale) {
  // The record leaves out alpha and scale, which only the next canvas receives.
  sprites_.push_back({sprite, frame, x, y});
  if (next_) next_->sprite(sprite, frame, x, y, alpha, xscale, yscale);
}

void RecordingCanvas::text(std::string_view text, FontId face, Color color, double x, double y,
                           Align align, double rotation) {
  // Reuses the strings of earlier frames, so a steady frame allocates nothing.
  if (texts_.size() < texts_.capacity()) {
    texts_.emplace_back();
  } else {
    texts_.push_back({});
  }
  Text& t = texts_.back();
  // Copies the characters, so the record stays readable after the caller's view is gone.
  t.text.assign(text);
  t.face = face;
  t.color = color;
  t.x = x;
  t.y = y;
  t.align = align;
  t.rotation = rotation;
  if (next_) next_->text(text, face, color, x, y, align, rotation);
}

void RecordingCanvas::gauge(double x1, double y1, double x2, double y2, double percent, Color back,
                            Color empty, Color full, Color border) {
  if (next_) next_->gauge(x1, y1, x2, y2, percent, back, empty, full, border);
}

void RecordingCanvas::ellipse(double x1, double y1, double x2, double y2, Color color) {
  if (next_) next_->ellipse(x1, y1, x2, y2, color);
}

void RecordingCanvas::rect(double x1, double y1, double x2, double y2, Color color) {
  if (next_) next_->rect(x1, y1, x2, y2, color);
}

}  // namespace platform
