#include "keno/auto_stop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "keno/auto_roll_button.h"
#include "keno/auto_stop_notice.h"
#include "keno/banners.h"
#include "keno/bonus_doors.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "screens/screens.h"
#include "state/game_rules.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

constexpr double kCoin = 0.01;

// Automatic rolling on 1, 2, 3 at one coin of 1 cent, the ads off so that no
// interstitial waits, random bonuses off.
class AutoStopGame {
 public:
  explicit AutoStopGame(state::AutoStopRules rules) {
    h.boot();
    h.gs().unlockautoroll = 1;
    h.gs().unlocknoads = 1;
    h.gs().unlockrandombonuses = 0;
    h.game().autoStop = rules;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    h.gs().bet = 1;
    h.gs().speedpick = 3;
    h.drag({1, 2, 3});
  }
  long long cardsStarted() { return std::llround(h.gs().sessionwagered / kCoin); }
  // A losing card, or one that catches `hits` of the marks with the last ball a hit when asked.
  void queueCard(int hits = 0, bool lastIsHit = false) {
    std::vector<int> balls;
    for (int k = 1; k <= hits; ++k) balls.push_back(k);
    for (int k = 80; balls.size() < 20; --k) balls.push_back(k);
    if (lastIsHit) std::swap(balls.front(), balls.back());
    for (int b : balls) h.game().cardSeeds.queueBall(b);
  }
  void switchOn() { h.press<keno::AutoRollButton>(); }
  // Runs until automatic rolling is off and the card has ended, then ten seconds more.
  void runOut() {
    h.runUntil(
        [&] {
          return h.gs().autorollisactive == 0 && h.gs().ispicking == 0 && h.gs().bonusauto == 0;
        },
        600);
    h.runSeconds(10);
  }
  std::string notice() {
    const keno::AutoStopNotice* n = h.world().first<keno::AutoStopNotice>();
    return n ? n->reason() : "";
  }
  Harness h;
};

struct StopCase {
  const char* name;
  state::AutoStopRules rules;
  std::function<void(AutoStopGame&)> queue;  // the cards the draw will give
  long long cards;                           // cards started in all
  const char* reason;
};

class AutoStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(AutoStops, SwitchAutomaticRollingOffBeforeTheNextCardAndSayWhy) {
  const StopCase& c = GetParam();
  AutoStopGame g(c.rules);
  c.queue(g);
  g.switchOn();
  ASSERT_EQ(g.h.gs().autorollisactive, 1);
  g.h.runUntil([&] { return g.h.world().exists<keno::AutoStopNotice>(); }, 600);
  EXPECT_EQ(g.notice(), c.reason);
  EXPECT_EQ(g.h.gs().autorollisactive, 0);
  EXPECT_FALSE(g.h.world().exists<keno::AutoRollText>());
  g.runOut();
  EXPECT_EQ(g.cardsStarted(), c.cards);
  EXPECT_EQ(g.h.gs().autorollisactive, 0);
  EXPECT_FALSE(g.h.world().exists<keno::AutoStopNotice>()) << "the notice goes after a few seconds";
}

