#pragma once
#include "keno/bet_button.h"

namespace keno {

// Sets the bet to ten coins; after a finished card, opens a new card at ten.
class BetMax final : public BetButton {
  KENO_KIND(BetMax)

 public:
  void onCreate() override;

 protected:
  int newCardBet() const override { return 10; }
  int raisedBet(int) const override { return 10; }
  std::string_view label() const override { return "BET MAX"; }
};

}  // namespace keno
