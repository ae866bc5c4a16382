#pragma once
#include "state/game.h"

namespace keno {

// One spot of the card; the 80 spots are instances of this one kind, told
// apart by their number (scripts name them Normal1 .. Normal80).
class Normal final : public state::GameObject {
  KENO_KIND(Normal)

 public:
  explicit Normal(int number) : number_(number) {}
  int number() const override { return number_; }

  void onCreate() override;
  void onStep() override;
  void onHeld() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  int number_;
};

// Places the 80 spots of the card.
void createCard(platform::World& world);

}  // namespace keno
