#include "keno/settlement.h"

#include "art/sounds.h"
#include "keno/bonus_doors.h"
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
  if (s.n[s.last] == 2) {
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
}

}  // namespace keno
