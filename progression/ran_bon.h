#pragma once
#include "progression/unlock_preview.h"

namespace progression {

// The picture of the random bonuses, with the help button of their panel.
class RanBon final : public UnlockPreview {
  KENO_KIND(RanBon)

 public:
  RanBon();
  void onCreate() override;
};

}  // namespace progression
