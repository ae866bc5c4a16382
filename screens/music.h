#pragma once
#include "state/game.h"

namespace screens {

// The sound switch, the same on every screen where it stands. It only decides
// whether later sounds play: a sound already playing goes on.
class Music final : public state::GameObject {
  KENO_KIND(Music)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
};

}  // namespace screens
