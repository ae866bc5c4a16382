#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "art/sprites.h"
#include "keno/auto_roll_button.h"
#include "keno/bet_one.h"
#include "keno/bonus_doors.h"
#include "keno/card_layout.h"
#include "keno/start_roll.h"
#include "screens/ball_call_out.h"
#include "screens/play_notice.h"
#include "screens/screens.h"
#include "screens/win_presentation.h"
#include "tests/harness.h"

namespace {

using screens::WinTier;
using testing_support::balls;
using testing_support::Harness;

struct TierCase {
  long long paid;
  int bet, spots, hits;
  WinTier tier;
};

TEST(WinTier, GrowsWithTheWinMeasuredAgainstTheBet) {
  const TierCase cases[] = {
      {0, 1, 3, 1, WinTier::None},
      {3, 1, 3, 2, WinTier::Amount},      // 3 times the bet
      {10, 2, 4, 3, WinTier::Amount},     // 5 times
      {90, 10, 9, 6, WinTier::Amount},    // 9 times: just short of a plaque
      {10, 1, 9, 6, WinTier::Plaque},     // 10 times
      {300, 10, 10, 7, WinTier::Plaque},  // a 300-coin win at bet 10
      {49, 1, 10, 7, WinTier::Plaque},
      {160, 1, 10, 8, WinTier::Celebration},    // 50 times and more
      {780, 2, 6, 6, WinTier::Celebration},     // a top award
      {2000, 10, 10, 9, WinTier::Celebration},  // a top award at 200 times
  };
  for (const TierCase& c : cases)
    EXPECT_EQ(screens::winTier(c.paid, c.bet, c.spots, c.hits), c.tier)
        << c.paid << " coins at bet " << c.bet;
}

// A game screen at bet 1 with `spots` spots marked from 1.
class Presentation : public ::testing::Test {
 protected:
  void enter(int spots, int bet = 1) {
    h.boot();
    h.gs().unlockautoroll = 1;
    h.gs().unlocknoads = 1;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    for (int i = 0; i < bet; ++i) h.press<keno::BetOne>();
    for (int k = 1; k <= spots; ++k) {
      h.gs().n[k] = 1;
    }
    h.gs().numberspicked = spots;
  }
  void queueBalls(const std::vector<int>& numbers) {
    for (int k : numbers) h.game().cardSeeds.queueBall(k);
  }
  bool runUntil(const std::function<bool()>& done, double seconds = 60) {
    return h.runUntil(done, seconds);
  }
  const screens::WinPresentation& win() { return *h.world().first<screens::WinPresentation>(); }
  bool cardOver() { return h.gs().gameover == 1 && h.gs().ispicking == 0; }

