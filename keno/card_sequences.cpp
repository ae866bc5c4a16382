#include "keno/card_sequences.h"

#include <cmath>

#include "art/sounds.h"
#include "keno/banners.h"
#include "keno/card_draw.h"
#include "keno/card_layout.h"
#include "keno/crown.h"
#include "keno/open_button_longest.h"
#include "keno/pick_balls.h"
#include "keno/start_roll.h"
#include "state/game.h"
#include "state/whole_number.h"

namespace keno {

namespace {
void clearLastResults(state::Game& game) {
  state::GameState& s = game.gs;
  game.world.removeAll<Crown>();
  for (int k = 1; k <= kSpots; ++k) s.n[k] = state::markOnly(s.n[k]);
  s.hit = 0;
  s.paid = 0;
}
// The card's number, its seed (fixed before it was marked) and the key its
// balls follow from, and what else it takes to finish it.
void decideTheDraw(state::Game& game, double wager) {
  const state::GameState& s = game.gs;
  game.lastCard += 1;
  game.cardSeeded = game.cardSeeds.queued() == 0;
  const state::CardSeed seed = state::seedToCharge(game, game.lastCard);
  game.drawKey = CardDraw::key(seed, game.drawWord, game.lastCard);
  state::CardInPlay& card = game.card;
  card = state::CardInPlay{};
  card.wager = wager;
  card.card = game.lastCard;
  if (game.cardSeeded) {
    card.seed = state::hexOf(seed);
    card.commitment = state::hexOf(state::commitmentOf(seed));
    card.word = game.drawWord;
  }
  card.bet = s.bet;
  card.denom = s.denom;
  card.spots = s.numberspicked;
  card.marks = markedNumbers(s);
  card.toppedUp = game.cardToppedUp;
  beginPlay(game, CardDraw::kCardPlay);
}
}  // namespace

std::string markedNumbers(const state::GameState& s) {
  std::string out;
  for (int k = 1; k <= kSpots; ++k) {
    if (!state::isMarked(s.n[k])) continue;
    out += static_cast<char>('0' + k / 10);
    out += static_cast<char>('0' + k % 10);
  }
  return out;
}

long long creditInCoins(double credit, double denom2) {
  if (denom2 <= 0) return 0;
  // Saturated: a credit beyond any play (a hand-edited file) must not overflow.
  return state::toWhole<long long>(credit / denom2);
}

void cardStart(state::Game& game, StartRoll& start, CardStarter starter) {
  state::GameState& s = game.gs;
  if (starter == CardStarter::StartPress) game.playSound(art::kMenuSelect);
  s.gameover = 0;
  game.hooks.cardStarting(game, starter != CardStarter::NextAutomaticCard);
  if (starter == CardStarter::AutoRollSwitchOn) {
    double x = 0, y = 0;
    bannerPlace(game.world, x, y);
    game.world.create<AutoRollText>(x, y);
  }
  if (s.session > 0) clearLastResults(game);
  s.ispicking = 1;
  game.cardToppedUp = s.credit < kTopUpBelow;
  if (game.cardToppedUp) s.credit += kTopUp;
  const double wager = s.bet * s.denom2;
  s.credit -= wager;
  s.credits = creditInCoins(s.credit, s.denom2);
  decideTheDraw(game, wager);
  {
    // The charge and the card it pays for, with the seed its balls follow
    // from, reach the file together: a game stopped at any instant after it
    // finishes this very card at its next start.
    state::SaveFile::Batch commit(game.save);
    game.save.save(s, {state::SaveKey::credit});
    game.save.recordCardCharged(game.card);
    // The next card's seed is fixed now, before the player can mark it.
    state::fixNextCardSeed(game);
  }
  s.session += wager;
  s.sessionwagered += wager;
  start.setTimer(StartRoll::kDrawBall, drawIntervalFrames(s.speedpick));
}

void endOfCard(state::Game& game) {
  state::GameState& s = game.gs;
  s.ispicking = 0;
  s.runthru = 0;
  s.credits = creditInCoins(s.credit, s.denom2);
  s.z.fill(0);
}

}  // namespace keno
