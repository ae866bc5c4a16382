/*
 * Covers the screen around a bonus round while the spots change their look behind the doors. A
 * create function places a pair off the screen, the two slide until they collide, and the left
 * door's onCollision shuts them and starts its timer. When that runs out, the left door remakes
 * the spots, removes the pair, brings the banner advertisement back and wakes StartRoll, which
 * carries the card on. The win and lose pairs both wake it with kBonusEnd; the start pair uses
 * kBonusBegin.
 */
#include "keno/bonus_doors.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/banners.h"
#include "keno/bonus_look.h"
#include "keno/settlement.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "progression/experience.h"
#include "state/game_hooks.h"

namespace keno {

namespace {

constexpr double kShutPause = 5.0;  // seconds the doors stay shut
constexpr double kVoiceDelay = 2.0;

// Direction is in degrees: 0 moves a door right, 180 moves it left.
void slide(platform::Object& door, platform::SpriteId look, double direction) {
  door.setSprite(look);
  door.setLayer(SlidingDoor::kDoorLayer);
  door.speed = SlidingDoor::kSpeed;
  door.direction = direction;
}

// The left door of a pair: slides right and hides the banner advertisement.
template <class Right>
void slideLeftDoor(state::Game& game, platform::Object& door, platform::SpriteId look) {
  slide(door, look, 0);
  game.ads.bannerHide();
  // Only the left door watches for the meeting, so the pair's shutting and timers run once, not
  // once for each door.
  game.world.watchCollisions(door, Right::kind());
}

// Sets exact places, wherever the doors stood when the collision was noticed, so that they meet at
// x 480 with no gap or overlap left from the last step.
void shut(platform::Object& left, platform::Object& right) {
  left.speed = right.speed = 0;
  left.x = left.y = right.y = 0;
  right.x = 480;
}

// The doors hid the banner as they slid in; the game screen shows it again.
void showBannerNextFrame(state::Game& game) { game.hooks.bonusDoorsOpened(game.world); }

// One frame is the delay, so StartRoll goes on after the current handler has finished. With no
// StartRoll in the world nothing is scheduled.
void setStartRollTimer(platform::World& world, int timer) {
  if (auto* start = world.first<StartRoll>()) start->setTimer(timer, 1);
}

}  // namespace

// --- the start doors ---------------------------------------------------------

void BonusActivatedRight::onCreate() { slide(*this, art::kDoorStartRight, 180); }

void BonusActivatedLeft::onCreate() {
  slideLeftDoor<BonusActivatedRight>(game(), *this, art::kDoorStartLeft);
}

// The random bonus banner can go now: from its creation this door itself keeps
// AutoRollButton::cardUnderWay() true, so no second card is started meanwhile.
void BonusActivatedLeft::onCollision(platform::Object& other) {
  shut(*this, other);
  world().removeAll<RandomBonusText>();
  // Set before the music check, which may return early: the doors have to open with the music off
  // too.
  setTimer(kOpen, platform::frames(kShutPause));
  if (gs().music != 1) return;
  playSound(art::kDoorClose);
  // The voice comes two seconds into the five-second pause, while this door still exists to
  // receive the timer.
  if (game().random.upTo(2) == 1) setTimer(kVoice, platform::frames(kVoiceDelay));
}

void BonusActivatedLeft::onTimer(int timer) {
  if (timer == kVoice) {
    playSound(art::kBonusTimeVoice);
    return;
  }
  if (timer != kOpen) return;
  gs().z.fill(0);
  BonusPurpleChange(game());
  // This removes the door whose handler is running, and the lines below still use world() and
  // game(), so they rely on the object outliving the call.
  world().removeAll<BonusActivatedLeft>();
  world().removeAll<BonusActivatedRight>();
  world().removeAll<AutoRollText>();
  showBannerNextFrame(game());
  // The banner is up one frame before StartRoll begins the plays; AutoRollButton::switchOn looks
  // for it to cover that gap.
  world().create<BonusText>(0, 0);
  setStartRollTimer(world(), StartRoll::kBonusBegin);
}

// --- the win doors -----------------------------------------------------------

void BonusWinRight::onCreate() { slide(*this, art::kDoorWinRight, 180); }

void BonusWinLeft::onCreate() { slideLeftDoor<BonusWinRight>(game(), *this, art::kDoorWinLeft); }

void BonusWinLeft::onCollision(platform::Object& other) {
  shut(*this, other);
  game().hooks.bonusWinShown(world());
  // Stays 1 exactly as long as the win doors stand shut; onTimer sets it back to 0 and pairs
  // bonusWinShown with bonusWinCleared.
  gs().bigbonus = 1;
  setTimer(0, platform::frames(kShutPause));
  playSound(art::kDoorClose);
}

void BonusWinLeft::onTimer(int timer) {
  if (timer != 0) return;
  gs().z.fill(0);
  BonusEndedChangeBack(game());
  world().removeAll<BonusWinLeft>();
  world().removeAll<BonusWinRight>();
  game().hooks.bonusWinCleared(world());
  showBannerNextFrame(game());
  gs().bigbonus = 0;
  setStartRollTimer(world(), StartRoll::kBonusEnd);
  // Only the win doors count bonus experience; the lose doors end without it.
  countBonusExperience(game());
}

// --- the lose doors ----------------------------------------------------------

void BonusLoseRight::onCreate() { slide(*this, art::kDoorLoseRight, 180); }

void BonusLoseLeft::onCreate() { slideLeftDoor<BonusLoseRight>(game(), *this, art::kDoorLoseLeft); }

void BonusLoseLeft::onCollision(platform::Object& other) {
  shut(*this, other);
  setTimer(0, platform::frames(kShutPause));
  playSound(art::kDoorClose);
}

void BonusLoseLeft::onTimer(int timer) {
  if (timer != 0) return;
  gs().z.fill(0);
  BonusEndedChangeBack(game());
  world().removeAll<BonusLoseLeft>();
  world().removeAll<BonusLoseRight>();
  // Shown again as after the other pairs, so a bonus that paid nothing never
  // leaves the banner hidden for the rest of the visit.
  showBannerNextFrame(game());
  setStartRollTimer(world(), StartRoll::kBonusEnd);
}

void createStartDoors(platform::World& world) {
  // Each door has 480 to travel, from -480 to 0 and from 960 to 480, at the same speed, so they
  // meet in the middle.
  world.create<BonusActivatedLeft>(-480, 0);
  world.create<BonusActivatedRight>(960, 0);
}

void createWinDoors(platform::World& world) {
  world.create<BonusWinLeft>(-480, 0);
  world.create<BonusWinRight>(960, 0);
}

void createLoseDoors(platform::World& world) {
  world.create<BonusLoseLeft>(-480, 0);
  world.create<BonusLoseRight>(960, 0);
}

}  // namespace keno
