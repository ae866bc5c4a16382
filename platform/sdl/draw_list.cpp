/*
 * Records drawing calls as a flat list of commands, to be read back or compared later. The drawing
 * methods append one command each, stamped with the region in force at that moment. Text bytes go
 * into one shared string, and a command refers to its part by offset and length, so the string may
 * grow and move without breaking earlier commands.
 */
#include "platform/sdl/draw_list.h"

namespace platform {

namespace {
// Room for a busy frame from the start, so play never has to grow the lists.
constexpr std::size_t kCommandsAtFirst = 1024;
constexpr std::size_t kTextBytesAtFirst = 16 * 1024;
}  // namespace

DrawList::DrawList() {
  commands_.reserve(kCommandsAtFirst);
  texts_.reserve(kTextBytesAtFirst);
}

bool DrawList::sameCall(const DrawList& a, std::size_t i, const DrawList& b, std::size_t j) {
  const Command& x = a.commands_[i];
  const Command& y = b.commands_[j];
  // Where a text sits in the frame's text store says nothing about the call.
  return x.op == y.op && x.align == y.align && x.id == y.id && x.frame == y.frame &&
         x.values == y.values && x.colors == y.colors && x.region == y.region &&
         a.textOf(x) == b.textOf(y);
}

// Both stores are emptied together, as offsets only make sense against the string they were taken
// from. The region goes back to Stage, so one set earlier does not carry over.
void DrawList::clear() {
  commands_.clear();
  texts_.clear();
  region_ = Region::Stage;
}

void DrawList::sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
                      double yscale) {
  Command& c = commands_.emplace_back();
  c.region = region_;
  c.op = Op::Sprite;
  c.id = sprite;
  c.frame = frame;
  c.values = {x, y, alpha, xscale, yscale};
}

void DrawList::text(std::string_view text, FontId face, Color color, double x, double y,
                    Align align, double rotation) {
  Command& c = commands_.emplace_back();
  c.region = region_;
  c.op = Op::Text;
  c.align = align;
  c.id = face;
  // The third slot is the rotation here but alpha for a sprite, so `op` decides how `values` is
  // read.
  c.values = {x, y, rotation};
  c.colors[0] = color;
  // Taken before the append: with 10 bytes stored, a 5-byte text gets start 10 and length 5.
  c.textStart = static_cast<std::uint32_t>(texts_.size());
  c.textLength = static_cast<std::uint32_t>(text.size());
  texts_.append(text);
}

void DrawList::gauge(double x1, double y1, double x2, double y2, double percent, Color back,
                     Color empty, Color full, Color border) {
  Command& c = commands_.emplace_back();
  c.region = region_;
  c.op = Op::Gauge;
  c.values = {x1, y1, x2, y2, percent};
  c.colors = {back, empty, full, border};
}

void DrawList::ellipse(double x1, double y1, double x2, double y2, Color color) {
  Command& c = commands_.emplace_back();
  c.region = region_;
  c.op = Op::Ellipse;
  c.values = {x1, y1, x2, y2};
  c.colors[0] = color;
}

void DrawList::rect(double x1, double y1, double x2, double y2, Color color) {
  Command& c = commands_.emplace_back();
  c.region = region_;
  c.op = Op::Rect;
  c.values = {x1, y1, x2, y2};
  c.colors[0] = color;
}

void DrawList::copyCall(const DrawList& from, std::size_t i) {
  Command& c = commands_.emplace_back(from.commands_[i]);
  // Read while `textStart` is still an offset into `from`; the next line makes it one into this
  // list. The copy keeps its recorded region, whatever `region_` is now.
  const std::string_view text = from.textOf(c);
  c.textStart = static_cast<std::uint32_t>(texts_.size());
  texts_ += text;
}

}  // namespace platform
