#pragma once
#include "progression/unlock_button.h"

namespace progression {

// Switches an unlocked feature on and off: frame 0 off, 1 on, 2 locked. The
// knob's side and a word on the track (ON, OFF) both say which.
class FeatureSwitch : public UnlockButton {
 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 protected:
  using UnlockButton::UnlockButton;
};

}  // namespace progression
