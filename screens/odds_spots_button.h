#pragma once
#include <string>

#include "state/game.h"

namespace screens {

// Chooses the card size the odds page shows.
class OddsSpotsButton final : public state::GameObject {
  KENO_KIND(OddsSpotsButton)

 public:
  explicit OddsSpotsButton(int spots) : spots_(spots) {}
  int number() const override { return spots_; }
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  bool onShow() const;
  int spots_;
  std::string label_;
};

}  // namespace screens
