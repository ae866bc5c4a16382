/*
 * Holds the parts of an object that need the world or the canvas: timers, the touch box, layer
 * changes and removal. Timers are stored as absolute due frames with one mask bit each, and the
 * world is told about changes it must act on. setSprite overwrites the box, so setBox and growBox
 * must come after it.
 */
#include "platform/object.h"

#include "platform/canvas.h"
#include "platform/world.h"

namespace platform {

void Object::onDraw(Canvas& canvas) {
  if (sprite_ != kNoSprite) canvas.sprite(sprite_, static_cast<int>(frame), x, y, alpha);
}

void Object::setTimer(int timer, int frames) {
  if (timer < 0 || timer >= kTimerCount) return;
  const auto bit = static_cast<std::uint16_t>(1u << timer);
  if (frames <= 0) {
    timerMask_ &= static_cast<std::uint16_t>(~bit);
    return;
  }
  // At frame 100, setting 5 frames stores 105, and timerLeft answers 3 at frame 102.
  timerDue_[timer] = world_->frameNumber() + frames;
  timerMask_ |= bit;
  world_->noteTimerSet(*this);
}

int Object::timerLeft(int timer) const {
  if (timer < 0 || timer >= kTimerCount || !timerRunning(timer)) return -1;
  return static_cast<int>(timerDue_[timer] - world_->frameNumber());
}

void Object::setSprite(SpriteId s) {
  sprite_ = s;
  const SpriteInfo* info = world_ ? world_->spriteInfo(s) : nullptr;
  if (!info) {
    frameCount_ = 1;
    // Without sprite data the box is empty, so contains and overlaps answer false.
    left_ = top_ = width_ = height_ = 0;
    return;
  }
  frameCount_ = info->frames > 0 ? info->frames : 1;
  left_ = -info->originX;
  top_ = -info->originY;
  width_ = info->width;
  height_ = info->height;
}

void Object::setBox(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void Object::growBox(int least) {
  if (width_ < least) {
    // A width of 20 grown to 48 moves the left edge by 14, leaving 14 more on the right.
    left_ -= (least - width_) / 2;
    width_ = least;
  }
  if (height_ < least) {
    top_ -= (least - height_) / 2;
    height_ = least;
  }
}

void Object::setLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  if (world_) world_->noteLayerChanged();
}

bool Object::contains(double px, double py) const {
  const double l = x + left_, t = y + top_;
  return width_ > 0 && px >= l && px < l + width_ && py >= t && py < t + height_;
}

bool Object::overlaps(const Object& o) const {
  if (width_ <= 0 || o.width_ <= 0) return false;
  const double l = x + left_, t = y + top_, ol = o.x + o.left_, ot = o.y + o.top_;
  // The comparisons are strict, so boxes that only share an edge do not overlap.
  return l < ol + o.width_ && ol < l + width_ && t < ot + o.height_ && ot < t + height_;
}

void Object::remove() {
  if (removed_ || !world_) return;
  // Set first, so a repeated call does not notify the world twice.
  removed_ = true;
  world_->noteRemoved(*this);
}

}  // namespace platform
