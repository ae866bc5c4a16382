#pragma once
#include "state/game.h"

namespace screens {

// The animated avatar standing idle. After a long wait with no card in play
// she looks around (NeskaWaiting); a card start removes her.
class NeskaNuetral final : public state::GameObject {
  KENO_KIND(NeskaNuetral)

 public:
  static constexpr double kPatienceSeconds = 30;

  void onCreate() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
