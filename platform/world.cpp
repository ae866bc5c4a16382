/*
 * Runs the objects of one screen through the phases of a frame and swaps screens between frames.
 * objects_ owns each object, while the kind slots, draw order, timer, watch and leaving lists hold
 * plain pointers to the same ones. Removal therefore only marks an object and lowers its count;
 * the pointers stay valid until endOfFrame() sweeps every list and frees it last. Handlers may
 * create objects in mid-phase, so the phases walk by index, mostly up to a length taken
 * beforehand.
 */
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas.h"

namespace platform {

namespace {
// Room set aside at the start, not a limit: the lists still grow past it.
constexpr std::size_t kReservedObjects = 512;
// Spacing of the points sampled along a touch's path within one frame, so a
// fast swipe does not jump over a spot.
constexpr double kPathStep = 6.0;
}  // namespace

World::World(std::span<const SpriteInfo> sprites) : sprites_(sprites) {
  objects_.reserve(kReservedObjects);
  timed_.reserve(kReservedObjects);
  drawOrder_.reserve(kReservedObjects);
  watches_.reserve(64);
  input_.reserve(64);
  leaving_.reserve(64);
}

World::~World() = default;

const SpriteInfo* World::spriteInfo(SpriteId sprite) const {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (sprite < 0 || static_cast<std::size_t>(sprite) >= sprites_.size()) return nullptr;
  return &sprites_[static_cast<std::size_t>(sprite)];
}

// --- objects ---------------------------------------------------------------

void World::adopt(std::unique_ptr<Object> owned, KindId kind, double x, double y) {
  Object& obj = *owned;
  obj.world_ = this;
  obj.x = x;
  obj.y = y;
  obj.creationOrder_ = nextCreationOrder_++;
  obj.setSprite(kinds_[kind].sprite);
  KindSlot& slot = kinds_[kind];
  slot.members.push_back(&obj);
  ++slot.live;
  drawOrder_.push_back(&obj);
  drawOrderDirty_ = true;
  // Moving the unique_ptr does not move the object, so the pointers stored above stay good.
  // create() calls onCreate() after this, when the object can already be found and counted.
  objects_.push_back(std::move(owned));
}

Object* World::first(KindId kind) const {
  for (Object* o : kinds_[kind].members)
    if (!o->removed()) return o;
  return nullptr;
}

Object* World::numbered(KindId kind, int number) const {
  for (Object* o : kinds_[kind].members)
    if (!o->removed() && o->number() == number) return o;
  return nullptr;
}

void World::removeAll(KindId kind) {
  for (Object* o : kinds_[kind].members) o->remove();
}

void World::noteRemoved(Object& obj) {
  // The count drops at once, but the entry stays in members, so walks over it must test removed().
  --kinds_[obj.kindId()].live;
  ++removedThisFrame_;
}

void World::noteTimerSet(Object& obj) {
  // The flag keeps an object with several timers from being listed, and so served, more than once.
  if (obj.inTimedList_) return;
  obj.inTimedList_ = true;
  timed_.push_back(&obj);
}

// Repeats are not filtered out: the same pair recorded twice is heard twice.
void World::watchCollisions(Object& watcher, KindId kind) { watches_.emplace_back(&watcher, kind); }

Object* World::objectAt(double x, double y) const {
  // Oldest object first, the order in which pressAt() goes.
  for (const auto& o : objects_)
    if (!o->removed() && o->contains(x, y)) return o.get();
  return nullptr;
}

// --- screens -----------------------------------------------------------------

void World::goTo(const Screen& screen) { nextScreen_ = &screen; }

void World::startAt(const Screen& screen) {
  clearObjects();
  enterScreen(screen);
}

void World::clearObjects() {
  // Every object is marked before any is freed. Kind sprites and the state of the touch are left
  // alone, so both carry over to the next screen.
  for (auto& o : objects_) o->removed_ = true;
  for (KindSlot& slot : kinds_) {
    slot.members.clear();
    slot.live = 0;
  }
  timed_.clear();
  drawOrder_.clear();
  watches_.clear();
  leaving_.clear();
  objects_.clear();
  removedThisFrame_ = 0;
}

void World::enterScreen(const Screen& screen) {
  screen_ = &screen;
  // onScreenStart() waits until the whole layout stands, so an object can find others created
  // after it. The size is read anew each turn, so objects created by these handlers get the call
  // too.
  const std::size_t firstNew = objects_.size();
  if (screen.layout) screen.layout(*this);
  for (std::size_t i = firstNew; i < objects_.size(); ++i)
    if (!objects_[i]->removed()) objects_[i]->onScreenStart();
}

// --- the frame ---------------------------------------------------------------

void World::runFrame(Canvas* canvas) {
  // Counted up first, because timers and the once-a-frame hold check compare with the new number.
  ++frame_;
  inputPhase();
  timerPhase();
  stepPhase();
  motionPhase();
  collisionPhase();
  animationPhase();
  leavePhase();
  if (canvas) drawPhase(*canvas);
  endOfFrame();
}

void World::pushInput(const InputEvent& event) { input_.push_back(event); }

void World::inputPhase() {
  // Back is only noted here and passed on after the release, so several in one frame are heard as
  // one.
  bool back = false;
  for (const InputEvent& e : input_) {
    switch (e.type) {
      case InputEvent::Type::Down:
        if (touchDown_) break;  // one touch at a time
        touchDown_ = true;
        touchX_ = e.x;
        touchY_ = e.y;
        path_[0] = {e.x, e.y};
        pathLength_ = 1;
        pressAt(e.x, e.y);
        break;
      case InputEvent::Type::Move:
      case InputEvent::Type::Up:
        if (!touchDown_) break;
        touchX_ = e.x;
        touchY_ = e.y;
        if (e.jump) {
          // The path then starts afresh at the new point, so nothing between the two places is
          // held.
          holdAlongPath();  // what the touch covered before the jump
          path_[0] = {e.x, e.y};
        } else if (pathLength_ < static_cast<int>(path_.size())) {
          path_[pathLength_++] = {e.x, e.y};
        } else {
          // With all 64 points used, the last one is moved along, so the path still ends where the
          // touch is.
          path_.back() = {e.x, e.y};
        }
        if (e.type == InputEvent::Type::Up) releasePending_ = true;
        break;
      case InputEvent::Type::Back:
        back = true;
        break;
      case InputEvent::Type::Quit:
        ended_ = true;
        break;
      case InputEvent::Type::Key:
        if (keyHandler_) keyHandler_(*this, e.key);
        break;
    }
    if (releasePending_) break;  // later events wait for the next frame
  }
  // Events after a release belong to the next touch: keep them for next frame.
  std::size_t consumed = input_.size();
  if (releasePending_) {
    consumed = 0;
    while (consumed < input_.size() && input_[consumed].type != InputEvent::Type::Up) ++consumed;
    ++consumed;
  }
  input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(consumed));

