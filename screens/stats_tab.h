#pragma once
#include "state/game.h"

namespace screens {

// A tab of the statistics screen: shows its page.
class StatsTab final : public state::GameObject {
  KENO_KIND(StatsTab)

 public:
  explicit StatsTab(int page) : page_(page) {}
  int number() const override { return page_; }
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  int page_;
};

}  // namespace screens