  Harness h;
};

TEST_F(Presentation, ABigWinCelebratesThenSettlesToItsPlaqueAndATouchCutsItShort) {
  enter(10);
  queueBalls(balls({1, 2, 3, 4, 5, 6, 7, 8}));  // 8 of 10: 160 coins at bet 1
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  EXPECT_TRUE(win().celebrating());
  EXPECT_TRUE(h.showsText("BIG WIN"));
  EXPECT_TRUE(h.showsText("160"));

  h.runSeconds(3.0);
  EXPECT_FALSE(win().celebrating()) << "the burst lasts at most 3 s";
  EXPECT_EQ(win().tier(), WinTier::Celebration);
  EXPECT_TRUE(h.showsText("160")) << "the plaque stays with the card";

  // The same marks again: a touch on the empty night sky cuts the burst.
  queueBalls(balls({1, 2, 3, 4, 5, 6, 7, 8}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(2);
  ASSERT_TRUE(win().celebrating());
  const double credit = h.gs().credit;
  h.tap(60, 30);
  EXPECT_FALSE(win().celebrating());
  EXPECT_EQ(h.gs().credit, credit) << "the tap changed nothing else";
  EXPECT_EQ(h.gs().ispicking, 0);
}

TEST_F(Presentation, ASmallWinShowsItsAmountAndALossShowsNothing) {
  enter(3);
  queueBalls(balls({1, 2}));  // 2 of 3: 3 coins
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  EXPECT_EQ(win().tier(), WinTier::Amount);
  EXPECT_TRUE(h.showsText("WIN 3"));

  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  EXPECT_EQ(win().tier(), WinTier::None) << "gone as the next card starts";
  ASSERT_TRUE(runUntil([&] { return h.gs().ispicking == 0; }));
  h.runFrames(1);
  EXPECT_EQ(win().tier(), WinTier::None);
  EXPECT_FALSE(h.showsText("WIN 3"));
}

TEST_F(Presentation, TheBurstEndsBeforeAutomaticRollingStartsTheNextCard) {
  enter(10);
  queueBalls(balls({1, 2, 3, 4, 5, 6, 7, 8}));
  h.press<keno::AutoRollButton>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  ASSERT_TRUE(win().celebrating());
  bool celebratingAtNextCard = true;
  ASSERT_TRUE(runUntil([&] {
    if (h.gs().ispicking == 1) return true;
    celebratingAtNextCard = win().celebrating();
    return false;
  }));
  EXPECT_FALSE(celebratingAtNextCard);
}

TEST_F(Presentation, TheNewestBallIsCalledOutWithTheCountDrawn) {
  enter(3);
  queueBalls(balls({40, 1}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return h.gs().z[2] != 0; }));
  EXPECT_EQ(h.world().first<screens::BallCallOut>()->ballsDrawn(), 2);
  EXPECT_TRUE(h.showsText("BALL 2 OF 20"));
  EXPECT_TRUE(h.showsText("1")) << "the newest ball's number";
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  EXPECT_EQ(h.world().first<screens::BallCallOut>()->ballsDrawn(), 0);
  EXPECT_FALSE(h.showsText("BALL 20 OF 20"));
}

TEST_F(Presentation, TheMarkerStaysInFrontOfItsSpotAfterABonusRound) {
  enter(3);
  queueBalls(balls({1}, 2));  // a win whose last ball, 2, is a hit
  h.game().random.queue(0);   // no voice at the doors
  for (int play = 0; play < 12; ++play) queueBalls(balls({}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] {
    const auto* left = h.world().first<keno::BonusActivatedLeft>();
    return left && left->speed == 0;
  }));
  EXPECT_TRUE(h.showsText("THE LAST BALL WAS A HIT!"));
  ASSERT_TRUE(runUntil(
      [&] {
        const auto* left = h.world().first<keno::BonusLoseLeft>();
        return left && left->speed == 0;
      },
      120));
  EXPECT_TRUE(h.showsText("NO WINS IN THE FREE PLAYS"));
  ASSERT_TRUE(runUntil([&] { return h.gs().bonusauto == 0 && h.gs().ispicking == 0; }));
  h.runFrames(1);

  const keno::Point on = keno::spotCentre(2);
  int spotAt = -1, markerAt = -1, i = 0;
  for (const auto& s : h.drawnSprites()) {
    if (s.x == on.x && s.y == on.y && s.id == art::kSpot) spotAt = i;
    if (s.x == on.x && s.y == on.y && s.id == art::kMarkerRing) markerAt = i;
    ++i;
  }
  ASSERT_GE(spotAt, 0);
  EXPECT_GT(markerAt, spotAt) << "the spots made anew after the round must not cover the marker";
}

TEST_F(Presentation, NoticesSayWhatHappened) {
  enter(3, 0);
  h.tap(keno::spotCentre(12).x, keno::spotCentre(12).y);
  EXPECT_EQ(h.gs().n[12], 0);
  EXPECT_TRUE(h.showsText("TOUCH BET ONE OR BET MAX FIRST"));
  h.runSeconds(3);
  EXPECT_FALSE(h.showsText("TOUCH BET ONE OR BET MAX FIRST"));

  h.press<keno::BetOne>();
  h.gs().credit = 0.05;
  h.gs().levelhealth = 99.5;
  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("+$5000 PLAY MONEY"));
  ASSERT_TRUE(runUntil([&] { return h.gs().level == 2; }));
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("LEVEL 2!"));
  EXPECT_TRUE(h.showsText("NEXT UNLOCK AT LEVEL 10"));
}

TEST(UnlockedAt, NamesWhatEachRungBrings) {
  EXPECT_EQ(screens::unlockedAt(10), "NEW: FIVE FACES FOR NESKA");
  EXPECT_EQ(screens::unlockedAt(750), "NEW: THE HIDDEN $100 BET");
  EXPECT_EQ(screens::unlockedAt(11), "");
}

}  // namespace
