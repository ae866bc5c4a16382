/*
 * Plays whole keno cards through a scripted game and checks the charge, the timing of the balls,
 * the hits, the settlement and the session counters. The fixture opens the game screen with a bet
 * of one coin; a test then writes marks straight into the state, queues the balls it wants,
 * presses START and runs frames. Balls have to be queued before the draw asks for them. The flags
 * ispicking and gameover tell where a card stands: gameover becomes 1 when the draw ends, and
 * ispicking returns to 0 once the card is settled.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/sounds.h"
#include "keno/card_layout.h"
#include "keno/crown.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "screens/screens.h"
#include "state/game_rules.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// A game screen with a bet and marks, ready for START.
class CardFlow : public ::testing::Test {
 protected:
  CardFlow() {
    h.bootToGameScreen();
    h.gs().bet = 1;
  }
  // Writes the state directly instead of touching the card. The count comes from the length of the
  // list, so the spots must be distinct, and a second call would leave the earlier marks standing
  // while the count covers only the new ones.
  void mark(std::initializer_list<int> spots) {
    for (int k : spots) h.gs().n[k] = state::Spot::Marked;
    h.gs().numberspicked = static_cast<int>(spots.size());
  }
  // Queues the balls of a card: the draw asks for 0..79 and adds one.
  void queueBalls(std::initializer_list<int> numbers) {
    for (int k : numbers) h.game().cardSeeds.queueBall(k);
  }
  // Fills the card up to twenty balls with consecutive numbers: {1, 2} gives 1, 2, 41 to 58, and
  // an empty list gives 41 to 60. Keep the first balls out of the filler range, because a repeated
  // ball takes no place on the card and the queue would then run short.
  void queueCard(std::initializer_list<int> first, int from = 41) {
    queueBalls(first);
    int next = from;
    for (std::size_t i = first.size(); i < 20; ++i) h.game().cardSeeds.queueBall(next++);
  }
  keno::StartRoll& start() { return *h.world().first<keno::StartRoll>(); }
  // Waits for the settlement, bonus round included, not just for the last ball. Returns false if
  // the limit passes first, so callers assert on it.
  bool runToEnd() {
    return h.runUntil([&] { return h.gs().ispicking == 0; }, 30);
  }
  Harness h;
};

TEST_F(CardFlow, StartChargesTheBetAndTheFirstBallFallsOneIntervalLater) {
  mark({1, 2, 3});
  h.gs().speedpick = 3;
  h.audio().clear();
  // A bare touch and a single frame, because press() runs two frames and would shift the frame
  // counts checked below.
  h.world().pushInput({platform::InputEvent::Type::Down, 785, 612});
  h.runFrames(1);
  EXPECT_EQ(h.audio().played().front(), art::kMenuSelect);
  EXPECT_EQ(h.gs().ispicking, 1);
  EXPECT_DOUBLE_EQ(h.gs().credit, 5000 - 0.01);
  // One coin of 1 cent leaves 4999.99, which is 499999 coins.
  EXPECT_EQ(h.gs().credits, 499999);
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), 4999.99);
  EXPECT_DOUBLE_EQ(h.gs().session, 0.01);
  EXPECT_DOUBLE_EQ(h.gs().sessionwagered, 0.01);
  EXPECT_EQ(start().timerLeft(keno::StartRoll::kDrawBall), 9);
  // With 9 frames left on the timer, eight frames must draw nothing and the ninth must draw the
  // first ball.
  h.runFrames(8);
  EXPECT_EQ(h.gs().marked, 0);
  h.runFrames(1);
  EXPECT_EQ(h.gs().marked, 1);
}

TEST_F(CardFlow, ARefusedStartDoesNothingAndIsSilent) {
  struct Case {
    const char* why;
    int bet, marks, ispicking, autoroll;
  };
  // Each case breaks one condition and satisfies the others, so a refusal can only come from the
  // condition named.
  for (const Case c : {Case{"no bet", 0, 3, 0, 0}, Case{"two spots", 1, 2, 0, 0},
                       Case{"a card in play", 1, 3, 1, 0}, Case{"automatic rolling", 1, 3, 0, 1}}) {
    // A new game for each case, so that no flag or charge carries over to the next.
    Harness fresh;
    fresh.bootToGameScreen();
    fresh.gs().bet = c.bet;
    for (int k = 1; k <= c.marks; ++k) fresh.gs().n[k] = state::Spot::Marked;
    fresh.gs().numberspicked = c.marks;
    fresh.gs().ispicking = c.ispicking;
    fresh.gs().autorollisactive = c.autoroll;
    fresh.audio().clear();
    fresh.press<keno::StartRoll>();
    EXPECT_EQ(fresh.gs().credit, 5000) << c.why;
    EXPECT_TRUE(fresh.audio().played().empty()) << c.why;
    EXPECT_FALSE(fresh.world().first<keno::StartRoll>()->timerRunning(0)) << c.why;
  }
}

TEST_F(CardFlow, ACardDrawsTwentyDistinctBallsCountsItsHitsAndMarksTheLastNumber) {
  mark({1, 2, 3, 4});
  // 7 repeats once; hits 2 and 4.
  queueBalls({7, 7, 2, 50, 4, 60});
  // The six balls above hold five distinct numbers, and 61 to 75 add fifteen more to make twenty.
  // Without the repeated 7 the card would end on 74.
  for (int k = 61; k <= 75; ++k) h.game().cardSeeds.queueBall(k);
  h.press<keno::StartRoll>();
  // Stops at gameover and not at ispicking, because the end of the card empties z, which is read
  // next.
  ASSERT_TRUE(h.runUntil([&] { return h.gs().gameover == 1; }, 30));
  std::set<int> drawn;
  for (int i = 1; i <= 20; ++i) drawn.insert(h.gs().z[i]);
  EXPECT_EQ(drawn.size(), 20u);
  // An empty place in z holds 0, so a zero here would mean a ball that was never stored.
  EXPECT_FALSE(drawn.count(0));
  EXPECT_EQ(h.gs().hit, 2);
  EXPECT_EQ(h.gs().last, 75);
  EXPECT_EQ(h.gs().n[2], state::Spot::Hit);
  EXPECT_EQ(h.gs().n[7], state::Spot::Drawn);
  EXPECT_EQ(h.gs().n[1], state::Spot::Marked);
  // The markers appear with the settlement, one frame after gameover is set.
  h.runFrames(1);
  std::set<std::pair<double, double>> markers;
  h.world().forEach<keno::Crown>([&](const keno::Crown& c) { markers.insert({c.x, c.y}); });
  const keno::Point onCard = keno::spotCentre(75);
  // One marker stands at a fixed place and the other on the last number drawn, whether or not that
  // number was a hit.
  EXPECT_EQ(markers, (std::set<std::pair<double, double>>{{60, 395}, {onCard.x, onCard.y}}));
  EXPECT_EQ(h.audio().timesPlayed(art::kDing), 2);
  EXPECT_EQ(h.audio().timesPlayed(art::kDong), 18);
}

TEST_F(CardFlow, AtTheFastestSpeedTheTwentiethBallFallsThreeSecondsInWithTheSettlementAFrameLater) {
  mark({1, 2, 3});
  h.gs().speedpick = 3;
  queueCard({}, 41);
  h.world().pushInput({platform::InputEvent::Type::Down, 785, 612});
  h.runFrames(1);
  // Twenty balls at 9 frames each take 180 frames, which is the three seconds. One frame short of
  // that, nineteen have fallen.
  h.runFrames(platform::frames(3.0) - 1);
  EXPECT_EQ(h.gs().marked, 19);
  h.runFrames(1);
  EXPECT_EQ(h.gs().marked, 20);
  h.runFrames(9);  // one interval: the draw ends
  EXPECT_EQ(h.gs().gameover, 1);
  EXPECT_FALSE(h.world().exists<keno::Crown>());
  h.runFrames(1);  // and one frame later the settlement
  EXPECT_TRUE(h.world().exists<keno::Crown>());
}

TEST_F(CardFlow, TheSecondCardClearsTheFirstCardsResultsButKeepsItsMarks) {
  mark({1, 2, 3});
  queueCard({1, 2});  // a win of 3 coins with the last ball a miss
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(h.gs().paid, 3);
  EXPECT_EQ(h.gs().gameover, 1);
  // The new card starts with 41 again. The checks after the press must therefore run before its
  // first ball falls, or spot 41 would be drawn once more.
  queueCard({});
  h.press<keno::StartRoll>();
  EXPECT_EQ(h.world().count<keno::Crown>(), 0);
  EXPECT_EQ(h.gs().hit, 0);
  EXPECT_EQ(h.gs().paid, 0);
  EXPECT_EQ(h.gs().n[1], state::Spot::Marked);
  EXPECT_EQ(h.gs().n[41], state::Spot::Plain) << "a drawn number is cleared";
  EXPECT_EQ(h.gs().gameover, 0);
}

TEST_F(CardFlow, AWonCardEndsAtOnceAndCountsItsPayAsSessionMoney) {
  mark({1, 2, 3});
  queueCard({1, 2});
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runToEnd());
  // Two hits on three spots pay 3 coins of 1 cent. The bet is not subtracted here.
  EXPECT_DOUBLE_EQ(h.gs().sessionmoney, 0.03);
  EXPECT_EQ(h.gs().z[1], 0) << "the end of card empties the draw list";
  EXPECT_EQ(h.gs().runthru, 0);
  EXPECT_EQ(h.gs().spincount, 0) << "a win neither counts nor resets the losing cards";
}

// Credit and its expected value afterwards are in dollars, the denomination is in cents, and the
// bet is in coins.
struct TopUp {
  double credit;
  int bet;
  int denom;
  double after;
};

class CardTopUp : public ::testing::TestWithParam<TopUp> {};

TEST_P(CardTopUp, LowPlayMoneyIsToppedUpBeforeTheCharge) {
  const TopUp& c = GetParam();
  Harness h;
  h.boot();
  // Set before the room is entered, because the game screen takes over the chosen coin value on
  // entry.
  h.gs().denom = c.denom;
  h.gs().credit = c.credit;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  h.gs().bet = c.bet;
  for (int k = 1; k <= 3; ++k) h.gs().n[k] = state::Spot::Marked;
  h.gs().numberspicked = 3;
  h.press<keno::StartRoll>();
  EXPECT_NEAR(h.gs().credit, c.after, 1e-9);
  EXPECT_GE(h.gs().credit, 0);
  EXPECT_EQ(h.gs().overall, 0) << "the top-up is no win";
}

// The top-up of 5000 comes only below 1000. At exactly 1000 a bet of 10 coins of $100 takes
// everything and leaves 0; from 0 the same bet gives 0 + 5000 - 1000 = 4000.
INSTANTIATE_TEST_SUITE_P(Edges, CardTopUp,
                         ::testing::Values(TopUp{999.99, 1, 1, 999.99 + 5000 - 0.01},
                                           TopUp{1000, 10, 10000, 0}, TopUp{0, 10, 10000, 4000},
                                           TopUp{1000, 1, 1, 999.99}));

TEST_F(CardFlow, LosingCardsAskForAnInterstitialOnTheTenthAndCheckOnTheTwelfth) {
  mark({1, 2, 3});
  // None of the balls 41 to 60 is marked, so each card loses. After one full round of losses
  // spincount is back at 0, while losses keeps the total.
  for (int card = 1; card <= state::kLossesPerInterstitial; ++card) {
    queueCard({}, 41);
    h.press<keno::StartRoll>();
    ASSERT_TRUE(runToEnd()) << card;
  }
  int loads = 0, checks = 0;
  for (const std::string& call : h.ads().calls()) {
    loads += call == "interstitialLoad";
    checks += call == "interstitialLoaded";
  }
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(h.gs().spincount, 0);
  EXPECT_EQ(h.gs().losses, state::kLossesPerInterstitial);
}

TEST_F(CardFlow, ACardOnceChargedIsSettledWhateverIsPressedMeanwhile) {
  mark({1, 2, 3});
  queueCard({1, 2});
  h.press<keno::StartRoll>();
  // The loop ends as soon as the card is settled, so that START is not pressed on into another
  // card; the bound of 40 keeps a stuck card from hanging the test.
  for (int i = 0; i < 40 && h.gs().ispicking == 1; ++i) {
    h.tap(785, 612);  // START
    h.tap(250, 612);  // Bet One
    h.tap(506, 612);  // Quick Pick
    h.tap(634, 612);  // Erase
    h.drag({4, 5, 6});
  }
  ASSERT_TRUE(runToEnd());
  EXPECT_EQ(h.gs().wins, 1);
  // One charge and one pay of 3 coins. A second charge would be missing as another 0.01, and
  // changed marks would alter the pay.
  EXPECT_DOUBLE_EQ(h.gs().credit, 5000 - 0.01 + 0.03);
  EXPECT_EQ(h.savedValue("fakemoney", "wins"), 1);
}

TEST(CardDraw, EveryNumberIsDrawnEquallyOften) {
  // Through the game itself: many cards at the fastest speed, counting each
  // number's appearances. Each card holds 20 of 80, so each number's expected
  // share is a quarter of the cards.
  Harness h("", 12345);
  h.bootToGameScreen();
  h.gs().bet = 1;
  h.gs().speedpick = 3;
  for (int k = 1; k <= 3; ++k) h.gs().n[k] = state::Spot::Marked;
  h.gs().numberspicked = 3;
  std::array<int, 81> seen{};
  const int cards = 2000;
  for (int card = 0; card < cards; ++card) {
    h.press<keno::StartRoll>();
    // The numbers have to be read between gameover and the settlement, which clears the draw list.
    ASSERT_TRUE(h.runUntil([&] { return h.gs().gameover == 1; }, 30));
    for (int i = 1; i <= 20; ++i) seen[h.gs().z[i]] += 1;
    // A win on the last ball plays its bonus round first.
    ASSERT_TRUE(h.runUntil([&] { return h.gs().ispicking == 0; }, 120));
  }
  // 2000 cards of 20 balls over 80 numbers make 500 appearances each.
  const double expected = cards * 20.0 / 80.0;
  double chiSquare = 0;
  for (int k = 1; k <= 80; ++k) chiSquare += (seen[k] - expected) * (seen[k] - expected) / expected;
  // 79 degrees of freedom: the 99.9th percentile is about 124.
  EXPECT_LT(chiSquare, 124.0);
  EXPECT_EQ(seen[0], 0);
}

}  // namespace
