#pragma once
#include "state/game.h"

namespace progression {

// The lock badge over a button or preview not yet earned.
class ItsLocked final : public state::GameObject {
  KENO_KIND(ItsLocked)

 public:
  void onCreate() override;
};

}  // namespace progression
