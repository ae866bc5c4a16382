#pragma once
#include "state/game.h"

namespace screens {

// The title screen's controller: its start (the lock badges) and its texts.
class Controller final : public state::GameObject {
  KENO_KIND(Controller)

 public:
  void onScreenStart() override;
  void onBackKey() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void placeLockBadges();
};

}  // namespace screens
