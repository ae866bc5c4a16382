/*
 * Turns the card history into the statistics screen's figures. The records are first folded into
 * cards, each with its bonus plays added up, and the money totals, the chart and the last cards
 * come from these. Number and catch counts come from the raw records instead, so there a bonus
 * play counts as a draw of its own. The hot and cold lists rank the long-run counts and so must
 * follow them.
 */
#include "keno/player_stats.h"

#include <algorithm>
#include <cmath>

#include "keno/pay_table.h"
#include "keno/pay_table_return.h"

namespace keno {

namespace {

double dollars(long long coins, int denomCents) {
  return static_cast<double>(coins) * denomCents / 100.0;
}

// The history as cards, each with its bonus round.
std::vector<CardLine> cardsOf(const std::deque<state::PlayRecord>& records) {
  std::vector<CardLine> cards;
  // A bonus play is added to the nearest card before it; plays at the front with no card ahead of
  // them are left out.
  for (const state::PlayRecord& r : records) {
    if (r.isCard()) {
      CardLine line;
      line.card = r;
      line.hits = r.hits();
      line.pay = dollars(r.paid, r.denom);
      cards.push_back(line);
    } else if (!cards.empty()) {
      CardLine& line = cards.back();
      line.bonus = true;
      line.randomBonus = line.card.paid == 0;  // a losing card opens only a random bonus
      line.bonusPay += dollars(r.paid, r.denom);
      line.bonusCents += r.paid * r.denom;
    }
  }
  return cards;
}

void addDoing(const std::vector<CardLine>& cards, PlayerStats& st) {
  for (const CardLine& c : cards) {
    const int spots = c.card.markCount;
    const double wager = dollars(c.card.bet, c.card.denom);
    st.cards += 1;
    (c.card.paid > 0 ? st.cardsWon : st.cardsLost) += 1;
    if (c.bonus) (c.bonusPay > 0 ? st.bonusesWon : st.bonusesLost) += 1;
    st.bestCard = std::max(st.bestCard, c.pay + c.bonusPay);
    st.wagered += wager;
    st.won += c.pay + c.bonusPay;
    if (c.randomBonus) st.randomBonusWon += c.bonusPay;
    // The expectation weighs each card's wager by the exact return for its own number of marks, so
    // a mix of cards is compared with the same mix.
    st.expectedWon += wager * returnWithBonus(spots);
    st.played.push_back({spots, static_cast<long long>(c.card.bet) * c.card.denom});
    // Kept in cents beside the dollar sums: 6 coins at 25 cents add 150. A random bonus is left
    // out, an ordinary one counts.
    st.paidCents += c.card.paid * c.card.denom + (c.randomBonus ? 0 : c.bonusCents);
  }
}

void addChart(const std::vector<CardLine>& cards, PlayerStats& st) {
  // The size is compared first because an unsigned subtraction would wrap on a short history; 620
  // cards start the chart at index 120.
  const std::size_t from = cards.size() > kChartCards ? cards.size() - kChartCards : 0;
  for (std::size_t i = from; i < cards.size(); ++i)
    st.credit.push_back({cards[i].card.credit + cards[i].bonusPay, cards[i].card.toppedUp});
}

void addDraws(const std::deque<state::PlayRecord>& records, PlayerStats& st) {
  std::array<std::int64_t, 81> all{};
  int back = 0;
  // Going backwards makes `back` the record's age: the newest 100 count in both runs, the next 900
  // in the long one alone.
  for (auto r = records.rbegin(); r != records.rend(); ++r, ++back) {
    for (std::uint8_t number : r->drawn) {
      all[number] += 1;
      if (back < kShortRun) st.shortCounts[number] += 1;
      if (back < kLongRun) st.longCounts[number] += 1;
    }
    const int spots = r->markCount;
    st.playsBySpots[static_cast<std::size_t>(spots)] += 1;
    st.caught[static_cast<std::size_t>(spots)][static_cast<std::size_t>(r->hits())] += 1;
  }
  st.draws = static_cast<std::int64_t>(records.size());
  // By now `back` equals the number of records, so a history of 40 gives 40 for both runs.
  st.shortDraws = std::min(back, kShortRun);
  st.longDraws = std::min(back, kLongRun);
  st.numbers = numbersChiSquare(all, st.draws);
  for (int spots = kMinSpots; spots <= kMaxSpots; ++spots)
    addCatches(spots, st.caught[static_cast<std::size_t>(spots)],
               st.playsBySpots[static_cast<std::size_t>(spots)], st.catches);
  finish(st.catches);
}

// The ten most and least drawn numbers of the long run; ties go to the lower number.
void addHotAndCold(PlayerStats& st) {
  std::array<NumberCount, 80> byCount{};
  for (int k = 1; k <= 80; ++k)
    byCount[static_cast<std::size_t>(k - 1)] = {k, st.longCounts[static_cast<std::size_t>(k)]};
  // The array starts in number order and the sort is stable, so comparing counts alone keeps the
  // lower number first in a tie.
  std::stable_sort(byCount.begin(), byCount.end(),
                   [](const NumberCount& a, const NumberCount& b) { return a.count > b.count; });
  std::copy_n(byCount.begin(), kHotAndColdShown, st.hottest.begin());
  std::stable_sort(byCount.begin(), byCount.end(), [](const NumberCount& a, const NumberCount& b) {
    return a.count < b.count || (a.count == b.count && a.number < b.number);
  });
  std::copy_n(byCount.begin(), kHotAndColdShown, st.coldest.begin());
}

void addLastCards(const std::vector<CardLine>& cards, PlayerStats& st) {
  for (auto c = cards.rbegin(); c != cards.rend() && st.lastCards.size() < kLastCardsShown; ++c)
    st.lastCards.push_back(*c);
}

}  // namespace

double PlayerStats::yourReturn() const {
  // Random bonuses are taken out so that the figure compares with exactReturn, which has none;
  // with nothing wagered it is 0, not a division by zero.
  return wagered > 0 ? (won - randomBonusWon) / wagered : 0;
}
double PlayerStats::exactReturn() const { return wagered > 0 ? expectedWon / wagered : 0; }

PlayerStats summarise(const std::deque<state::PlayRecord>& records) {
  PlayerStats st;
  const std::vector<CardLine> cards = cardsOf(records);
  addDoing(cards, st);
  addChart(cards, st);
  addDraws(records, st);
  addHotAndCold(st);
  addLastCards(cards, st);
  return st;
}

}  // namespace keno
