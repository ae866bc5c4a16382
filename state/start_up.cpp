#include "state/start_up.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/number_format.h"
#include "state/game.h"
#include "state/game_rules.h"

namespace state {

namespace {

constexpr std::array kCoinValues{1, 5, 10, 25, 50, 100, 500, 1000, 2500, 5000, 10000};

bool isCoinValue(int denom) {
  return std::find(kCoinValues.begin(), kCoinValues.end(), denom) != kCoinValues.end();
}

// Sets `value` to `repaired` when `broken` holds, writing that one key back at once.
void repair(Game& game, int& value, bool broken, int repaired, SaveKey key) {
  if (!broken) return;
  value = repaired;
  game.save.save(game.gs, {key});
}

// The six keys whose 0 is not allowed, in their fixed order.
void repairZeros(Game& game) {
  GameState& s = game.gs;
  repair(game, s.denom, s.denom == 0, 1, SaveKey::denom);
  repair(game, s.music, s.music == 0, 1, SaveKey::music);
  repair(game, s.theme, s.theme == 0, 1, SaveKey::theme);
  repair(game, s.speedpick, s.speedpick == 0, 2, SaveKey::speedpick);
  repair(game, s.showcredits, s.showcredits == 0, 1, SaveKey::showcredits);
  repair(game, s.level, s.level == 0, 1, SaveKey::level);
}

bool outside(int v, int lo, int hi) { return v < lo || v > hi; }

void repairReal(Game& game, double& value, bool broken, double repaired, SaveKey key) {
  if (!broken) return;
  value = repaired;
  game.save.save(game.gs, {key});
}

constexpr int kTopLevel = 1000;
// A level-up stopped before its commit leaves a little over 100; it stays a
// level-up (which starts the next level from 0 anyway).
constexpr double kFullLevel = 100;

// Numbers no play could reach: they would block levelling, show nonsense or
// keep the money negative for good.
void repairAbsurdNumbers(Game& game) {
  GameState& s = game.gs;
  repairReal(game, s.levelhealth, s.levelhealth < 0, 0, SaveKey::levelhealth);
  repairReal(game, s.levelhealth, s.levelhealth > kFullLevel, kFullLevel, SaveKey::levelhealth);
  repairReal(game, s.credit, s.credit < 0, 0, SaveKey::credit);
  repair(game, s.level, s.level > kTopLevel, kTopLevel, SaveKey::level);
  repair(game, s.wins, s.wins < 0, 0, SaveKey::wins);
  repair(game, s.losses, s.losses < 0, 0, SaveKey::losses);
  repair(game, s.gooseeggs, s.gooseeggs < 0, 0, SaveKey::gooseeggs);
}

// The most one card can cost (ten coins of $100) and the most a bonus round
// can win (a round of doubled top pays of that card); a record beyond them was
// not written by the game.
constexpr double kDearestCard = 1000;
constexpr double kRichestBonus = kBonusPlays * kBonusPayFactor * 20000 * 100.0;

double owedOrNothing(double dollars, double most, const char* what) {
  if (dollars > 0 && dollars <= most) return dollars;
  if (dollars != 0) platform::logWarning(std::string("ignoring a damaged record of ") + what);
  return 0;
}

// The title's notice holds one line per thing start-up did that the player must know.
void addNotice(Game& game, const std::string& line) {
  if (!game.startUpNotice.empty()) game.startUpNotice += '\n';
  game.startUpNotice += line;
}

// A value the game cannot read is taken as 0, and the first write of its key
// would replace it for good; so the file as it was is kept beside it first,
// then those values are written as the game took them (the next start finds
// nothing to keep), and the title says where the copy is. False when no copy could be made: the
// file is then never written over and the game does not start.
bool keepAFileNotReadAsWritten(Game& game) {
  const std::string unreadable = game.save.unreadableKeys();
  if (unreadable.empty()) return true;
  const std::filesystem::path copy = game.save.keepCopyAsRead();
  if (copy.empty()) return false;
  game.save.replaceUnreadableValues(game.gs);
  platform::logWarning("the save file " + game.save.path().string() + " holds values that " +
                       "cannot be read (" + unreadable + "); they start from 0, and the file " +
                       "as it was is kept in " + copy.string());
  addNotice(game,
            "SAVED VALUES COULD NOT BE READ: THE FILE IS KEPT AS " + copy.filename().string());
  return true;
}

// A card the last run charged and did not finish is finished from its seed
// (keno::finishCardLeftInPlay, reached through the game's hooks: the card sits
// above start-up). A record with no seed (written by an earlier version) is
// refunded in full when its result was never counted; a bonus
// round's winnings are paid into the credit when the round did not get to pay
// them. Either way the player is told.
void settleCardLeftInPlay(Game& game) {
  const CardInPlay card = game.save.cardInPlay();
  if (!card.any()) return;
  if (std::optional<std::string> finished = game.hooks.finishCardLeftInPlay(game, card)) {
    addNotice(game, *finished);
    platform::logInfo(*finished);
    return;
  }
  const double refund = owedOrNothing(card.wager, kDearestCard, "a card in play");
  const double winnings = owedOrNothing(card.bonuswon, kRichestBonus, "bonus winnings");
  GameState& s = game.gs;
  s.credit += refund + winnings;
  {
    SaveFile::Batch commit(game.save);
    if (refund + winnings > 0) game.save.save(s, {SaveKey::credit});
    game.save.clearCardInPlay();
  }
  std::string line;
  if (refund > 0) {
    line = "THE CARD LEFT IN PLAY LAST TIME WAS REFUNDED: $" +
           std::string(platform::screenNumber(refund).view());
  } else if (winnings > 0) {
    line = "THE BONUS LEFT IN PLAY LAST TIME PAID ITS WINNINGS: $" +
           std::string(platform::screenNumber(winnings).view());
  }
  if (line.empty()) return;
  addNotice(game, line);
  platform::logInfo(line);
}

// An edited or damaged file can hold values no part of the game could have
// written; bring each back into its domain so nothing downstream meets them.
void repairDomains(Game& game) {
  GameState& s = game.gs;
  repair(game, s.denom, !isCoinValue(s.denom), 1, SaveKey::denom);
  repair(game, s.music, outside(s.music, 1, 2), 1, SaveKey::music);
  repair(game, s.speedpick, outside(s.speedpick, 1, 3), 2, SaveKey::speedpick);
  repair(game, s.showcredits, outside(s.showcredits, 1, 2), 1, SaveKey::showcredits);
  repair(game, s.level, s.level < 1, 1, SaveKey::level);
  repair(game, s.unlockscarab, outside(s.unlockscarab, 0, 5), 0, SaveKey::unlockscarab);
  repair(game, s.unlockfaces, outside(s.unlockfaces, 0, 5), 0, SaveKey::unlockfaces);
  repair(game, s.unlockeyes, outside(s.unlockeyes, 0, 5), 0, SaveKey::unlockeyes);
  repair(game, s.unlockmouths, outside(s.unlockmouths, 0, 5), 0, SaveKey::unlockmouths);
  repair(game, s.unlockpendants, outside(s.unlockpendants, 0, 5), 0, SaveKey::unlockpendants);
  repair(game, s.unlockhairs, outside(s.unlockhairs, 0, 5), 0, SaveKey::unlockhairs);
  repair(game, s.unlockrandombonuses, outside(s.unlockrandombonuses, 0, 1), 0,
         SaveKey::unlockrandombonuses);
  repair(game, s.unlockautoroll, outside(s.unlockautoroll, 0, 1), 0, SaveKey::unlockautoroll);
  repair(game, s.unlockanimatedneska, outside(s.unlockanimatedneska, 0, 1), 0,
         SaveKey::unlockanimatedneska);
  repair(game, s.unlockhiddenbet, outside(s.unlockhiddenbet, 0, 1), 0, SaveKey::unlockhiddenbet);
  repair(game, s.unlocknoads, outside(s.unlocknoads, 0, 1), 0, SaveKey::unlocknoads);
}

void resetTransient(GameState& s) {
  s.bet = 0;
  s.paid = 0;
  s.hit = 0;
  s.gameover = 0;
  s.tempsound = 0;
  s.marked = 0;
  s.last = 0;
  s.statsscroll = 0;
  s.colorchange = 0;
  s.bonuspaid = 0;
  s.bonusauto = 0;
  s.sessionwagered = 0;
  s.sessionmoney = 0;
  s.sessionpercent = 0;
  s.spincount = 0;
  s.adisready = 0;
  s.comingfromhome = 0;
  s.levelflasher = 0;
  s.showinginfo = 0;
  s.showinginfo2 = 0;
  s.showinginfo3 = 0;
  s.autorollisactive = 0;
}

// Cards are numbered from the last one charged; a file of an earlier version
// numbers them on from the cards its history holds.
void continueCardNumbers(Game& game) {
  if (const std::optional<std::uint64_t> last = game.save.lastCard()) {
    game.lastCard = *last;
    return;
  }
  std::uint64_t cards = 0, highest = 0;
  for (const PlayRecord& r : game.history.records()) {
    if (!r.isCard()) continue;
    ++cards;
    highest = std::max(highest, r.card);
  }
  game.lastCard = std::max(cards, highest);
}

void grantFirstLaunch(Game& game) {
  GameState& s = game.gs;
  if (s.firstlaunch != 0) return;
  s.firstlaunch += 1;
  s.credit = 5000;
  game.save.save(s, {SaveKey::firstlaunch, SaveKey::credit});
}

}  // namespace

bool runStartUp(Game& game) {
  if (!game.save.readAll(game.gs) || !keepAFileNotReadAsWritten(game)) return false;
  game.save.removeLeftovers();
  repairZeros(game);
  repairDomains(game);
  repairAbsurdNumbers(game);
  resetTransient(game.gs);
  game.random.reseedAtStartUp();
  grantFirstLaunch(game);
  game.history.load();
  continueCardNumbers(game);
  game.drawWord = game.save.drawWord();
  settleCardLeftInPlay(game);
  takeNextCardSeed(game);
  game.ads.initialise();
  game.ads.bannerSetUp(game.config.bannerAdUnit);
  return true;
}

}  // namespace state
