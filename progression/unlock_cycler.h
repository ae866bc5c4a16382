#pragma once
#include "progression/unlock_button.h"

namespace progression {

// One button that steps a part of the avatar through its five looks: 1, 2, 3,
// 4, 5, 1 ... from the first press on (0, no look, only until then). The
// preview beside it shows the current look, so the button has no chosen frame.
class UnlockCycler : public UnlockButton {
 public:
  static constexpr int kLooks = 5;

  void onCreate() override;
  void onStep() override;
  void onPress() override;

 protected:
  using UnlockButton::UnlockButton;
};

}  // namespace progression
