/*
 * Counts each drawn play into the credit, the tallies, the history and the save file, then adds
 * the sounds, doors and automatic stops of the game screen. settleCard runs countCard; in a bonus
 * round settleBonusPlay runs countBonusPlay for each play, countBonusEnd pays the round and
 * countBonusExperience closes the record of one that paid. Until the end, winnings gather in
 * bonuspaid and play records in roundPlays, while game.card tells the save file how far the round
 * has got. settleBonusPlay takes its play number from spins, which the caller must raise
 * afterwards.
 */
#include "keno/settlement.h"

#include "art/sounds.h"
#include "keno/auto_stop.h"
#include "keno/bonus_doors.h"
#include "keno/card_layout.h"
#include "keno/pay_table.h"
#include "keno/pay_table_return.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "progression/experience.h"
#include "state/game.h"
#include "state/whole_number.h"

namespace keno {

namespace {

// A top award's experience comes only with the sound on.
bool topAwardExperience(state::Game& game, const PayRow& row, int hits) {
  // The answer does not depend on music: with it off a top award still returns true and only the
  // experience is skipped.
  if (!topAward(row, hits)) return false;
  if (game.gs.music == 1) {
    progression::XP_Jack(game);
    progression::XP_Save(game);
  }
  return true;
}

// Callers pass the pay of a single play, so a bonus round's total is not compared as one win.
void keepBestWin(state::GameState& s, double pay) {
  if (pay > s.bestwin) s.bestwin = pay;
}

state::PlayRecord playRecord(const state::Game& game, state::PlayRecord::Kind kind) {
  const state::GameState& s = game.gs;
  state::PlayRecord r;
  r.kind = kind;
  r.card = game.card.card;
  r.seed = game.card.seed;
  r.commitment = game.card.commitment;
  r.word = game.card.word;
  r.bet = s.bet;
  r.denom = s.denom;
  r.paid = s.paid;
  // A bonus play records 0, since the round's winnings reach credit only at its end.
  r.credit = kind == state::PlayRecord::Kind::Card ? s.credit : 0;
  r.toppedUp = kind == state::PlayRecord::Kind::Card && game.cardToppedUp;
  // Walking the spots upwards stores the marks in ascending order, and the size test keeps the
  // writes inside the array.
  for (int k = 1; k <= kSpots && r.markCount < static_cast<int>(r.marks.size()); ++k)
    if (state::isMarked(s.n[k]))
      r.marks[static_cast<std::size_t>(r.markCount++)] = static_cast<std::uint8_t>(k);
  for (int i = 1; i <= kBalls; ++i)
    r.drawn[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(s.z[i]);
  return r;
}

// The card goes into the player's history, unless the history already holds
// it (it runs ahead of the save file by at most the step in flight).
void recordCard(state::Game& game) {
  // Card number 0 skips the lookup, so such a card is added every time.
  if (game.card.card != 0 && game.history.holds(game.card.card, state::PlayRecord::Kind::Card))
    return;
  const state::PlayRecord record = playRecord(game, state::PlayRecord::Kind::Card);
  game.history.add(std::span(&record, 1));
}

// The one chance in kRandomBonusOneIn of a random bonus after a losing card, asked as the
// loss is counted so that the file holds the answer with the loss.
bool askRandomBonus(state::Game& game) {
  const state::GameState& s = game.gs;
  // spincount is raised only later, in StartRoll::postLoss, so the 1 stands for this loss. The
  // loss that completes the row is left to the interstitial and gets no random bonus.
  if (s.spincount + 1 == kLossesPerInterstitial || s.unlockrandombonuses != 1) return false;
  return game.random.upTo(kRandomBonusOneIn - 1) == 1;
}

void recordBonusUnderWay(state::Game& game, state::CardInPlay::Bonus kind) {
  // The card itself is counted by now, so its record drops the wager and starts following the
  // round, with no plays done.
  game.card.wager = 0;
  game.card.bonus = kind;
  game.card.playsDone = 0;
  game.card.bonuswon = 0;
  game.card.roundpaid = 0;
  game.roundPlays.clear();
  game.save.recordBonus(game.card);
}

}  // namespace

// Overwrites s.paid, because playRecord takes the pay from there; credit, tallies and file stay as
// they were.
state::PlayRecord bonusPlayRecord(state::Game& game) {
  state::GameState& s = game.gs;
  const PayRow& row = payRow(s.numberspicked);
  s.paid = wins(row, s.hit)
               ? static_cast<long long>(s.bet) * multiplier(row, s.hit) * kBonusPayFactor
               : 0;
  return playRecord(game, state::PlayRecord::Kind::BonusPlay);
}

CardCount countCard(state::Game& game) {
  state::GameState& s = game.gs;
  // The card's experience, its result and the end of its record as a card in
  // play go to the file in one commit.
  state::SaveFile::Batch commit(game.save);
  progression::XP_Spins(game);
  progression::XP_Save(game);
  const PayRow& row = payRow(s.numberspicked);
  const double wager = s.bet * s.denom2;
  CardCount count;
  if (!wins(row, s.hit)) {
    state::countOne(s.losses);
    s.overall -= wager;
    game.save.save(s, {state::SaveKey::losses, state::SaveKey::overall});
    recordCard(game);
    count.randomBonus = askRandomBonus(game);
    // A loss with a bonus to follow keeps its card in play in the file, so the round is still
    // known after a stop.
    if (count.randomBonus) {
      recordBonusUnderWay(game, state::CardInPlay::Bonus::Random);
    } else {
      game.save.clearCardInPlay();
    }
    return count;
  }
  count.won = true;
  count.topAward = topAwardExperience(game, row, s.hit);
  // A bet of 5 at multiplier 3 pays 15 coins; with denom2 at 0.25 that is 3.75 against a wager of
  // 1.25. credit takes the whole 3.75, overall only the net 2.50.
  s.paid = static_cast<long long>(s.bet) * multiplier(row, s.hit);
  const double pay = static_cast<double>(s.paid) * s.denom2;
  s.credit += pay;
  state::countOne(s.wins);
  keepBestWin(s, pay);
  s.overall += pay - wager;
  game.save.save(s, {state::SaveKey::credit, state::SaveKey::wins, state::SaveKey::bestwin,
                     state::SaveKey::overall});
  // The record copies paid and credit, so it must be made after both are updated.
  recordCard(game);
  // s.last is the number of the final ball, so its spot reads Hit only when that ball fell on a
  // mark.
  count.bonusOpens = s.n[s.last] == state::Spot::Hit;
  if (count.bonusOpens) {
    recordBonusUnderWay(game, state::CardInPlay::Bonus::Earned);
  } else {
    game.save.clearCardInPlay();
  }
  return count;
}

bool countBonusPlay(state::Game& game, int play) {
  state::GameState& s = game.gs;
  const PayRow& row = payRow(s.numberspicked);
  state::SaveFile::Batch commit(game.save);
  const bool paid = wins(row, s.hit);
  if (paid) {
    // What the round has won so far is owed to `credit` until its end; it goes
    // to the file with `overall`, which already counts it.
    topAwardExperience(game, row, s.hit);
    s.paid = static_cast<long long>(s.bet) * multiplier(row, s.hit) * kBonusPayFactor;
    const double pay = static_cast<double>(s.paid) * s.denom2;
    s.bonuspaid += s.paid;
    keepBestWin(s, pay);
    s.overall += pay;
    game.save.save(s, {state::SaveKey::bestwin, state::SaveKey::overall});
  }
  // A play that lost does not write s.paid here; its record relies on StartRoll having set it to 0
  // before the draw.
  game.roundPlays.push_back(playRecord(game, state::PlayRecord::Kind::BonusPlay));
  game.card.playsDone = play;
  // This is the round's total so far, not an addition: plays paying 30 and then 10 coins at 0.25
  // store 7.50, then 10.00.
  game.card.bonuswon = static_cast<double>(s.bonuspaid) * s.denom2;
  game.save.recordBonus(game.card);
  return paid;
}

void countBonusEnd(state::Game& game) {
  state::GameState& s = game.gs;
  // A round whose plays the history already holds is not added twice; roundPlays is emptied either
  // way so that nothing carries into the next round.
  if (game.card.card == 0 ||
      !game.history.holds(game.card.card, state::PlayRecord::Kind::BonusPlay))
    game.history.add(game.roundPlays);
  game.roundPlays.clear();
  state::SaveFile::Batch commit(game.save);
  // A round that paid nothing ends its card's record here, having no experience to wait for.
  if (s.bonuspaid == 0) {
    state::countOne(s.gooseeggs);
    game.save.save(s, {state::SaveKey::gooseeggs});
    game.save.clearCardInPlay();
    return;
  }
  s.credit += static_cast<double>(s.bonuspaid) * s.denom2;
  game.save.save(s, {state::SaveKey::credit});
  game.card.playsDone = kBonusPlays;
  // The sum moves from bonuswon to roundpaid because credit now contains it. The record stays open
  // until countBonusExperience clears it.
  game.card.bonuswon = 0;
  game.card.roundpaid = static_cast<double>(s.bonuspaid) * s.denom2;
  game.save.recordBonus(game.card);
}

// The experience and the end of the record share one commit, so a stop cannot leave the file with
// the experience given and the round still open.
void countBonusExperience(state::Game& game) {
  state::SaveFile::Batch commit(game.save);
  progression::XP_BWs(game);
  progression::XP_Save(game);
  game.save.clearCardInPlay();
}

namespace {

// A top award with music off plays neither sound, not even the ordinary win.
void announceWin(state::Game& game, const CardCount& count) {
  if (!count.topAward) {
    game.playSound(art::kWin);
  } else if (game.gs.music == 1) {
    game.playSound(art::kWinJackpot);
  }
}

void openBonus(state::Game& game) {
  createStartDoors(game.world);
  if (game.gs.numberspicked == 10) game.playSound(art::kBonus);
  game.playSound(art::kDoorCreak);
}

}  // namespace

Settled settleCard(state::Game& game, StartRoll& start) {
  state::GameState& s = game.gs;
  const CardCount count = countCard(game);
  // Kept for StartRoll::postLoss, which runs on a later frame and announces the bonus instead of
  // drawing the chance again.
  game.randomBonusAhead = count.randomBonus;
  if (!count.won) {
    game.playSound(art::kLose);
    autoStopAfterCard(game, false, count.randomBonus);
    return Settled::Card;
  }
  announceWin(game, count);
  autoStopAfterCard(game, count.bonusOpens, false);
  if (count.bonusOpens) {
    openBonus(game);
    return Settled::BonusStarted;
  }
  // Only a win without a bonus sets this timer here; after a loss or a bonus round, postLoss or
  // endBonus sets it once its own steps are done.
  if (s.autorollisactive == 1)
    start.setTimer(StartRoll::kRandomBonusOrNextCard, platform::frames(2.0));
  return Settled::Card;
}

void settleBonusPlay(state::Game& game) {
  // spins counts the plays already finished, so 0 means that this is play 1.
  const bool paid = countBonusPlay(game, game.gs.spins + 1);
  if (!paid) {
    game.playSound(art::kLose);
    return;
  }
  // countBonusPlay reports only whether the play paid, so the top award is worked out again to
  // choose the sound.
  CardCount count;
  const PayRow& row = payRow(game.gs.numberspicked);
  count.topAward = topAward(row, game.gs.hit);
  announceWin(game, count);
}

}  // namespace keno
