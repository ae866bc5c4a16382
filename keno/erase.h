#pragma once
#include "state/game.h"

namespace keno {

// Clears every mark from the card.
class Erase final : public state::GameObject {
  KENO_KIND(Erase)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  bool unavailable() const;
};

}  // namespace keno
