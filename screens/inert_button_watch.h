#pragma once
#include "state/game.h"

namespace screens {

// Lies invisibly over a control that a finished card keeps inert (Quick Pick,
// Erase) and tells PlayNotice of a touch there, so the hint can say why
// nothing happened. The control still gets the touch as before.
class InertButtonWatch final : public state::GameObject {
  KENO_KIND(InertButtonWatch)

 public:
  // Takes the box of `control` as it stands now.
  void cover(const platform::Object& control);
  void onPress() override;
};

}  // namespace screens
