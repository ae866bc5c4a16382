#pragma once
#include "keno/bet_button.h"

namespace keno {

// Raises the bet by one coin, up to ten; after a finished card, opens a new
// card at one coin.
class BetOne final : public BetButton {
  KENO_KIND(BetOne)

 public:
  void onCreate() override;

 protected:
  int newCardBet() const override { return 1; }
  int raisedBet(int bet) const override { return bet < 10 ? bet + 1 : 10; }
  std::string_view label() const override { return "BET ONE"; }
};

}  // namespace keno
