#pragma once
#include <string>

#include "state/game.h"

namespace screens {

// While automatic rolling is on: a plate in the night sky at the top right
// with the cards played since it was switched on, how to stop it, and the stop
// rule in force, if any. The band keeps its prompt and its AUTO banner. It
// counts for itself from the state; no rule reads it.
class AutoRollPlate final : public state::GameObject {
  KENO_KIND(AutoRollPlate)

 public:
  void onCreate() override;
  void onStep() override;
  void onDraw(platform::Canvas& canvas) override;

  int cardsPlayed() const { return cards_; }
  const std::string& stopRule() const { return stopRule_; }

 private:
  bool wasOn_ = false;
  int lastPicking_ = 0;
  int cards_ = 0;
  std::string stopRule_;  // worked out when rolling is switched on
};

// The stop rules in a line, or an empty text when none is set.
std::string stopRuleLine(const state::AutoStopRules& rules);

}  // namespace screens
