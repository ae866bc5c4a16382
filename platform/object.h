#pragma once
#include <array>
#include <cstdint>

#include "platform/kind.h"
#include "platform/sprite.h"

namespace platform {

// Stage pixels each way that a fingertip needs to hit a button reliably.
inline constexpr int kFingertip = 48;

class Canvas;
class World;

inline constexpr int kTimerCount = 12;

// The base of every object of the game. Handlers are virtual and do nothing by
// default; the world calls them in the frame order written in world.h.
class Object {
 public:
  virtual ~Object() = default;
  virtual KindId kindId() const = 0;
  // Objects of one class told apart by a number (the 80 spots) answer it here.
  virtual int number() const { return 0; }

  // Handlers.
  virtual void onCreate() {}
  virtual void onScreenStart() {}  // after the whole layout of a screen exists
  virtual void onStep() {}
  virtual void onTimer(int /*timer*/) {}
  virtual void onPress() {}    // a touch went down on the object
  virtual void onHeld() {}     // a touch is held over the object, every frame
  virtual void onRelease() {}  // a touch was released anywhere on the screen
  virtual void onBackKey() {}
  virtual void onAnimationEnd() {}
  virtual void onCollision(Object& /*other*/) {}
  virtual void onLeaveScreen() {}
  // Draws the object; the default draws its sprite at its frame. Must not
  // change anything the game reads: headless runs skip drawing.
  virtual void onDraw(Canvas& canvas);

  // Timers count frames: set(n, 1) fires on the next frame; 0 or less stops it.
  void setTimer(int timer, int frames);
  // Frames until the timer fires, or -1 when it is not running.
  int timerLeft(int timer) const;
  bool timerRunning(int timer) const { return (timerMask_ >> timer) & 1u; }

  // Position, motion and look.
  double x = 0, y = 0;
  double speed = 0;           // pixels per frame along `direction`
  double direction = 0;       // degrees counter-clockwise, 0 = right, 90 = up
  double frame = 0;           // current picture frame (fractional while animating)
  double animationSpeed = 0;  // picture frames per screen frame
  double alpha = 1;
  bool visible = true;

  SpriteId sprite() const { return sprite_; }
  void setSprite(SpriteId s);
  int layer() const { return layer_; }
  void setLayer(int layer);
  int frameCount() const { return frameCount_; }
  bool removed() const { return removed_; }

  // The box that touches and collisions use, from the sprite.
  bool contains(double px, double py) const;
  double centreX() const { return x + left_ + width_ / 2.0; }
  double centreY() const { return y + top_ + height_ / 2.0; }
  bool overlaps(const Object& other) const;
  // Replaces the sprite's box (relative to x, y) for touches and collisions.
  void setBox(int left, int top, int width, int height);
  // Widens the box about its middle to at least `least` pixels each way, so a
  // small picture still answers a fingertip.
  void growBox(int least);
  // The box's left and top edges relative to (x, y).
  int boxLeft() const { return left_; }
  int boxTop() const { return top_; }
  // The box's right edge relative to x, and a move of the box to end there.
  int boxRight() const { return left_ + width_; }
  void shiftBoxRightEdgeTo(int right) { left_ = right - width_; }
  int boxBottom() const { return top_ + height_; }
  void shiftBoxBottomEdgeTo(int bottom) { top_ = bottom - height_; }

  World& world() const { return *world_; }
  // Removes this object: from now on it gets no handler and is not counted.
  void remove();

 private:
  friend class World;
  World* world_ = nullptr;
  SpriteId sprite_ = kNoSprite;
  int frameCount_ = 1;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;  // box relative to (x, y)
  int layer_ = 0;
  std::uint32_t creationOrder_ = 0;
  std::uint16_t timerMask_ = 0;
  bool removed_ = false;
  bool inTimedList_ = false;
  bool outside_ = false;
  std::int64_t heldFrame_ = -1;
  std::array<std::int64_t, kTimerCount> timerDue_{};
};

}  // namespace platform
