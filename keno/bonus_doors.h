#pragma once
#include "state/game.h"

namespace keno {

// The three pairs of doors that slide shut over the screen around a bonus
// round: the start doors before it, then the win doors over the bonus total or
// the lose doors over nothing. In each pair the right door only slides; the
// left door hides the banner, notices the meeting, places both doors and runs
// the pair's timers.
class SlidingDoor : public state::GameObject {
 public:
  static constexpr double kSpeed = 8;
  static constexpr int kDoorLayer = -8;  // over everything but the bonus total and the wipes
};

class BonusActivatedRight final : public SlidingDoor {
  KENO_KIND(BonusActivatedRight)

 public:
  void onCreate() override;
};

class BonusActivatedLeft final : public SlidingDoor {
  KENO_KIND(BonusActivatedLeft)

 public:
  enum Timer { kOpen = 0, kVoice = 1 };
  void onCreate() override;
  void onCollision(platform::Object& other) override;
  void onTimer(int timer) override;
};

class BonusWinRight final : public SlidingDoor {
  KENO_KIND(BonusWinRight)

 public:
  void onCreate() override;
};

class BonusWinLeft final : public SlidingDoor {
  KENO_KIND(BonusWinLeft)

 public:
  void onCreate() override;
  void onCollision(platform::Object& other) override;
  void onTimer(int timer) override;
};

class BonusLoseRight final : public SlidingDoor {
  KENO_KIND(BonusLoseRight)

 public:
  void onCreate() override;
};

class BonusLoseLeft final : public SlidingDoor {
  KENO_KIND(BonusLoseLeft)

 public:
  void onCreate() override;
  void onCollision(platform::Object& other) override;
  void onTimer(int timer) override;
};

// Each pair starts off the screen, left door left, right door right.
void createStartDoors(platform::World& world);
void createWinDoors(platform::World& world);
void createLoseDoors(platform::World& world);

}  // namespace keno
