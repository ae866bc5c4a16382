#pragma once
#include "state/game.h"

namespace screens {

// The backdrop of the game screen's right-hand column, behind everything else.
class OpsRightBack final : public state::GameObject {
  KENO_KIND(OpsRightBack)

 public:
  void onCreate() override;
};

}  // namespace screens
