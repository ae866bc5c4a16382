#include "keno/card_recall.h"

#include <algorithm>
#include <cmath>

#include "keno/card_draw.h"
#include "keno/card_layout.h"
#include "keno/settlement.h"
#include "platform/number_format.h"
#include "state/game.h"
#include "state/game_rules.h"
#include "state/game_screen_start.h"
#include "state/whole_number.h"

namespace keno {

namespace {

using state::kBonusPlays;
constexpr int kMostBet = 10;
constexpr int kMostDenom = 10000;

// The marks of a record: distinct numbers 1 to 80, as many as its spots.
bool readMarks(const state::CardInPlay& card, std::array<bool, kSpots + 1>& marked) {
  if (card.spots < 3 || card.spots > 10 || card.marks.size() != 2u * card.spots) return false;
  marked.fill(false);
  for (std::size_t i = 0; i < card.marks.size(); i += 2) {
    const char tens = card.marks[i], ones = card.marks[i + 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return false;
    const int number = (tens - '0') * 10 + (ones - '0');
    if (number < 1 || number > kSpots || marked[static_cast<std::size_t>(number)]) return false;
    marked[static_cast<std::size_t>(number)] = true;
  }
  return true;
}

// A record the game could have written: a card charged at its bet, or a bonus
// round at a play it can reach.
bool plausible(const state::CardInPlay& card) {
  if (card.card == 0 || card.bet < 1 || card.bet > kMostBet || card.denom < 1 ||
      card.denom > kMostDenom)
    return false;
  const double wager = card.bet * state::dollarsPerCoin(card.denom);
  if (card.bonus == state::CardInPlay::Bonus::None)
    return std::abs(card.wager - wager) < 1e-6 && card.bonuswon == 0;
  return card.wager == 0 && card.playsDone >= 0 && card.playsDone <= kBonusPlays &&
         card.bonuswon >= 0 && card.roundpaid >= 0;
}

// The play drawn into the state as the screen leaves it after its last ball.
void drawPlay(state::GameState& s, const std::array<bool, kSpots + 1>& marked,
              const state::CardSeed& key, int play) {
  for (int k = 1; k <= kSpots; ++k)
    s.n[k] = marked[static_cast<std::size_t>(k)] ? state::Spot::Marked : state::Spot::Plain;
  s.hit = 0;
  s.paid = 0;
  const std::array<std::uint8_t, 20> balls = CardDraw::balls(key, play);
  for (int i = 1; i <= kBalls; ++i) {
    const int ball = balls[static_cast<std::size_t>(i - 1)];
    s.z[i] = ball;
    s.last = ball;
    if (s.n[ball] == state::Spot::Marked) s.hit += 1;
    s.n[ball] = state::drawnOn(s.n[ball]);
  }
}

// The key the record's balls follow from: its seed mixed with its word, or
// the seed itself in records of earlier versions, which carry no commitment.
// Nothing when the commitment is not the seed's or the word not one the
// game takes.
std::optional<state::CardSeed> drawKeyOf(const state::CardInPlay& card) {
  state::CardSeed seed{};
  if (!state::seedFromHex(card.seed, seed)) return std::nullopt;
  if (card.commitment.empty()) return seed;
  if (card.commitment != state::hexOf(state::commitmentOf(seed)) || !state::isDrawWord(card.word))
    return std::nullopt;
  return CardDraw::key(seed, card.word, card.card);
}

std::string dollars(double amount) {
  return "$" + std::string(platform::screenNumber(amount).view());
}

// The state start-up had, with what the card changed in the saved variables.
void keepOnlySavedChanges(state::GameState& s, state::GameState before) {
  for (const state::SaveKeyInfo& k : state::saveKeys()) {
    if (k.key == state::SaveKey::denom) continue;
    std::visit([&](auto member) { before.*member = s.*member; }, k.member);
  }
  s = before;
}

class Recall {
 public:
  Recall(state::Game& game, const std::array<bool, kSpots + 1>& marked, const state::CardSeed& key)
      : game_(game), s_(game.gs), marked_(marked), key_(key) {}

  // The card from its draw on; what its bonus round adds after it.
  std::string finishCard() {
    drawPlay(s_, marked_, key_, CardDraw::kCardPlay);
    const CardCount count = countCard(game_);
    std::string line = "THE CARD IN PLAY WHEN THE GAME STOPPED: " + std::to_string(s_.hit) +
                       " OF " + std::to_string(s_.numberspicked) + ", ";
    line += count.won ? "WON " + dollars(static_cast<double>(s_.paid) * s_.denom2) : "NO WIN";
    if (count.bonusOpens || count.randomBonus) line += ", BONUS ROUND " + finishBonus(1);
    return line;
  }

  // The bonus round from play `from`, `s_.bonuspaid` holding what it won
  // before; says what the whole round won.
  std::string finishBonus(int from) {
    s_.bonusauto = 1;
    game_.roundPlays.clear();
    for (int play = 1; play < from; ++play) {
      drawPlay(s_, bonusMarks(), key_, play);
      game_.roundPlays.push_back(bonusPlayRecord(game_));
    }
    for (int play = from; play <= kBonusPlays; ++play) {
      drawPlay(s_, bonusMarks(), key_, play);
      s_.spins = play - 1;
      countBonusPlay(game_, play);
    }
    const double total = static_cast<double>(s_.bonuspaid) * s_.denom2;
    countBonusEnd(game_);
    if (s_.bonuspaid == 0) return "NO WIN";
    countBonusExperience(game_);
    return "WON " + dollars(total);
  }

 private:
  const std::array<bool, kSpots + 1>& bonusMarks() const { return marked_; }

  state::Game& game_;
  state::GameState& s_;
  const std::array<bool, kSpots + 1>& marked_;
  const state::CardSeed& key_;
};

}  // namespace

std::optional<std::string> finishCardLeftInPlay(state::Game& game, const state::CardInPlay& card) {
  const std::optional<state::CardSeed> key = drawKeyOf(card);
  std::array<bool, kSpots + 1> marked{};
  if (!key || !readMarks(card, marked) || !plausible(card)) return std::nullopt;
  state::GameState& s = game.gs;
  const state::GameState before = s;
  game.card = card;
  game.drawKey = *key;
  game.cardSeeded = true;
  game.cardToppedUp = card.toppedUp;
  game.lastCard = std::max(game.lastCard, card.card);
  s.bet = card.bet;
  s.denom = card.denom;
  s.denom2 = state::dollarsPerCoin(card.denom);
  s.numberspicked = card.spots;
  s.bonuspaid = 0;
  std::string line;
  {
    // The whole card in one commit, its history queued before it.
    state::SaveFile::Batch commit(game.save);
    Recall recall(game, marked, *key);
    if (card.bonus == state::CardInPlay::Bonus::None) {
      line = recall.finishCard();
    } else if (card.roundpaid > 0) {
      countBonusExperience(game);
      line = "THE BONUS ROUND IN PLAY WHEN THE GAME STOPPED: WON " + dollars(card.roundpaid);
    } else {
      s.bonuspaid = state::toWhole<long long>(card.bonuswon / s.denom2);
      line = "THE BONUS ROUND IN PLAY WHEN THE GAME STOPPED: " +
             recall.finishBonus(card.playsDone + 1);
    }
  }
  keepOnlySavedChanges(s, before);
  game.card = state::CardInPlay{};
  game.roundPlays.clear();
  return line;
}

}  // namespace keno
