#pragma once
#include <string>

#include "state/game.h"

namespace screens {

// One choice of an automatic-rolling stop rule: its value, or off. Locked
// unless automatic rolling is switched on.
class AutoStopChoice final : public state::GameObject {
  KENO_KIND(AutoStopChoice)

 public:
  enum Rule { kAfterCards = 1, kPaysTimesBet, kOnBonus, kCreditBelow };
  static constexpr int kChoicesPerRule = 7;

  AutoStopChoice(Rule rule, int index) : rule_(rule), index_(index) {}
  // AutoStopChoice11 is the first choice of the first rule.
  int number() const override { return rule_ * 10 + index_ + 1; }
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

  // The value of a rule's index-th choice (0 is off); -1 past its last.
  static double valueOf(Rule rule, int index);
  static std::string labelOf(Rule rule, int index);

 private:
  bool onShow() const;
  bool locked() const { return gs().unlockautoroll != 1; }
  bool chosen() const;
  Rule rule_;
  int index_;
  std::string label_;
};

}  // namespace screens