state::AutoStopRules afterCards(int n) {
  state::AutoStopRules r;
  r.afterCards = n;
  return r;
}
state::AutoStopRules paying(int times) {
  state::AutoStopRules r;
  r.paysTimesBet = times;
  return r;
}
state::AutoStopRules onBonus() {
  state::AutoStopRules r;
  r.onBonus = true;
  return r;
}
state::AutoStopRules below(double credit) {
  state::AutoStopRules r;
  r.creditBelow = credit;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AutoStops,
    ::testing::Values(StopCase{"AfterThreeCards", afterCards(3), [](AutoStopGame&) {}, 3,
                               "AUTO STOP: 3 CARDS PLAYED"},
                      // Two losing cards, then three hits: 18 times the bet.
                      StopCase{"OnABigWin", paying(10),
                               [](AutoStopGame& g) {
                                 g.queueCard();
                                 g.queueCard();
                                 g.queueCard(3);
                               },
                               3, "AUTO STOP: A CARD PAID AT LEAST 10X ITS BET"},
                      StopCase{"WhenABonusBegins", onBonus(),
                               [](AutoStopGame& g) {
                                 g.queueCard();
                                 g.queueCard(2, true);
                               },
                               2, "AUTO STOP: A BONUS ROUND BEGINS"},
                      StopCase{"WhenCreditFallsBelow", below(5000),
                               [](AutoStopGame& g) { g.queueCard(0, false); }, 1,
                               "AUTO STOP: CREDIT BELOW $5000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutoStop, ABonusThatBeganStillPlaysToItsEndAndNoCardFollows) {
  AutoStopGame g(onBonus());
  g.queueCard(2, true);
  g.switchOn();
  g.runOut();
  EXPECT_EQ(g.cardsStarted(), 1);
  const auto& records = g.h.game().history.records();
  EXPECT_EQ(
      std::count_if(records.begin(), records.end(), [](const auto& r) { return !r.isCard(); }),
      state::kBonusPlays);
}

// Rules that never come true leave automatic rolling exactly as it is with none.
TEST(AutoStop, RulesThatNeverFireChangeNothing) {
  state::AutoStopRules far;
  far.afterCards = 500;
  far.paysTimesBet = 1000;
  far.creditBelow = 1;
  std::vector<double> credits[2];
  for (int run = 0; run < 2; ++run) {
    AutoStopGame g(run == 0 ? state::AutoStopRules{} : far);
    g.h.game().random.reseed(99);
    g.switchOn();
    for (int second = 0; second < 120; ++second) {
      g.h.runSeconds(1);
      credits[run].push_back(g.h.gs().credit);
    }
    EXPECT_EQ(g.h.gs().autorollisactive, 1);
  }
  EXPECT_EQ(credits[0], credits[1]);
}

// A card's pay is whole only when its bonus round ends: 3 coins and a bonus of 6
// are not 10 times the bet, a bonus of 7 is.
TEST(AutoStop, ACardsPayCountsItsBonusRound) {
  for (const long long bonus : {6LL, 7LL}) {
    AutoStopGame g(paying(10));
    g.h.gs().autorollisactive = 1;
    g.h.gs().paid2 = 3;
    g.h.gs().bonuspaid = bonus;
    keno::autoStopAfterBonus(g.h.game());
    EXPECT_EQ(g.h.gs().autorollisactive, bonus == 7 ? 0 : 1) << bonus;
  }
}

// The credit floor is judged where the card ends: after its random bonus round
// as after an earned one. A losing card takes the credit just under $5000;
// a round whose first play catches all three (36 coins) lifts it back over,
// one that catches nothing leaves it under.
TEST(AutoStop, TheCreditIsJudgedAfterARandomBonusRound) {
  for (const bool roundPays : {true, false}) {
    state::AutoStopRules rules = below(5000);
    rules.afterCards = 2;
    AutoStopGame g(rules);
    g.h.gs().unlockrandombonuses = 1;
    g.h.game().random.queue(1);  // the one chance in fifty
    g.queueCard();
    g.queueCard(roundPays ? 3 : 0);
    for (int play = 2; play <= state::kBonusPlays; ++play) g.queueCard();
    g.switchOn();
    g.runOut();
    ASSERT_EQ(g.h.game().history.records().size(), 1u + state::kBonusPlays + (roundPays ? 1u : 0u));
    EXPECT_EQ(g.cardsStarted(), roundPays ? 2 : 1);
    EXPECT_EQ(g.notice(), "") << "gone after a few seconds";
    EXPECT_EQ(g.h.gs().credit < 5000, !roundPays);
  }
}

TEST(AutoStop, TheCountStartsAgainAtEachSwitchOn) {
  AutoStopGame g(afterCards(2));
  g.switchOn();
  g.runOut();
  EXPECT_EQ(g.cardsStarted(), 2);
  g.switchOn();
  g.runOut();
  EXPECT_EQ(g.cardsStarted(), 4);
}

}  // namespace
