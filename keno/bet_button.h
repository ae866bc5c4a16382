#pragma once
#include <string_view>

#include "state/game.h"

namespace keno {

// What Bet One and Bet Max share: the same refusals, the same frame rule, and
// the first press after a finished card opening a new card.
class BetButton : public state::GameObject {
 public:
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 protected:
  // The bet a new card opens with, and the bet after an ordinary press.
  virtual int newCardBet() const = 0;
  virtual int raisedBet(int bet) const = 0;
  virtual std::string_view label() const = 0;

 private:
  bool refused() const;
  bool opensNewCard() const;
};

}  // namespace keno
