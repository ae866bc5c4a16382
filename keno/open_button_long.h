#pragma once
#include "state/game.h"

namespace keno {

// The credit read-out's switch: coins or dollars.
class OpenButtonLong final : public state::GameObject {
  KENO_KIND(OpenButtonLong)

 public:
  void onCreate() override;
  void onPress() override;
};

}  // namespace keno
