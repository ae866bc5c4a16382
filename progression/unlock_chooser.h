#pragma once
#include <string_view>

#include "platform/sprite.h"
#include "progression/unlock_button.h"

namespace progression {

// One of several buttons that each set one value of the same variable (a face,
// a hair, a marker). The chosen one shows frame 1 and ignores presses.
class UnlockChooser : public UnlockButton {
 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 protected:
  UnlockChooser(platform::SpriteId look, state::SaveKey key, int value, int level);
  // Drawn over the picture; none by default.
  virtual std::string_view label() const { return {}; }

 private:
  platform::SpriteId look_;
  int value_;
};

}  // namespace progression
