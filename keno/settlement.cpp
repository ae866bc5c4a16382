#include "keno/settlement.h"

#include "art/sounds.h"
#include "keno/auto_stop.h"
#include "keno/bonus_doors.h"
#include "keno/card_layout.h"
#include "keno/pay_table.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "progression/experience.h"
#include "state/game.h"
#include "state/whole_number.h"

namespace keno {

namespace {

// The sound of a win, and a top award's experience, which comes only with
// the sound on.
void announceWin(state::Game& game, const PayRow& row, int hits) {
  if (!topAward(row, hits)) {
    game.playSound(art::kWin);
    return;
  }
  if (game.gs.music != 1) return;
  game.playSound(art::kWinJackpot);
  progression::XP_Jack(game);
  progression::XP_Save(game);
}

void keepBestWin(state::GameState& s, double pay) {
  if (pay > s.bestwin) s.bestwin = pay;
}

// The play just settled goes into the player's history.
void recordPlay(state::Game& game, state::PlayRecord::Kind kind) {
  const state::GameState& s = game.gs;
  state::PlayRecord r;
  r.kind = kind;
  r.card = game.history.lastCard() + (kind == state::PlayRecord::Kind::Card ? 1 : 0);
  r.bet = s.bet;
  r.denom = s.denom;
  r.paid = s.paid;
  r.credit = s.credit;
  r.toppedUp = game.cardToppedUp;
  for (int k = 1; k <= kSpots && r.markCount < static_cast<int>(r.marks.size()); ++k)
    if (s.n[k] == 1 || s.n[k] == 2)
      r.marks[static_cast<std::size_t>(r.markCount++)] = static_cast<std::uint8_t>(k);
  for (int i = 1; i <= kBalls; ++i)
    r.drawn[static_cast<std::size_t>(i - 1)] = static_cast<std::uint8_t>(s.z[i]);
  game.history.add(r);
}

void openBonus(state::Game& game) {
  createStartDoors(game.world);
  if (game.gs.numberspicked == 10) game.playSound(art::kBonus);
  game.playSound(art::kDoorCreak);
}

}  // namespace

Settled settleCard(state::Game& game, StartRoll& start) {
  state::GameState& s = game.gs;
  // The card's experience, its result and the end of its record as a card in
  // play go to the file in one commit.
  state::SaveFile::Batch commit(game.save);
  progression::XP_Spins(game);
  progression::XP_Save(game);
  const PayRow& row = payRow(s.numberspicked);
  const double wager = s.bet * s.denom2;
  if (!wins(row, s.hit)) {
    game.playSound(art::kLose);
    state::countOne(s.losses);
    s.overall -= wager;
    game.save.save(s, {state::SaveKey::losses, state::SaveKey::overall});
    game.save.clearCardInPlay();
    recordPlay(game, state::PlayRecord::Kind::Card);
    autoStopAfterCard(game, false);
    return Settled::Card;
  }
  announceWin(game, row, s.hit);
  s.paid = static_cast<long long>(s.bet) * multiplier(row, s.hit);
  const double pay = static_cast<double>(s.paid) * s.denom2;
  s.credit += pay;
  state::countOne(s.wins);
  keepBestWin(s, pay);
  s.overall += pay - wager;
  game.save.save(s, {state::SaveKey::credit, state::SaveKey::wins, state::SaveKey::bestwin,
                     state::SaveKey::overall});
  game.save.clearCardInPlay();
  recordPlay(game, state::PlayRecord::Kind::Card);
  const bool bonusOpens = s.n[s.last] == 2;
  autoStopAfterCard(game, bonusOpens);
  if (bonusOpens) {
    openBonus(game);
    return Settled::BonusStarted;
  }
  if (s.autorollisactive == 1)
    start.setTimer(StartRoll::kRandomBonusOrNextCard, platform::frames(2.0));
  return Settled::Card;
}

void settleBonusPlay(state::Game& game) {
  state::GameState& s = game.gs;
  const PayRow& row = payRow(s.numberspicked);
  if (!wins(row, s.hit)) {
    game.playSound(art::kLose);
    recordPlay(game, state::PlayRecord::Kind::BonusPlay);
    return;
  }
  // What the round has won so far is owed to `credit` until its end; it goes
  // to the file with `overall`, which already counts it.
  state::SaveFile::Batch commit(game.save);
  announceWin(game, row, s.hit);
  s.paid = static_cast<long long>(s.bet) * multiplier(row, s.hit) * 2;
  const double pay = static_cast<double>(s.paid) * s.denom2;
  s.bonuspaid += s.paid;
  keepBestWin(s, pay);
  s.overall += pay;
  game.save.save(s, {state::SaveKey::bestwin, state::SaveKey::overall});
  game.save.recordBonusWon(static_cast<double>(s.bonuspaid) * s.denom2);
  recordPlay(game, state::PlayRecord::Kind::BonusPlay);
}

}  // namespace keno