  // Before the release, so a tap that begins and ends within one frame is still held once.
  if (touchDown_) holdAlongPath();
  if (releasePending_) releaseTouch();
  if (back) {
    const std::size_t n = objects_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (!objects_[i]->removed()) objects_[i]->onBackKey();
  }
}

void World::pressAt(double x, double y) {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = *objects_[i];
    if (!o.removed() && o.contains(x, y)) o.onPress();
  }
}

void World::holdAlongPath() {
  holdAt(path_[0].first, path_[0].second);
  for (int i = 1; i < pathLength_; ++i) {
    const auto [x0, y0] = path_[i - 1];
    const auto [x1, y1] = path_[i];
    const double length = std::hypot(x1 - x0, y1 - y0);
    // At least one step, which keeps a path of no length from dividing by zero. A stretch of 20
    // gives 4 steps of 5.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kPathStep)));
    for (int s = 1; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      holdAt(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
  }
  // A finger that rests stays over the same objects next frame.
  path_[0] = {touchX_, touchY_};
  pathLength_ = 1;
}

void World::holdAt(double x, double y) {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = *objects_[i];
    // heldFrame_ keeps a path that crosses an object again, or a second walk after a jump, from
    // holding it twice.
    if (o.removed() || o.heldFrame_ == frame_ || !o.contains(x, y)) continue;
    o.heldFrame_ = frame_;
    o.onHeld();
  }
}

void World::releaseTouch() {
  // Cleared before the handlers run, so touchDown() is already false in onRelease().
  touchDown_ = false;
  releasePending_ = false;
  pathLength_ = 0;
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!objects_[i]->removed()) objects_[i]->onRelease();
}

void World::timerPhase() {
  // Objects go in the order they joined timed_; one that joins during this pass waits for the next
  // frame.
  const std::size_t n = timed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = *timed_[i];
    for (int t = 0; t < kTimerCount && !o.removed(); ++t) {
      const auto bit = static_cast<std::uint16_t>(1u << t);
      if ((o.timerMask_ & bit) && o.timerDue_[t] <= frame_) {
        // Cleared before the call, so that onTimer() can set the same timer again.
        o.timerMask_ &= static_cast<std::uint16_t>(~bit);
        o.onTimer(t);
      }
    }
  }
  // Drop objects whose timers have all run out; they cost nothing until set again.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < timed_.size(); ++i) {
    Object* o = timed_[i];
    if (o->removed() || o->timerMask_ == 0) {
      // Without this, noteTimerSet() would take the object as still listed and its next timer
      // would never fire.
      o->inTimedList_ = false;
    } else {
      timed_[kept++] = o;
    }
  }
  timed_.resize(kept);
}

