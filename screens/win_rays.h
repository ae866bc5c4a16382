#pragma once
#include "state/game.h"

namespace screens {

// The burst of a big win: rays behind the card's spots while WinPresentation
// celebrates. Behind the spots they light the gaps between the tiles and never
// the tiles' numbers; the band between the blocks keeps a dark ground, so its
// words read as well as without the burst.
class WinRays final : public state::GameObject {
  KENO_KIND(WinRays)

 public:
  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
