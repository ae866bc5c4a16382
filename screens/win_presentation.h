#pragma once
#include <optional>

#include "keno/card_layout.h"
#include "state/game.h"
#include "state/one_based.h"

namespace screens {

// How loudly a win is shown, measured against the bet.
enum class WinTier { None, Amount, Plaque, Celebration };

// A win of 10 times the bet earns a plaque; a top award, or 50 times the bet,
// a short celebration first.
WinTier winTier(long long paid, int bet, int spots, int hits);

// Where a win's plaque covers no hit of the card `spots` (the spot states,
// 1..80): among the spots, four wide and two high, the middle of the upper
// block first. None when every such place holds a hit.
std::optional<keno::Point> plaqueClearOfHits(
    const state::OneBased<state::Spot, keno::kSpots>& spots);

// Shows a finished card's win while it is on show: its amount ("BET BACK" for
// a pay of just the bet), a plaque among the spots that covers no hit, or
// first a burst (WinRays) that a touch cuts short. It only reads the state and
// keeps its own clock, so nothing the game does waits for it or changes with it.
class WinPresentation final : public state::GameObject {
  KENO_KIND(WinPresentation)

 public:
  void onCreate() override;
  void onStep() override;
  void onRelease() override;
  void onDraw(platform::Canvas& canvas) override;

  WinTier tier() const { return showing_ ? tier_ : WinTier::None; }
  bool celebrating() const { return showing_ && celebrating_; }

 private:
  void drawAmount(platform::Canvas& canvas) const;
  void drawPlaque(platform::Canvas& canvas, bool big) const;

  bool showing_ = false;
  bool celebrating_ = false;
  WinTier tier_ = WinTier::None;
  std::optional<keno::Point> plaqueAt_;
  int age_ = 0;  // frames since this win came on show
};

}  // namespace screens
