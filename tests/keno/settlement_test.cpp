/*
 * Plays cards through the booted game and checks what settlement leaves in the game state, the
 * save file and the sound log. playCard fixes the hits beforehand, starts the draw and runs until
 * the card is settled or the bonus doors appear; the tests then read the results from the same
 * harness. Pays are counted in coins, while credit, overall and bestwin are in dollars, so one
 * coin at a cent moves those by 0.01.
 */
#include <gtest/gtest.h>

#include <limits>

#include "art/sounds.h"
#include "keno/bonus_doors.h"
#include "keno/start_roll.h"
#include "screens/screens.h"
#include "tests/harness.h"
#include "tests/pay_table_cases.h"

namespace {

using testing_support::Harness;

// Plays one card of `spots` marks (1..spots) at `bet` coins with `hits` hits,
// the last ball a miss unless `lastIsHit`.
void playCard(Harness& h, int spots, int hits, int bet, bool lastIsHit = false,
              bool autoRollDuringTheDraw = false) {
  h.gs().bet = bet;
  h.markAndQueueCard(spots, hits, lastIsHit);
  h.press<keno::StartRoll>();
  // Set after the press, because Start shows itself as unusable under automatic rolling.
  if (autoRollDuringTheDraw) h.gs().autorollisactive = 1;
  // A bonus leaves ispicking at 1, so the doors need a condition of their own to end the wait.
  h.runUntil([&] { return h.gs().ispicking == 0 || h.world().exists<keno::BonusActivatedLeft>(); },
             30);
}

using testing_support::PayCase;

class PayTableRows : public ::testing::TestWithParam<PayCase> {};

TEST_P(PayTableRows, PayTheTableTimesTheBetWithTheirSound) {
  const PayCase& r = GetParam();
  Harness h;
  h.bootToGameScreen();
  h.audio().clear();
  playCard(h, r.spots, r.hits, 3);
  const bool won = r.paidPerCoin > 0;
  EXPECT_EQ(h.gs().paid, 3 * r.paidPerCoin);
  EXPECT_EQ(h.gs().wins, won ? 1 : 0);
  EXPECT_EQ(h.gs().losses, won ? 0 : 1);
  // The three coins are taken on a win too: at 3 per coin the credit becomes 5000 - 0.03 + 0.09 =
  // 5000.06.
  EXPECT_NEAR(h.gs().credit, 5000 - 0.03 + 0.03 * r.paidPerCoin, 1e-9);
  EXPECT_NEAR(h.gs().overall, 0.03 * r.paidPerCoin - 0.03, 1e-9);
  const auto sound = !won ? art::kLose : r.topAward ? art::kWinJackpot : art::kWin;
  EXPECT_EQ(h.audio().timesPlayed(sound), 1);
  // One point for the card, five more for a top award.
  EXPECT_EQ(h.gs().levelhealth, 1 + (r.topAward ? 5 : 0));
}

INSTANTIATE_TEST_SUITE_P(EveryRow, PayTableRows,
                         ::testing::ValuesIn(testing_support::payTableCases()));

// With music at 2 the five extra points of a top award are not given, while the pay stays the
// same.
TEST(Settlement, ATopAwardWithTheSoundOffPaysTheSameButEarnsOnlyTheCard) {
  Harness h;
  h.bootToGameScreen();
  h.gs().music = 2;
  playCard(h, 6, 6, 1);
  EXPECT_EQ(h.gs().paid, testing_support::payPerCoin(6, 6));
  EXPECT_EQ(h.gs().levelhealth, 1);
  EXPECT_TRUE(h.audio().played().empty());
}

// Two hits on four spots pay 1 per coin, 5 coins back for 5. Judging a win by its profit would
// count this card as a loss.
TEST(Settlement, AReturnOnlyWinIsStillAWin) {
  Harness h;
  h.bootToGameScreen();
  playCard(h, 4, 2, 5);
  EXPECT_EQ(h.gs().paid, 5);
  EXPECT_EQ(h.gs().wins, 1);
  EXPECT_EQ(h.gs().overall, 0);
}

TEST(Settlement, AWonCardIsSavedInItsOrderAndReadsBackFromTheFile) {
  Harness h;
  h.bootToGameScreen();
  playCard(h, 3, 2, 2);
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), h.gs().credit);
  EXPECT_EQ(h.savedValue("fakemoney", "wins"), 1);
  EXPECT_EQ(h.savedValue("fakemoney", "bestwin"), 0.06);
  EXPECT_NEAR(h.gs().overall, 0.04, 1e-12);
  EXPECT_EQ(h.savedValue("fakemoney", "overall"), h.gs().overall);
  EXPECT_EQ(h.savedValue("achievements", "levelhealth"), 1);
  const std::string text = h.saveFileText();
  // New keys are appended as they are written, so their positions show the order of the writes.
  // The value checks above have already shown that the keys exist.
  EXPECT_LT(text.find("credit="), text.find("wins="));
  EXPECT_LT(text.find("wins="), text.find("bestwin="));
  EXPECT_LT(text.find("bestwin="), text.find("overall="));
}

