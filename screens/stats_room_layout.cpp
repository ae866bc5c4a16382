/*
 * Builds the statistics screen by creating its objects in the world. The controller has to come
 * before the panels, since they take their figures from it. The objects of all the pages are
 * created here together, whichever page is on show, and the repeated buttons get their places from
 * their numbers.
 */
#include "screens/auto_stop_choice.h"
#include "screens/auto_stop_panel.h"
#include "screens/controller_stats.h"
#include "screens/credit_chart.h"
#include "screens/doing_panel.h"
#include "screens/draw_word_button.h"
#include "screens/fairness_panel.h"
#include "screens/hot_and_cold_panel.h"
#include "screens/last_cards_panel.h"
#include "screens/layouts.h"
#include "screens/odds_panel.h"
#include "screens/odds_spots_button.h"
#include "screens/save_failure_notice.h"
#include "screens/side_bands.h"
#include "screens/stats_back_button.h"
#include "screens/stats_pages.h"
#include "screens/stats_tab.h"
#include "screens/word_key.h"

namespace screens {

namespace {
constexpr double kTabX = 96;
constexpr double kFirstTabY = 44;
constexpr double kTabStep = 72;

// The word button below the page's tests, and its letter keys in rows of ten
// over them.
void createWordKeys(platform::World& w) {
  constexpr double kFirstX = 262, kStep = 66, kFirstRowY = 135, kRowStep = 55;
  w.create<DrawWordButton>(250, 568);
  // Keys count from 1, so key - 1 gives the place: key 10 ends the first row at x 856, key 11
  // starts the second at 262, 190.
  for (int key = 1; key <= WordKey::kBackKey; ++key)
    w.create<WordKey>(kFirstX + kStep * ((key - 1) % 10), kFirstRowY + kRowStep * ((key - 1) / 10),
                      key);
}

void createAutoStopChoices(platform::World& w) {
  constexpr double kFirstRowY = 186, kRowStep = 110, kFirstX = 262, kStep = 86;
  // Walks the rules by number, so they must follow one another without gaps; rule 2 has its row at
  // 296.
  for (int rule = AutoStopChoice::kAfterCards; rule <= AutoStopChoice::kCreditBelow; ++rule) {
    const auto r = static_cast<AutoStopChoice::Rule>(rule);
    // A negative value ends a rule's choices, so rows may differ in length.
    for (int i = 0; AutoStopChoice::valueOf(r, i) >= 0; ++i)
      w.create<AutoStopChoice>(kFirstX + kStep * i, kFirstRowY + kRowStep * (rule - 1), r, i);
  }
}
}  // namespace

void layOutStatsRoom(platform::World& w) {
  // The controller first: the panels read the figures it works out.
  w.create<ControllerStats>(0, 0);
  // Page 1 has its tab at 44, page 2 at 116.
  for (int page = kDoingPage; page <= kLastStatsPage; ++page)
    w.create<StatsTab>(kTabX, kFirstTabY + kTabStep * (page - 1), page);
  w.create<StatsBackButton>(kTabX, 585);
  w.create<DoingPanel>(0, 0);
  w.create<CreditChart>(0, 0);
  w.create<HotAndColdPanel>(0, 0);
  w.create<FairnessPanel>(0, 0);
  createWordKeys(w);
  w.create<OddsPanel>(0, 0);
  // Eight buttons, from x 340 for 3 spots to 830 for 10.
  for (int spots = 3; spots <= 10; ++spots)
    w.create<OddsSpotsButton>(340 + 70.0 * (spots - 3), 98, spots);
  w.create<LastCardsPanel>(0, 0);
  w.create<AutoStopPanel>(0, 0);
  createAutoStopChoices(w);
  w.create<SaveFailureNotice>(0, 0);
  w.create<SideBands>(0, 0);
}

}  // namespace screens
