/*
 * Records canvas calls in a list and plays them back onto another canvas. Each drawing method
 * packs its arguments into one Call through add, and replay unpacks them by kind. The two sides
 * share the slot order of the arrays, so a change to one must be matched in the other.
 */
#include "screens/panel_picture.h"

namespace screens {

// The reference points into the vector and holds only until the next add, so callers fill in the
// rest at once. Slots not given in `at` are zero.
PanelPicture::Call& PanelPicture::add(Kind kind, std::array<double, 7> at) {
  Call& call = calls_.emplace_back();
  call.kind = kind;
  call.at = at;
  return call;
}

void PanelPicture::sprite(platform::SpriteId sprite, int frame, double x, double y, double alpha,
                          double xscale, double yscale) {
  // The frame travels as a double in slot 6, and replay casts it back to int; slot 5 is not read.
  add(Kind::Sprite, {x, y, alpha, xscale, yscale, 0, static_cast<double>(frame)}).id = sprite;
}

void PanelPicture::text(std::string_view text, platform::FontId face, platform::Color color,
                        double x, double y, platform::Align align, double rotation) {
  Call& call = add(Kind::Text, {x, y, rotation});
  call.colors[0] = color;
  call.id = face;
  call.align = align;
  // Copied into the Call's own string, since the caller's text may be a temporary that is gone by
  // the time of replay.
  call.text = text;
}

void PanelPicture::gauge(double x1, double y1, double x2, double y2, double percent,
                         platform::Color back, platform::Color empty, platform::Color full,
                         platform::Color border) {
  add(Kind::Gauge, {x1, y1, x2, y2, percent}).colors = {back, empty, full, border};
}

void PanelPicture::ellipse(double x1, double y1, double x2, double y2, platform::Color color) {
  add(Kind::Ellipse, {x1, y1, x2, y2}).colors[0] = color;
}

void PanelPicture::rect(double x1, double y1, double x2, double y2, platform::Color color) {
  add(Kind::Rect, {x1, y1, x2, y2}).colors[0] = color;
}

// Leaves the list as it is, so it can run again each frame. The target must not be this same
// picture: its calls would be added to the list being walked.
void PanelPicture::replay(platform::Canvas& canvas) const {
  for (const Call& c : calls_) {
    const auto& a = c.at;
    switch (c.kind) {
      case Kind::Sprite:
        canvas.sprite(c.id, static_cast<int>(a[6]), a[0], a[1], a[2], a[3], a[4]);
        break;
      case Kind::Text:
        canvas.text(c.text, c.id, c.colors[0], a[0], a[1], c.align, a[2]);
        break;
      case Kind::Gauge:
        canvas.gauge(a[0], a[1], a[2], a[3], a[4], c.colors[0], c.colors[1], c.colors[2],
                     c.colors[3]);
        break;
      case Kind::Ellipse:
        canvas.ellipse(a[0], a[1], a[2], a[3], c.colors[0]);
        break;
      case Kind::Rect:
        canvas.rect(a[0], a[1], a[2], a[3], c.colors[0]);
        break;
    }
  }
}

}  // namespace screens
