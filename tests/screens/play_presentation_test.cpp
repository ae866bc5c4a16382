/*
 * Plays whole cards through a headless game and checks what the player is shown of them: win
 * plaques, the ball call-out, notices, level-ups, bonus texts and automatic rolling. A test of the
 * fixture first calls enter for a bet and marks, then queues the balls, then presses a control and
 * runs frames until the game state says the awaited moment has come. Balls must be queued before
 * the roll that draws them. The checks read both the shared game state and the texts and sprites
 * drawn, while the plain tests call the rules for tiers, plaque places and texts directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/sprites.h"
#include "keno/auto_roll_button.h"
#include "keno/banners.h"
#include "keno/bet_one.h"
#include "keno/bonus_doors.h"
#include "keno/card_layout.h"
#include "keno/erase.h"
#include "keno/quick_pick.h"
#include "keno/start_roll.h"
#include "progression/neska_flying.h"
#include "screens/auto_roll_plate.h"
#include "screens/ball_call_out.h"
#include "screens/level_up_plaque.h"
#include "screens/play_notice.h"
#include "screens/screens.h"
#include "screens/win_presentation.h"
#include "tests/harness.h"

namespace {

using screens::WinTier;
using testing_support::balls;
using testing_support::Harness;

// The tier follows paid / bet, and the rows sit close to its edges: 90 / 10 = 9 is still an Amount
// while 10 / 1 = 10 is a Plaque, and 49 / 1 stays a Plaque just under the 50 of a Celebration.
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
  // The marks go straight into the state instead of through taps, so numberspicked has to be set
  // to match them. With bet 0 the loop presses nothing and the card stays without a bet, which the
  // notices test needs.
  void enter(int spots, int bet = 1) {
    h.boot();
    h.gs().unlockautoroll = 1;
    h.gs().unlocknoads = 1;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    for (int i = 0; i < bet; ++i) h.press<keno::BetOne>();
    for (int k = 1; k <= spots; ++k) {
      h.gs().n[k] = state::Spot::Marked;
    }
    h.gs().numberspicked = spots;
  }
  // Calls add up: one call is one card, and several before a roll are used in turn by the cards
  // that follow.
  void queueBalls(const std::vector<int>& numbers) {
    for (int k : numbers) h.game().cardSeeds.queueBall(k);
  }
  bool runUntil(const std::function<bool()>& done, double seconds = 60) {
    return h.runUntil(done, seconds);
  }
  // Dereferences without a check, so it may be called only once enter has brought up the game
  // screen.
  const screens::WinPresentation& win() { return *h.world().first<screens::WinPresentation>(); }
  bool cardOver() { return h.gs().gameover == 1 && h.gs().ispicking == 0; }

  // GoogleTest builds a new fixture for each test, so no credit, marks or queued balls carry over
  // between tests.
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
  // The burst and the tier are separate: celebrating() turns false while tier() keeps its value,
  // and that is why the plaque can outlast the burst.
  EXPECT_EQ(win().tier(), WinTier::Celebration);
  EXPECT_TRUE(h.showsText("160")) << "the plaque stays with the card";

  // The same marks again: a touch on the empty night sky cuts the burst.
  queueBalls(balls({1, 2, 3, 4, 5, 6, 7, 8}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(2);
  ASSERT_TRUE(win().celebrating());
  // Read after the card is over, so a difference after the tap could come only from the tap and
  // not from the win being paid.
  const double credit = h.gs().credit;
  h.tap(60, 30);
  EXPECT_FALSE(win().celebrating());
  EXPECT_EQ(h.gs().credit, credit) << "the tap changed nothing else";
  EXPECT_EQ(h.gs().ispicking, 0);
}

TEST_F(Presentation, ASmallWinShowsItsAmountAndALossShowsNothing) {
  enter(3);
  // Mark 3 is not drawn. 3 coins at bet 1 is 3 times the bet, below the 10 a plaque needs.
  queueBalls(balls({1, 2}));  // 2 of 3: 3 coins
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  EXPECT_EQ(win().tier(), WinTier::Amount);
  EXPECT_TRUE(h.showsText("WIN 3"));

  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  // Asked right after the press, before this card has run to its end, so the old win must go at
  // the start and not when the new result is known.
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
  // Starts as true so that the test fails if no frame is sampled before the next card. The
  // predicate overwrites it at each poll until ispicking turns 1, which leaves the value from just
  // before that card began.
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
  // The second slot of z fills when the second ball is out. The queue begins 40, 1, so the ball to
  // be called then is 1.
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
  // One losing card for each of the twelve free plays, so that the round ends at the doors for no
  // wins.
  for (int play = 0; play < 12; ++play) queueBalls(balls({}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] {
    const auto* left = h.world().first<keno::BonusActivatedLeft>();
    // A door at speed 0 has come to rest, and its text is looked for only then.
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
  // Sprites are listed in drawing order, so a higher index is in front. Both start at -1: a
  // missing spot stops at the ASSERT_GE, and a missing marker fails the last check too, since -1
  // is not above spotAt.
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
  EXPECT_EQ(h.gs().n[12], state::Spot::Plain);
  EXPECT_TRUE(h.showsText("TOUCH BET ONE OR BET MAX FIRST"));
  h.runSeconds(3);
  EXPECT_FALSE(h.showsText("TOUCH BET ONE OR BET MAX FIRST"));

  h.press<keno::BetOne>();
  // Set by hand so that one losing card brings both notices: the low credit causes the top-up, and
  // level health of 99.5 is near enough to full for this card to reach level 2.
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

// The spot states of a card whose hits are `hits`.
state::OneBased<state::Spot, keno::kSpots> cardWithHits(std::initializer_list<int> hits) {
  state::OneBased<state::Spot, keno::kSpots> n;
  for (int k : hits) n[k] = state::Spot::Hit;
  return n;
}

// Two boxes about their centres overlap when they are nearer than the sum of their half sizes on
// both axes: 158 across and 62 down. At 157 and 61 the spot is covered; at 158 across it is clear,
// however close it is in height.
bool plaqueCovers(keno::Point plaque, int spot) {
  const keno::Point c = keno::spotCentre(spot);
  return std::abs(plaque.x - c.x) < 128 + 30 && std::abs(plaque.y - c.y) < 38 + 24;
}

// Spots run ten to a row, so 14 is column 4 of row 2. In the last case the hits at columns 4 and 8
// leave gaps of 3, 3 and 2 columns, too narrow for four, and two adjoining rows of a four-row
// block must include one of its middle rows.
TEST(PlaqueClearOfHits, FindsAPlaceAmongTheSpotsThatHoldsNoHitOrNoneAtAll) {
  const std::vector<std::vector<int>> cards = {
      {},
      {4, 5, 6, 7, 14, 15, 16, 17},      // the upper block's middle
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},   // the whole top row
      {23, 27, 33, 37, 63, 67, 73, 77},  // spread over both blocks
  };
  for (const std::vector<int>& hits : cards) {
    state::OneBased<state::Spot, keno::kSpots> n;
    for (int k : hits) n[k] = state::Spot::Hit;
    n[50] = state::Spot::Marked;  // a mark that was not drawn may be covered
    const std::optional<keno::Point> at = screens::plaqueClearOfHits(n);
    ASSERT_TRUE(at) << hits.size() << " hits";
    for (int k : hits) EXPECT_FALSE(plaqueCovers(*at, k)) << "covers hit " << k;
  }
  // Hits in columns 4 and 8 of the two middle rows of each block leave no
  // four-by-two place free.
  EXPECT_FALSE(screens::plaqueClearOfHits(cardWithHits({14, 18, 24, 28, 54, 58, 64, 68})));
}

TEST_F(Presentation, AWinPlaqueNeverCoversAHitAndWithNoRoomTheBandSaysTheWin) {
  enter(10);
  queueBalls(balls({4, 5, 6, 7, 8, 9, 10, 1}));  // 8 of 10, the top row's middle
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  const auto sprites = h.drawnSprites();
  const auto plaque = std::find_if(sprites.begin(), sprites.end(),
                                   [](const auto& s) { return s.id == art::kWinPlaque; });
  ASSERT_NE(plaque, sprites.end());
  for (int k = 1; k <= keno::kSpots; ++k) {
    if (h.gs().n[k] == state::Spot::Hit) {
      EXPECT_FALSE(plaqueCovers({plaque->x, plaque->y}, k)) << "covers hit " << k;
    }
  }
  EXPECT_TRUE(h.showsText("COINS  -  160 TIMES THE BET"));

  // The hits of the fixture above that leave no room: the win moves to the band.
  for (int k = 1; k <= keno::kSpots; ++k) h.gs().n[k] = state::Spot::Plain;
  // Marks 1 and 2 are not among the balls named below, so this is again 8 of 10 and 160 coins:
  // only the place of the hits differs from the first card.
  for (int k : {1, 2, 14, 18, 24, 28, 54, 58, 64, 68}) h.gs().n[k] = state::Spot::Marked;
  h.gs().numberspicked = 10;
  queueBalls(balls({14, 18, 24, 28, 54, 58, 64, 68}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  const auto after = h.drawnSprites();
  EXPECT_TRUE(std::none_of(after.begin(), after.end(),
                           [](const auto& s) { return s.id == art::kWinPlaque; }));
  EXPECT_TRUE(h.showsText("BIG WIN 160"));
}

TEST_F(Presentation, APayOfJustTheBetReadsBetBack) {
  enter(4, 2);
  queueBalls(balls({1, 2}));  // 2 of 4 pays 1 bet
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  h.runFrames(1);
  // 1 times the bet of 2 gives back what was staked, so the text must not call it a win.
  EXPECT_EQ(h.gs().paid, 2);
  EXPECT_TRUE(h.showsText("BET BACK"));
  EXPECT_FALSE(h.showsText("WIN 2"));
}

TEST_F(Presentation, AFinishedCardSaysHowToStartANewOneWhateverInertControlIsTouched) {
  enter(3);
  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  const char* hint = "TOUCH BET ONE OR BET MAX FOR A NEW CARD";
  EXPECT_FALSE(h.showsText(hint));
  struct Touch {
    const char* what;
    std::function<void()> touch;
  };
  const Touch touches[] = {
      {"a spot", [&] { h.tap(keno::spotCentre(30).x, keno::spotCentre(30).y); }},
      {"Quick Pick", [&] { h.press<keno::QuickPick>(); }},
      {"Erase", [&] { h.press<keno::Erase>(); }},
  };
  for (const Touch& t : touches) {
    // Lets the hint of the previous touch run out; otherwise it could still be on screen and pass
    // for the answer to the next control.
    h.runSeconds(3);
    ASSERT_FALSE(h.showsText(hint));
    const int marked = h.gs().numberspicked;
    t.touch();
    h.runFrames(1);
    EXPECT_TRUE(h.showsText(hint)) << t.what;
    EXPECT_EQ(h.gs().numberspicked, marked) << t.what << " stays inert";
  }
  h.press<keno::BetOne>();
  h.runFrames(1);
  EXPECT_FALSE(h.showsText(hint)) << "a bet begins the next card";
}

TEST_F(Presentation, TheLevelUpPlaqueLandsForASecondAndAHalfBesideTheBanner) {
  enter(3);
  h.gs().levelhealth = 99.5;
  queueBalls(balls({1, 2, 3}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return h.world().exists<progression::NeskaFlying>(); }));
  h.runFrames(1);
  // The same plaque object serves both level-ups, so this pointer is used again further down.
  const auto* plaque = h.world().first<screens::LevelUpPlaque>();
  EXPECT_TRUE(plaque->onShow());
  const auto sprites = h.drawnSprites();
  // Level-ups share the win plaque's sprite, and this card wins as well, so the position is what
  // tells the two apart.
  EXPECT_TRUE(std::any_of(sprites.begin(), sprites.end(), [](const auto& s) {
    return s.id == art::kWinPlaque && s.x == 541 && s.y == 320;
  })) << "centred over the card";
  // 1.2 s and then 0.4 s more put the two checks on either side of 1.5 s.
  h.runSeconds(1.2);
  EXPECT_TRUE(plaque->onShow());
  h.runSeconds(0.4);
  EXPECT_FALSE(plaque->onShow()) << "about 1.5 s";
  EXPECT_TRUE(h.world().exists<progression::NeskaFlying>()) << "the banner keeps its own time";

  // The next level-up, ended by a touch on the night sky.
  ASSERT_TRUE(runUntil([&] { return !h.world().exists<progression::NeskaFlying>(); }));
  h.gs().levelhealth = 99.5;
  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return plaque->onShow(); }));
  h.tap(60, 30);
  EXPECT_FALSE(plaque->onShow());
  EXPECT_EQ(h.gs().level, 3);
}

TEST_F(Presentation, AutomaticRollingShowsItsCountHowToStopAndItsRule) {
  enter(3);
  // Three losing cards are queued to match the limit, so the rolling ends by its own rule with no
  // touch on the button.
  h.game().autoStop.afterCards = 3;
  for (int card = 0; card < 3; ++card) queueBalls(balls({}));
  h.press<keno::AutoRollButton>();
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("AUTO: 1 CARD PLAYED"));
  EXPECT_TRUE(h.showsText("TOUCH AUTO TO STOP"));
  EXPECT_TRUE(h.showsText("STOPS AFTER 3 CARDS"));
  ASSERT_TRUE(runUntil([&] { return h.gs().ispicking == 0; }));
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("CHANGE BET OR TOUCH START")) << "the prompt keeps its place";
  EXPECT_TRUE(h.showsText("TOUCH AUTO TO STOP"));
  ASSERT_TRUE(runUntil([&] { return h.gs().ispicking == 1; }));
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("AUTO: 2 CARDS PLAYED"));
  ASSERT_TRUE(runUntil([&] { return h.gs().autorollisactive == 0; }));
  h.runFrames(1);
  EXPECT_FALSE(h.showsText("TOUCH AUTO TO STOP"));
}

// The brief form has a fixed order: onBonus is set first here, yet the cards come before it in the
// line.
TEST(StopRuleLine, NamesOneRuleInFullAndSeveralInBrief) {
  state::AutoStopRules rules;
  EXPECT_EQ(screens::stopRuleLine(rules), "");
  rules.onBonus = true;
  EXPECT_EQ(screens::stopRuleLine(rules), "STOPS AT A BONUS ROUND");
  rules.afterCards = 50;
  rules.creditBelow = 500;
  EXPECT_EQ(screens::stopRuleLine(rules), "STOPS: 50 CARDS, BONUS, BELOW $500");
}

TEST_F(Presentation, ARandomBonusIsAnnouncedAcrossTheScreenBeforeTheDoors) {
  enter(3);
  queueBalls(balls({}));
  h.press<keno::StartRoll>();
  ASSERT_TRUE(runUntil([&] { return cardOver(); }));
  EXPECT_FALSE(h.showsText("A RANDOM BONUS!"));
  // Made by hand, so the test does not depend on chance to bring a random bonus.
  h.world().create<keno::RandomBonusText>(545, 320);
  h.runFrames(1);
  EXPECT_TRUE(h.showsText("A RANDOM BONUS!"));
  EXPECT_TRUE(h.showsText("12 FREE PLAYS"));
}

// Level 11 unlocks nothing, and the answer is then an empty text.
TEST(UnlockedAt, NamesWhatEachRungBrings) {
  EXPECT_EQ(screens::unlockedAt(10), "NEW: FIVE FACES FOR NESKA");
  EXPECT_EQ(screens::unlockedAt(750), "NEW: THE HIDDEN $100 BET");
  EXPECT_EQ(screens::unlockedAt(11), "");
}

}  // namespace
