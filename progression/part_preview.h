#pragma once
#include "progression/unlock_preview.h"
#include "state/save_file.h"

namespace progression {

// The preview of a part that a cycling button steps through (eyes, mouth,
// pendant): while no look is chosen it runs through all its looks, then it
// stands on the chosen one and follows every change.
class PartPreview : public UnlockPreview {
 public:
  static constexpr double kBrowseSpeed = 0.3;

  void onCreate() override;
  void onStep() override;

 protected:
  PartPreview(const Look& look, state::SaveKey key) : UnlockPreview(look), key_(key) {}

 private:
  state::SaveKey key_;
};

}  // namespace progression
