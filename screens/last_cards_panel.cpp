/*
 * Lists the recent cards as a table, one row per card, with the marks, hits, pay and bonus in
 * fixed columns. Rows follow the order of stats().lastCards, with no sorting here, so the
 * heading's "newest first" depends on that list.
 */
#include "screens/last_cards_panel.h"

#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;

namespace {
constexpr double kHeaderY = 76;
constexpr double kFirstRowY = 104;
// Twenty rows at this pitch put the last one at y 569.5.
constexpr double kRow = 24.5;
constexpr double kHitsX = 590, kPaidX = 730, kBonusX = 760;

std::string marksText(const state::PlayRecord& card) {
  std::string text;
  // Only the first markCount entries of marks are read; the count must not exceed the array.
  for (int m = 0; m < card.markCount; ++m) {
    if (!text.empty()) text += "  ";
    text += std::to_string(card.marks[static_cast<std::size_t>(m)]);
  }
  return text;
}

std::string bonusText(const keno::CardLine& line) {
  // A card without a bonus round leaves its column blank.
  if (!line.bonus) return {};
  return std::string(line.randomBonus ? "RANDOM BONUS " : "BONUS ") + dollarText(line.bonusPay);
}
}  // namespace

void LastCardsPanel::compose(Canvas& canvas) const {
  const std::vector<keno::CardLine>& cards = stats().lastCards;
  if (cards.empty()) {
    statsText(canvas, "NO CARDS PLAYED YET.", kStatsSand, kPanelLeft, 84);
    return;
  }
  statsText(canvas, "MARKS, NEWEST FIRST", kStatsGold, kPanelLeft, kHeaderY, Align::Left,
            art::kStatsNoteFace);
  statsText(canvas, "HITS", kStatsGold, kHitsX, kHeaderY, Align::Right, art::kStatsNoteFace);
  statsText(canvas, "PAID", kStatsGold, kPaidX, kHeaderY, Align::Right, art::kStatsNoteFace);
  statsText(canvas, "BONUS", kStatsGold, kBonusX, kHeaderY, Align::Left, art::kStatsNoteFace);
  double y = kFirstRowY;
  for (const keno::CardLine& line : cards) {
    // card.paid decides the row's colour and whether a pay or a dash appears, while the amount
    // shown comes from line.pay.
    const auto color = line.card.paid > 0 ? kStatsGold : kStatsSand;
    statsText(canvas, marksText(line.card), color, kPanelLeft, y, Align::Left, art::kReadOutFace);
    statsText(canvas, std::to_string(line.hits) + " OF " + std::to_string(line.card.markCount),
              color, kHitsX, y, Align::Right, art::kReadOutFace);
    statsText(canvas, line.card.paid > 0 ? dollarText(line.pay) : "-", color, kPaidX, y,
              Align::Right, art::kReadOutFace);
    statsText(canvas, bonusText(line), kStatsCyan, kBonusX, y, Align::Left, art::kReadOutFace);
    y += kRow;
  }
}

}  // namespace screens