void World::stepPhase() {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (!objects_[i]->removed()) objects_[i]->onStep();
}

void World::motionPhase() {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = *objects_[i];
    if (o.removed() || o.speed == 0) continue;
    const double radians = o.direction * std::numbers::pi / 180.0;
    o.x += o.speed * std::cos(radians);
    // Degrees turn counterclockwise and y grows downwards, so speed 4 at direction 90 takes 4 from
    // y.
    o.y -= o.speed * std::sin(radians);
    const bool outside = o.x + o.left_ + o.width_ <= 0 || o.x + o.left_ >= kWidth ||
                         o.y + o.top_ + o.height_ <= 0 || o.y + o.top_ >= kHeight;
    // Noted only on the frame it crosses from inside to outside; an object that comes back can
    // leave again.
    if (outside && !o.outside_) leaving_.push_back(&o);
    o.outside_ = outside;
  }
}

void World::collisionPhase() {
  const std::size_t n = watches_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object* watcher = watches_[i].first;
    // The length of members is read anew each turn, so an instance created by onCollision() is
    // tested as well.
    const auto& members = kinds_[watches_[i].second].members;
    for (std::size_t m = 0; m < members.size() && !watcher->removed(); ++m) {
      Object* other = members[m];
      if (other != watcher && !other->removed() && watcher->overlaps(*other))
        watcher->onCollision(*other);
    }
  }
}

void World::animationPhase() {
  const std::size_t n = objects_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Object& o = *objects_[i];
    if (o.removed() || o.animationSpeed == 0) continue;
    o.frame += o.animationSpeed;
    const double count = o.frameCount_;
    if (o.frame >= count || o.frame < 0) {
      // Wraps both ways and keeps the fraction: with 4 frames, 4.5 becomes 0.5 and -0.25 becomes
      // 3.75.
      o.frame = std::fmod(o.frame, count);
      if (o.frame < 0) o.frame += count;
      o.onAnimationEnd();
    }
  }
}

void World::leavePhase() {
  // An object may have been removed since it moved out, by a collision for one.
  for (std::size_t i = 0; i < leaving_.size(); ++i)
    if (!leaving_[i]->removed()) leaving_[i]->onLeaveScreen();
  leaving_.clear();
}

void World::draw(Canvas& canvas) { drawPhase(canvas); }

void World::drawPhase(Canvas& canvas) {
  // Compared with the screen last drawn, not last run, so a change during undrawn frames is still
  // noticed.
  if (screen_ != drawnScreen_ || momentEnded_) {
    canvas.screenChanged();
    drawnScreen_ = screen_;
    momentEnded_ = false;
  }
  if (screen_ && screen_->backdrop != kNoSprite) canvas.sprite(screen_->backdrop, 0, 0, 0);
  if (drawOrderDirty_) {
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Object* a, const Object* b) {
      if (a->layer_ != b->layer_) return a->layer_ > b->layer_;
      // std::sort does not keep equal items in order, so creation order settles ties within a
      // layer.
      return a->creationOrder_ < b->creationOrder_;
    });
    drawOrderDirty_ = false;
  }
  for (Object* o : drawOrder_)
    if (!o->removed() && o->visible) o->onDraw(canvas);
}

void World::endOfFrame() {
  if (nextScreen_) {
    const Screen* next = nextScreen_;
    // Cleared before entering, so a goTo() made while the new screen is set up stands for the next
    // frame.
    nextScreen_ = nullptr;
    clearObjects();
    enterScreen(*next);
    return;
  }
  if (removedThisFrame_ == 0) return;
  removedThisFrame_ = 0;
  auto gone = [](const Object* o) { return o->removed(); };
  // Kinds that lost nothing have as many members as live ones and are skipped.
  for (KindSlot& slot : kinds_)
    if (static_cast<int>(slot.members.size()) != slot.live) std::erase_if(slot.members, gone);
  std::erase_if(drawOrder_, gone);
  std::erase_if(timed_, [](Object* o) {
    if (o->removed()) o->inTimedList_ = false;
    return o->removed();
  });
  std::erase_if(watches_, [](const auto& w) { return w.first->removed(); });
  std::erase_if(leaving_, gone);
  // Last, because this frees the objects that the sweeps above still read.
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->removed(); });
}

}  // namespace platform
