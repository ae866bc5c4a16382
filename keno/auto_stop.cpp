/*
 * Judges the stop rules of automatic rolling at three moments: after a settled card, after a bonus
 * round and when a random bonus is announced. Each entry point first asks rolling(), and the first
 * rule that holds calls stop(). That clears autorollisactive, so a later entry point returns at
 * once and one stop shows one reason.
 */
#include "keno/auto_stop.h"

#include <string>

#include "keno/auto_stop_notice.h"
#include "keno/banners.h"
#include "keno/open_button_longest.h"
#include "platform/number_format.h"
#include "state/game.h"

namespace keno {

namespace {

// Both removals come before the new notice is created, so a notice still on show from an earlier
// stop gives way to this one.
void stop(state::Game& game, std::string reason) {
  game.gs.autorollisactive = 0;
  game.world.removeAll<AutoRollText>();
  game.world.removeAll<AutoStopNotice>();
  double x = 0, y = 0;
  bannerPlace(game.world, x, y);
  game.world.create<AutoStopNotice>(x, y).say(std::move(reason));
}

bool rolling(const state::Game& game) {
  return game.gs.autorollisactive == 1 && game.autoStop.anySet();
}

// The card's whole pay (with its bonus once that has ended) against its bet.
bool paidEnough(const state::Game& game, long long coins) {
  // With paysTimesBet 20 and a bet of 5, 100 coins are enough and 99 are not. A zero in either
  // switches the rule off.
  const int times = game.autoStop.paysTimesBet;
  return times > 0 && game.gs.bet > 0 && coins >= static_cast<long long>(times) * game.gs.bet;
}

bool creditTooLow(const state::Game& game) {
  return game.autoStop.creditBelow > 0 && game.gs.credit < game.autoStop.creditBelow;
}

std::string paidReason(const state::Game& game) {
  return "AUTO STOP: A CARD PAID AT LEAST " + std::to_string(game.autoStop.paysTimesBet) +
         "X ITS BET";
}

std::string creditReason(const state::Game& game) {
  return "AUTO STOP: CREDIT BELOW $" +
         std::string(platform::screenNumber(game.autoStop.creditBelow).view());
}

}  // namespace

void autoStopAfterCard(state::Game& game, bool bonusOpened, bool randomBonusAhead) {
  if (!rolling(game)) return;
  const state::AutoStopRules& rules = game.autoStop;
  // Counted before the rules are judged: with afterCards 10 the tenth card stops, since
  // AutoRollButton::onPress zeroes the count at switch-on.
  game.autoCardsPlayed += 1;
  if (bonusOpened && rules.onBonus) return stop(game, "AUTO STOP: A BONUS ROUND BEGINS");
  if (paidEnough(game, game.gs.paid)) return stop(game, paidReason(game));
  // A bonus round, earned or random, pays at its end; the card's credit is known only then.
  if (!bonusOpened && !randomBonusAhead && creditTooLow(game))
    return stop(game, creditReason(game));
  if (rules.afterCards > 0 && game.autoCardsPlayed >= rules.afterCards)
    stop(game, "AUTO STOP: " + std::to_string(rules.afterCards) + " CARDS PLAYED");
}

void autoStopAfterBonus(state::Game& game) {
  if (!rolling(game)) return;
  const state::GameState& s = game.gs;
  // The two pays are judged as one sum: at a bet of 5 and paysTimesBet 20, 40 and 60 stop together
  // though neither would alone.
  if (paidEnough(game, s.paid2 + s.bonuspaid)) return stop(game, paidReason(game));
  if (creditTooLow(game)) stop(game, creditReason(game));
}

// autoStopAfterCard leaves the onBonus rule alone for a random bonus, so it is applied here.
void autoStopAtRandomBonus(state::Game& game) {
  if (rolling(game) && game.autoStop.onBonus) stop(game, "AUTO STOP: A BONUS ROUND BEGINS");
}

}  // namespace keno
