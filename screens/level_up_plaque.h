#pragma once
#include "state/game.h"

namespace screens {

// The moment of a level-up: for about a second and a half a plaque centred
// over the card names the new level and what it brought, or when the next
// unlock comes. It rises with the level-up banner, which stays as it is; a
// touch ends it early. It only reads the state and keeps its own clock.
class LevelUpPlaque final : public state::GameObject {
  KENO_KIND(LevelUpPlaque)

 public:
  static constexpr double kShown = 1.5;

  void onCreate() override;
  void onStep() override;
  void onRelease() override;
  void onDraw(platform::Canvas& canvas) override;

  bool onShow() const { return age_ >= 0; }

 private:
  bool bannerWasUp_ = false;
  int age_ = -1;  // frames the plaque has been up; -1 when none
};

}  // namespace screens