TEST(Settlement, ALostCardAtFiveCentsLeavesTheFileAsAPlayerWouldExpect) {
  Harness h;
  h.boot();
  h.gs().denom = 5;
  // The room is entered only after denom is set, so the card costs five cents from the start.
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  playCard(h, 3, 1, 1);
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), 4999.95);
  EXPECT_EQ(h.savedValue("fakemoney", "losses"), 1);
  EXPECT_EQ(h.savedValue("fakemoney", "overall"), -0.05);
  EXPECT_EQ(h.savedValue("achievements", "levelhealth"), 1);
  const std::string text = h.saveFileText();
  EXPECT_LT(text.find("losses="), text.find("overall="));
}

// A hand-edited file can hold tallies at the top of their range; another card
// must keep them there rather than wrap them negative.
TEST(Settlement, TalliesAtTheTopOfTheirRangeStayThere) {
  constexpr int kMost = std::numeric_limits<int>::max();
  Harness h;
  h.bootToGameScreen();
  h.gs().wins = kMost;
  h.gs().losses = kMost;
  // Two hits of three win and none lose, so each tally is pushed once at its limit.
  playCard(h, 3, 2, 1);
  playCard(h, 3, 0, 1);
  EXPECT_EQ(h.gs().wins, kMost);
  EXPECT_EQ(h.gs().losses, kMost);
  EXPECT_EQ(h.savedValue("fakemoney", "wins"), kMost);
  EXPECT_EQ(h.savedValue("fakemoney", "losses"), kMost);
}

TEST(Settlement, BestWinComparesDollars) {
  Harness h;
  h.bootToGameScreen();
  // A comparison in coins would take 10000 for a new best over 200.
  h.gs().bestwin = 200;
  playCard(h, 8, 8, 10);  // 10000 coins at a cent: $100
  EXPECT_EQ(h.gs().paid, 10000);
  EXPECT_EQ(h.gs().bestwin, 200);
  EXPECT_EQ(h.savedValue("fakemoney", "bestwin"), 200) << "written even when it did not grow";
}

TEST(Settlement, AWinOnTheLastBallOpensTheBonusWithItsSounds) {
  for (int spots : {3, 10}) {
    Harness h;
    h.bootToGameScreen();
    h.audio().clear();
    playCard(h, spots, spots == 3 ? 2 : 5, 1, true);
    EXPECT_TRUE(h.world().exists<keno::BonusActivatedLeft>());
    EXPECT_TRUE(h.world().exists<keno::BonusActivatedRight>());
    EXPECT_EQ(h.gs().ispicking, 1);
    EXPECT_EQ(h.gs().sessionmoney, 0) << "the bonus ends the card, not the settlement";
    const auto& played = h.audio().played();
    auto creak = std::find(played.begin(), played.end(), art::kDoorCreak);
    ASSERT_NE(creak, played.end());
    if (spots == 10) {
      // There must be a sound before the creak for creak - 1 to be valid.
      ASSERT_NE(creak, played.begin());
      EXPECT_EQ(*(creak - 1), art::kBonus);
    } else {
      EXPECT_EQ(h.audio().timesPlayed(art::kBonus), 0);
    }
  }
}

TEST(Settlement, UnderAutomaticRollingAWinSchedulesTheNextCardButABonusDoesNot) {
  for (bool bonus : {false, true}) {
    Harness h;
    h.bootToGameScreen();
    // `bonus` makes the last ball a hit, which alone decides between the two outcomes.
    playCard(h, 3, 2, 1, bonus, true);
    auto* start = h.world().first<keno::StartRoll>();
    EXPECT_EQ(start->timerRunning(keno::StartRoll::kRandomBonusOrNextCard), !bonus);
  }
}

}  // namespace
