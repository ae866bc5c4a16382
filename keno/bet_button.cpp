/*
 * Looks and presses of the two bet buttons are handled here, with the subclasses supplying amounts
 * and label. A press checks the game state itself and doesn't rely on the frame shown by the last
 * step.
 */
#include "keno/bet_button.h"

#include "art/sounds.h"
#include "keno/blocking.h"
#include "keno/button_label.h"
#include "keno/crown.h"

namespace keno {

bool BetButton::refused() const {
  return overlayUp(world()) || randomBonusAnnounced(world()) || gs().autorollisactive == 1;
}

// Markers with no card in play mean a finished card is on show.
bool BetButton::opensNewCard() const {
  const state::GameState& s = gs();
  return world().exists<Crown>() && s.ispicking == 0 && s.runthru == 0 && s.bonusauto == 0;
}

void BetButton::onStep() {
  const state::GameState& s = gs();
  if (refused()) {
    frame = 1;
  } else if (opensNewCard()) {
    frame = 0;
  } else {
    frame = (s.ispicking == 1 || s.bet == 10) ? 1 : 0;
  }
}

void BetButton::onPress() {
  if (refused()) return;
  state::GameState& s = gs();
  if (opensNewCard()) {
    playSound(art::kMenuSelect);
    s.bet = newCardBet();
    // With runthru at 1 opensNewCard is false, so a second press of Bet One raises 1 to 2 instead
    // of starting at 1 again.
    s.runthru = 1;
    s.gameover = 0;
    return;
  }
  if (s.ispicking == 1 || s.bet == 10 || s.bonusauto == 1) return;
  playSound(art::kMenuSelect);
  s.bet = raisedBet(s.bet);
}

void BetButton::onDraw(platform::Canvas& canvas) { drawLabelledButton(canvas, *this, label(), 16); }

}  // namespace keno
