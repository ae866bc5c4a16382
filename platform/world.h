#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/object.h"

namespace platform {

class Canvas;

// A screen is a layout (which objects stand where, created in order) and a
// backdrop picture.
struct Screen {
  std::string_view name;
  SpriteId backdrop = kNoSprite;
  void (*layout)(World& world) = nullptr;
};

// The world runs the objects of the current screen, one frame at a time.
//
// One frame, in this order:
//   1. input      presses go to every object under the point, then every object
//                 under the held touch (along the path it moved this frame, each
//                 object once) gets onHeld, then a release reaches every object,
//                 then the back key reaches every object; a control's key
//                 goes to the key handler as the events come;
//   2. timers     each running timer that falls due fires, objects in creation
//                 order, timers 0 to 11; objects with no running timer cost nothing;
//   3. step       onStep of every object;
//   4. motion     objects with a speed move along their direction;
//   5. collisions watchers hear of every watched object they overlap;
//   6. animation  frames advance by the animation speed, with an end notice;
//   7. leaving    objects that moved off the screen hear of it once;
//   8. draw       only when a canvas is given: the backdrop, then objects by
//                 layer, higher layers first (lower numbers are drawn in front);
//   9. end        removed objects are freed, and a move to another screen takes
//                 effect: every object of the screen left ends, timers included,
//                 the new layout is created and each new object gets onScreenStart.
// An object removed during a frame gets no further handler from that moment and
// is no longer counted; objects created during a phase join from the next phase.
class World {
 public:
  static constexpr double kWidth = 960;
  static constexpr double kHeight = 640;

  explicit World(std::span<const SpriteInfo> sprites);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects -------------------------------------------------------------
  template <class T, class... Args>
  T& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& obj = *owned;
    adopt(std::move(owned), T::kind(), x, y);
    obj.onCreate();
    return obj;
  }
  template <class T>
  int count() const {
    return kinds_[T::kind()].live;
  }
  template <class T>
  bool exists() const {
    return count<T>() > 0;
  }
  template <class T>
  void removeAll() {
    removeAll(T::kind());
  }
  template <class T>
  T* first() const {
    return static_cast<T*>(first(T::kind()));
  }
  // Calls fn(T&) for each live instance, in creation order.
  template <class T, class Fn>
  void forEach(Fn&& fn) const {
    const auto& members = kinds_[T::kind()].members;
    for (std::size_t i = 0; i < members.size(); ++i)
      if (!members[i]->removed()) fn(static_cast<T&>(*members[i]));
  }
  int count(KindId kind) const { return kinds_[kind].live; }
  Object* first(KindId kind) const;
  // The instance of `kind` whose number() is `number`, or nullptr.
  Object* numbered(KindId kind, int number) const;
  void removeAll(KindId kind);
  // Instances of T created from now on show `sprite` (existing ones keep theirs).
  template <class T>
  void setKindSprite(SpriteId sprite) {
    kinds_[T::kind()].sprite = sprite;
  }
  SpriteId kindSprite(KindId kind) const { return kinds_[kind].sprite; }
  // `watcher` hears onCollision for every instance of `kind` it overlaps.
  void watchCollisions(Object& watcher, KindId kind);
  std::size_t objectCount() const { return objects_.size(); }

  // --- screens and the frame ----------------------------------------------
  void goTo(const Screen& screen);     // takes effect at the end of the frame
  void startAt(const Screen& screen);  // immediately; for the first screen
  const Screen* screen() const { return screen_; }
  void runFrame(Canvas* canvas = nullptr);
  // Draws the current state again, as the last frame's draw phase would have;
  // draw handlers change nothing, so a frame that was not drawn can be later.
  void draw(Canvas& canvas);
  std::int64_t frameNumber() const { return frame_; }
  // A moment that drew pictures of its own is over (a wipe has opened): the
  // next frame drawn lets go of what it does not draw, as a new screen does.
  void momentEnded() { momentEnded_ = true; }
  void endGame() { ended_ = true; }
  // The game that owns this world, for its objects to reach.
  void setOwner(void* owner) { owner_ = owner; }
  void* owner() const { return owner_; }
  bool ended() const { return ended_; }

  // --- input ----------------------------------------------------------------
  void pushInput(const InputEvent& event);
  // Who hears a key of the game's controls, in the input phase.
  using KeyHandler = void (*)(World& world, GameKey key);
  void setKeyHandler(KeyHandler handler) { keyHandler_ = handler; }
  bool touchDown() const { return touchDown_; }

  const SpriteInfo* spriteInfo(SpriteId sprite) const;
  // The instance of `kind` under the point that a press would reach first.
  Object* objectAt(double x, double y) const;

 private:
  friend class Object;
  struct KindSlot {
    std::vector<Object*> members;
    int live = 0;
    SpriteId sprite = kNoSprite;
  };
  void adopt(std::unique_ptr<Object> obj, KindId kind, double x, double y);
  void noteRemoved(Object& obj);
  void noteTimerSet(Object& obj);
  void noteLayerChanged() { drawOrderDirty_ = true; }

  void inputPhase();
  void pressAt(double x, double y);
  void holdAlongPath();
  void holdAt(double x, double y);
  void releaseTouch();
  void timerPhase();
  void stepPhase();
  void motionPhase();
  void collisionPhase();
  void animationPhase();
  void leavePhase();
  void drawPhase(Canvas& canvas);
  void endOfFrame();
  void clearObjects();
  void enterScreen(const Screen& screen);

  std::span<const SpriteInfo> sprites_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::array<KindSlot, kMaxKinds> kinds_;
  std::vector<Object*> timed_;
  std::vector<Object*> drawOrder_;
  std::vector<std::pair<Object*, KindId>> watches_;
  std::vector<InputEvent> input_;
  std::vector<Object*> leaving_;
  std::array<std::pair<double, double>, 64> path_{};
  int pathLength_ = 0;
  bool touchDown_ = false;
  bool releasePending_ = false;
  double touchX_ = 0, touchY_ = 0;
  const Screen* screen_ = nullptr;
  const Screen* nextScreen_ = nullptr;
  const Screen* drawnScreen_ = nullptr;  // the screen the last drawn frame showed
  bool momentEnded_ = false;             // momentEnded() since the last frame drawn
  std::int64_t frame_ = 0;
  std::uint32_t nextCreationOrder_ = 0;
  int removedThisFrame_ = 0;
  bool drawOrderDirty_ = false;
  bool ended_ = false;
  void* owner_ = nullptr;
  KeyHandler keyHandler_ = nullptr;
};

}  // namespace platform
