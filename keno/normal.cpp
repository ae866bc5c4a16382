#include "keno/normal.h"

#include <cstdio>

#include "art/fonts.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/card_layout.h"
#include "platform/canvas.h"

namespace keno {

void Normal::onCreate() {
  // The bonus round swaps the kind's picture; a spot made before any swap
  // takes the ordinary look.
  if (sprite() == platform::kNoSprite) setSprite(art::kSpot);
  growBox(platform::kFingertip);
  onStep();
}

// The spot picture holds one frame per state, in the states' order.
void Normal::onStep() { frame = static_cast<int>(gs().n[number_]); }

// Toggles the spot once per touch: swipe remembers the spots this touch has
// already reached, and the screen's release clears it.
void Normal::onHeld() {
  state::GameState& s = gs();
  if (s.bet == 0 || s.gameover == 1 || s.ispicking == 1) return;
  if (s.swipe[number_] == 1) return;
  s.swipe[number_] = 1;
  playSound(art::kMenuSelect);
  state::Spot& spot = s.n[number_];
  if (state::isMarked(spot)) {
    spot = state::Spot::Plain;
    s.numberspicked -= 1;
  } else if (s.numberspicked < kMaxMarks) {
    spot = state::Spot::Marked;
    s.numberspicked += 1;
  }
}

void Normal::onDraw(platform::Canvas& canvas) {
  const int shown = static_cast<int>(frame);
  const auto spot = static_cast<state::Spot>(shown);
  canvas.sprite(sprite(), shown, x, y);
  char label[4];
  const int len = std::snprintf(label, sizeof label, "%d", number_);
  // Dark figures on the pale and the gold tiles, light ones on the lapis and
  // on the ruby of a drawn spot the player did not mark.
  const bool darkTile = spot == state::Spot::Marked || spot == state::Spot::Drawn;
  const platform::Color ink = darkTile                   ? platform::Color{255, 246, 214}
                              : spot == state::Spot::Hit ? platform::Color{11, 31, 77}
                                                         : platform::Color{58, 38, 12};
  canvas.text({label, static_cast<std::size_t>(len)}, art::kSpotFace, ink, x, y - 11,
              platform::Align::Center);
}

void createCard(platform::World& world) {
  for (int k = 1; k <= kSpots; ++k) {
    const Point p = spotCentre(k);
    world.create<Normal>(p.x, p.y, k);
  }
}

}  // namespace keno
