#pragma once
#include "progression/unlock_preview.h"

namespace progression {

// The picture of the animated avatar, talking, with the help button of its panel.
class AnimatedNeska final : public UnlockPreview {
  KENO_KIND(AnimatedNeska)

 public:
  AnimatedNeska();
  void onCreate() override;
};

}  // namespace progression
