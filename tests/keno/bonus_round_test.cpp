/*
 * Drives a simulated keno room frame by frame through the bonus round: the winning card, the start
 * doors, twelve bonus plays, the end doors and the return to play. A test queues balls and random
 * draws in advance, presses the start-roll button and runs frames until a state flag or an object
 * on the screen shows the phase it wants. BonusGame holds the harness and the helpers for this,
 * and the BonusRound fixture starts its tests from one fixed win so that they share the same
 * amounts. Balls and other random draws wait in separate queues, so each queue has to be filled in
 * the order the game will ask.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/auto_roll_button.h"
#include "keno/banners.h"
#include "keno/bet_max.h"
#include "keno/bet_one.h"
#include "keno/bonus_doors.h"
#include "keno/crown.h"
#include "keno/normal.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "screens/controller_bonus_credits_show.h"
#include "screens/screens.h"
#include "tests/harness.h"
#include "tests/pay_table_cases.h"

namespace {

using testing_support::balls;
using testing_support::bonusPayPerCoin;
using testing_support::Harness;
using testing_support::payPerCoin;

constexpr int kPlays = state::kBonusPlays;
constexpr double kCoin = 0.01;  // the start-up coin value

// Reads slots 1 to 20. The set folds equal entries together, so a full draw gives 20 members, a
// draw with a repeat gives fewer, and a cleared draw, twenty zeros, gives just {0}.
std::set<int> drawList(const state::GameState& s) {
  std::set<int> drawn;
  for (int i = 1; i <= 20; ++i) drawn.insert(s.z[i]);
  return drawn;
}

// What one bonus play left on the card at its settlement.
struct Play {
  // The pay of this play alone, in coins, while bonuspaid is the running total of the round so
  // far.
  long long paid;
  long long bonuspaid;
  std::set<int> drawn;
  double credit;
  bool markersHidden;
  // The difference between two plays' frames is the gap that the timing checks measure.
  std::int64_t frame;
};

// A game screen at bet 1 with the auto-roll button on it, sound on unless told.
class BonusGame {
 public:
  // The auto-roll unlock and the sound setting are in place before the room is entered; the bet is
  // set after the room's first frame. Music 1 is sound on and 2 is sound off.
  explicit BonusGame(int music = 1) {
    h.boot();
    h.gs().unlockautoroll = 1;
    h.gs().music = music;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    h.gs().bet = 1;
  }

  // Queues draws exactly: the draw asks for 0..79 and adds one.
  void queueBalls(const std::vector<int>& numbers) {
    for (int k : numbers) h.game().cardSeeds.queueBall(k);
  }
  // Goes into the general random queue, not the ball queue. The value is taken as the start doors
  // shut, and with the sound off it is not taken at all.
  void queueDoorDraw(int value) { h.game().random.queue(value); }
  // The twelve plays: the given ones first, then plays that hit nothing.
  void queuePlays(const std::vector<std::vector<int>>& plays) {
    for (const auto& p : plays) queueBalls(p);
    // Tops the queue up to kPlays, so two given plays are followed by ten that miss, and an empty
    // list gives twelve misses.
    for (std::size_t i = plays.size(); i < kPlays; ++i) queueBalls(balls({}));
  }

  // Marks 1, 2, 3 and plays a card won with two hits (3 coins), the last ball a
  // hit, up to the settlement that opens the bonus.
  void winOnTheLastBall(int doorDraw = 0) {
    h.drag({1, 2, 3});
    // Balls 1 and 2 are drawn and 3 is not: two hits on three spots.
    queueBalls(balls({1}, 2));
    queueDoorDraw(doorDraw);
    h.press<keno::StartRoll>();
    // Returns on the frame where the start doors are first seen, still sliding. The door draw is
    // then still in its queue, and a test has time to queue the bonus plays.
    ASSERT_TRUE(runUntil([&] { return h.world().exists<keno::BonusActivatedLeft>(); }, 30));
  }

  bool runUntil(const std::function<bool()>& done, double seconds = 60) {
    return h.runUntil(done, seconds);
  }
  // Also false while there are no start doors, so a wait on it can begin before they appear. The
  // left door's speed stands for the pair.
  bool startDoorsShut() {
    const auto* left = h.world().first<keno::BonusActivatedLeft>();
    return left && left->speed == 0;
  }
  // Also true when there are no crowns at all, so a test that means hidden and not removed has to
  // check their count as well.
  bool allMarkersHidden() {
    bool hidden = true;
    h.world().forEach<keno::Crown>([&](const keno::Crown& c) { hidden = hidden && !c.visible; });
    return hidden;
  }
  int visibleMarkers() {
    int visible = 0;
    h.world().forEach<keno::Crown>([&](const keno::Crown& c) { visible += c.visible ? 1 : 0; });
    return visible;
  }
  // Spot k has to be in the room, since the result of the lookup is dereferenced at once.
  platform::SpriteId spotLook(int k) {
    return h.world().numbered(keno::Normal::kind(), k)->sprite();
  }

  // Runs the twelve plays frame by frame, noting each at its settlement; stops
  // early if the card leaves play.
  std::vector<Play> runPlays() {
    std::vector<Play> plays;
    // A settlement shows as a change of spins. Running one frame at a time lets the state be
    // copied in that very frame, before the next play changes it.
    int spins = h.gs().spins;
    // Ends the loop after 120 seconds of frames if the game stalls; the caller then finds fewer
    // than kPlays entries.
    const std::int64_t giveUpAt = h.world().frameNumber() + platform::frames(120);
    while (static_cast<int>(plays.size()) < kPlays && h.gs().ispicking == 1 &&
           h.world().frameNumber() < giveUpAt) {
      h.runFrames(1);
      if (h.gs().spins == spins) continue;
      spins = h.gs().spins;
      plays.push_back({h.gs().paid, h.gs().bonuspaid, drawList(h.gs()), h.gs().credit,
                       allMarkersHidden(), h.world().frameNumber()});
    }
    return plays;
  }

  // Runs to the return to play; false if the card left play without its plays
  // or never came back.
  bool runToReturn() {
    // Remembers that bonusauto was 1 at some time, the moment of the call included, so the helper
    // works both from before the plays and from the end doors. A card that ends without its bonus
    // leaves this false.
    bool played = h.gs().bonusauto == 1;
    for (int i = 0; i < platform::frames(60); ++i) {
      h.runFrames(1);
      played = played || h.gs().bonusauto == 1;
      // The card leaves play when ispicking drops to 0, and bonusauto has to be 0 by that same
      // frame.
      if (h.gs().ispicking == 0) return played && h.gs().bonusauto == 0;
    }
    return false;
  }

  Harness h;
};

// --- the start doors -----------------------------------------------------------

TEST(BonusStartDoors, SlideShutWithTheirSoundsAndOpenOnTheBonusFiveSecondsLater) {
  struct Case {
    int spots;
    std::vector<int> firstHits;
    int lastBall;
    bool bonusSound;
  };
  // The smallest win of each card, its last ball a hit.
  for (const Case& c : {Case{3, {1}, 2, false}, Case{10, {1, 2, 3}, 4, true}}) {
    BonusGame g;
    Harness& h = g.h;
    // The marks are written straight into the state instead of being dragged, so numberspicked has
    // to be set to match.
    for (int k = 1; k <= c.spots; ++k) h.gs().n[k] = state::Spot::Marked;
    h.gs().numberspicked = c.spots;
    g.queueBalls(balls(c.firstHits, c.lastBall));
    g.queueDoorDraw(0);
    h.audio().clear();
    h.press<keno::StartRoll>();
    ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::BonusActivatedLeft>(); }));
    const auto& played = h.audio().played();
    const auto creak = std::find(played.begin(), played.end(), art::kDoorCreak);
    ASSERT_NE(creak, played.end()) << c.spots;
    EXPECT_EQ(h.audio().timesPlayed(art::kBonus), c.bonusSound ? 1 : 0) << c.spots;
    // Sounds are logged in the order they were played, so the entry just before the creak has to
    // be the bonus sound.
    if (c.bonusSound) {
      EXPECT_EQ(*(creak - 1), art::kBonus);
    }

    auto* left = h.world().first<keno::BonusActivatedLeft>();
    auto* right = h.world().first<keno::BonusActivatedRight>();
    ASSERT_NE(right, nullptr);
    const double leftFrom = left->x, rightFrom = right->x;
    // One frame moves each door 8 units towards the other; the left one comes to rest at 0 and the
    // right one at 480.
    h.runFrames(1);
    EXPECT_DOUBLE_EQ(left->x - leftFrom, 8);
    EXPECT_DOUBLE_EQ(right->x - rightFrom, -8);
    EXPECT_EQ(h.audio().timesPlayed(art::kDoorClose), 0);

    ASSERT_TRUE(g.runUntil([&] { return g.startDoorsShut(); }, 5));
    EXPECT_EQ(left->x, 0);
    EXPECT_EQ(left->y, 0);
    EXPECT_EQ(right->x, 480);
    EXPECT_EQ(right->y, 0);
    EXPECT_EQ(right->speed, 0);
    EXPECT_EQ(h.audio().timesPlayed(art::kDoorClose), 1);
    EXPECT_EQ(h.game().random.queued(), 0u) << "the door draw is made as they shut";

    h.runSeconds(1);
    EXPECT_EQ(left->x, 0) << "shut doors stay put";
    EXPECT_EQ(h.audio().timesPlayed(art::kDoorClose), 1);
    // With the second already run, this stops one frame short of five seconds. The single frame
    // further down then opens the doors, which pins the delay to the exact frame.
    h.runFrames(platform::frames(4) - 1);
    EXPECT_TRUE(h.world().exists<keno::BonusActivatedLeft>());
    EXPECT_FALSE(h.world().exists<keno::BonusText>());
    EXPECT_EQ(h.gs().bonusauto, 0);
    // Emptied here so that the list checked below holds just the calls made from the opening on.
    h.ads().clear();
    h.runFrames(1);
    EXPECT_FALSE(h.world().exists<keno::BonusActivatedLeft>());
    EXPECT_FALSE(h.world().exists<keno::BonusActivatedRight>());
    EXPECT_TRUE(h.world().exists<keno::BonusText>());
    EXPECT_EQ(g.spotLook(1), art::kSpotBonus);
    EXPECT_EQ(g.spotLook(80), art::kSpotBonus);
    // All twenty slots are zero: the card's draw is wiped before the plays begin.
    EXPECT_EQ(drawList(h.gs()), std::set<int>{0});
    // The doors go on one frame and bonusauto rises on the next.
    h.runFrames(1);
    EXPECT_EQ(h.gs().bonusauto, 1);
    EXPECT_EQ(h.ads().calls(), std::vector<std::string>{"bannerShow"});
    EXPECT_EQ(h.gs().ispicking, 1);
  }
}

TEST(BonusStartDoors, BonusTimeVoiceComesTwoSecondsAfterTheyShutOnADrawOfOneWithTheSoundOn) {
  struct Case {
    int music, doorDraw;
    bool voice;
  };
  // The first case meets both conditions, sound on and a draw of 1. The others each break one:
  // draws 0 and 2 with the sound on, then a draw of 1 with it off.
  for (const Case c : {Case{1, 1, true}, Case{1, 0, false}, Case{1, 2, false}, Case{2, 1, false}}) {
    BonusGame g(c.music);
    Harness& h = g.h;
    g.winOnTheLastBall(c.doorDraw);
    ASSERT_TRUE(g.runUntil([&] { return g.startDoorsShut(); }, 5));
    // A value that was not asked for stays in the queue, so the count tells a skipped draw from
    // one that merely came out wrong.
    EXPECT_EQ(h.game().random.queued(), c.music == 1 ? 0u : 1u)
        << "with the sound off no door draw is made";
    h.runFrames(platform::frames(2) - 1);
    EXPECT_EQ(h.audio().timesPlayed(art::kBonusTimeVoice), 0);
    h.runFrames(1);
    EXPECT_EQ(h.audio().timesPlayed(art::kBonusTimeVoice), c.voice ? 1 : 0)
        << "music " << c.music << " draw " << c.doorDraw;
    // Runs on until the doors open to show that the voice neither comes late nor plays a second
    // time.
    ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::BonusText>(); }, 5));
    EXPECT_EQ(h.audio().timesPlayed(art::kBonusTimeVoice), c.voice ? 1 : 0);
  }
}

// --- the plays -----------------------------------------------------------------

// Marks 1, 2, 3; a 3-coin win on the last ball opens the bonus. Its first two
// plays hit two and three spots, the other ten one spot (which pays nothing).
class BonusRound : public ::testing::Test {
 protected:
  void SetUp() override {
    // Leaves the start doors sliding, so the plays queued below are in place before the first of
    // them begins.
    g.winOnTheLastBall();
    std::vector<std::vector<int>> plays = {balls({1, 2}), balls({1, 2, 3})};
    for (int i = 2; i < kPlays; ++i) plays.push_back(balls({3}));
    g.queuePlays(plays);
    // Both snapshots are taken at the card's settlement, with its own pay already in the credit;
    // later states are compared with them.
    cardPaidAt = h.gs().credit;
    cardSpots = h.gs().n;
  }
  // Two hits pay 6 coins in a bonus and three pay 36, so the round is worth 42.
  static constexpr long long kBonusTotal = bonusPayPerCoin(3, 2) + bonusPayPerCoin(3, 3);
  // Has to stay ahead of h: members are initialised in the order they are declared, and h refers
  // into g.
  BonusGame g;
  Harness& h = g.h;
  double cardPaidAt = 0;
  state::OneBased<state::Spot, 80> cardSpots;
};

TEST_F(BonusRound, PlaysPayTheDoubledTableAndTheTotalReachesTheCreditOnlyAfterTheTwelfth) {
  // 5000, less 0.01 for the bet, plus 0.03 for 3 coins, is 5000.02.
  EXPECT_DOUBLE_EQ(cardPaidAt, 5000 - kCoin + payPerCoin(3, 2) * kCoin)
      << "the card's own pay is in at once";
  EXPECT_EQ(h.gs().paid, payPerCoin(3, 2));
  ASSERT_TRUE(g.runUntil([&] { return h.gs().bonusauto == 1; }, 10));
  EXPECT_EQ(h.gs().paid, 0);
  EXPECT_EQ(h.gs().hit, 0);

  const std::vector<Play> plays = g.runPlays();
  ASSERT_EQ(plays.size(), static_cast<std::size_t>(kPlays));
  // The two columns differ: paid reads 6, 36 and then zeros, while bonuspaid starts at 6 and ends
  // at 42.
  std::vector<long long> paid, running;
  for (const Play& p : plays) {
    paid.push_back(p.paid);
    running.push_back(p.bonuspaid);
    EXPECT_DOUBLE_EQ(p.credit, cardPaidAt) << "nothing is paid play by play";
    EXPECT_TRUE(p.markersHidden);
  }
  std::vector<long long> expectedPaid(kPlays, 0);
  expectedPaid[0] = bonusPayPerCoin(3, 2);
  expectedPaid[1] = bonusPayPerCoin(3, 3);
  EXPECT_EQ(paid, expectedPaid);
  EXPECT_EQ(running.back(), kBonusTotal);
  EXPECT_EQ(running.front(), expectedPaid[0]);
  // The best win is taken play by play: 36 coins, or 0.36, and not the round's 42.
  EXPECT_DOUBLE_EQ(h.gs().bestwin, bonusPayPerCoin(3, 3) * kCoin);
  // 3 coins won, less the 1 bet, plus 42 from the bonus is 44 coins, or 0.44. This figure already
  // holds the bonus while the credit still waits for it.
  EXPECT_NEAR(h.gs().overall, (payPerCoin(3, 2) - 1 + kBonusTotal) * kCoin, 1e-9);
  EXPECT_EQ(h.savedValue("fakemoney", "overall"), h.gs().overall);
  EXPECT_EQ(h.gs().wins, 1) << "bonus plays are not cards";
  EXPECT_EQ(h.gs().losses, 0);
  EXPECT_EQ(h.gs().levelhealth, 1);

  ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::BonusWinLeft>(); }, 5));
  EXPECT_NEAR(h.gs().credit, cardPaidAt + kBonusTotal * kCoin, 1e-9);
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), h.gs().credit);
  // The card left 5000.02, which is 500002 credits of 0.01; the bonus brings that to 500044.
  EXPECT_EQ(h.gs().credits, 500002 + kBonusTotal);
}

TEST_F(BonusRound, TheCardComesBackAsItEndedWithThePayOfCardAndBonus) {
  ASSERT_TRUE(g.runUntil([&] { return h.gs().bonusauto == 1; }, 10));
  EXPECT_TRUE(g.allMarkersHidden());
  EXPECT_EQ(h.world().count<keno::Crown>(), 2) << "hidden, not removed";
  EXPECT_EQ(h.gs().n[1], state::Spot::Marked);
  EXPECT_EQ(h.gs().n[2], state::Spot::Marked);
  EXPECT_EQ(h.gs().n[80], state::Spot::Plain)
      << "the card's drawn numbers are cleared for the plays";
  ASSERT_TRUE(g.runToReturn());
  EXPECT_EQ(h.gs().ispicking, 0);
  // 3 + 42 = 45 coins. The hit count, in contrast, goes back to the card's own two and takes
  // nothing from the plays.
  EXPECT_EQ(h.gs().paid, payPerCoin(3, 2) + kBonusTotal);
  EXPECT_EQ(h.gs().hit, 2);
  EXPECT_EQ(h.gs().bonuspaid, 0);
  EXPECT_EQ(h.gs().spins, 0);
  // The whole board equals the snapshot from SetUp, so the marks of the card's drawn numbers are
  // back too, although the list of balls itself stays cleared.
  EXPECT_EQ(h.gs().n, cardSpots);
  EXPECT_EQ(g.visibleMarkers(), 2);
  EXPECT_EQ(drawList(h.gs()), std::set<int>{0});
  EXPECT_EQ(g.spotLook(1), art::kSpot);
  EXPECT_EQ(h.gs().gameover, 1);
}

TEST_F(BonusRound, TheCardStaysInPlayUntilTheFrameAfterTheEndDoorsOpen) {
  // -1 stands for not yet. The doors must have been seen before their absence counts, or the time
  // before they appear would pass for their going.
  std::int64_t endDoorsSeenAt = -1, endDoorsGoneAt = -1;
  // The frame limit keeps a card that never leaves play from looping forever; the ispicking check
  // below then fails.
  while (h.gs().ispicking == 1 && h.world().frameNumber() < 1'000'000) {
    h.runFrames(1);
    const bool endDoors = h.world().exists<keno::BonusWinLeft>();
    if (endDoors && endDoorsSeenAt < 0) endDoorsSeenAt = h.world().frameNumber();
    if (!endDoors && endDoorsSeenAt >= 0 && endDoorsGoneAt < 0)
      endDoorsGoneAt = h.world().frameNumber();
  }
  ASSERT_GE(endDoorsGoneAt, 0);
  EXPECT_EQ(h.world().frameNumber(), endDoorsGoneAt + 1);
  EXPECT_EQ(h.gs().ispicking, 0);
  EXPECT_EQ(h.gs().bonusauto, 0);
}

TEST_F(BonusRound, EveryPlayDrawsTwentyDistinctNumbersAndEarlierPlaysMayComeAgain) {
  // Replace the queued plays: the second draws 80 twice in a row.
  h.game().random.clearQueue();
  // Clearing also drops the door draw queued in SetUp. It has not been used yet, as the doors are
  // still sliding, so it is queued again.
  h.game().cardSeeds.clearQueue();
  g.queueDoorDraw(0);
  g.queueBalls(balls({1, 2}));
  // The full list that follows holds 80 as well, so the second play takes 21 entries to get its 20
  // balls, and the third play still starts at the head of its own list.
  g.queueBalls({80});
  g.queueBalls(balls({}));
  g.queueBalls(balls({}));  // the rest come from the generator
  ASSERT_TRUE(g.runUntil([&] { return h.gs().bonusauto == 1; }, 10));
  const std::vector<Play> plays = g.runPlays();
  ASSERT_EQ(plays.size(), static_cast<std::size_t>(kPlays));
  for (std::size_t i = 0; i < plays.size(); ++i) {
    // A set of 20 means no ball came twice, and a 0 in it would mean a slot left unfilled.
    EXPECT_EQ(plays[i].drawn.size(), 20u) << "play " << i + 1;
    EXPECT_EQ(plays[i].drawn.count(0), 0u) << "play " << i + 1;
    EXPECT_GE(*plays[i].drawn.begin(), 1);
    EXPECT_LE(*plays[i].drawn.rbegin(), 80);
  }
  std::set<int> misses;
  // The list that balls({}) makes is 61 to 80, well clear of the marked spots 1 to 3.
  for (int k = 61; k <= 80; ++k) misses.insert(k);
  EXPECT_EQ(plays[1].drawn, misses);
  EXPECT_EQ(plays[2].drawn, misses) << "a number of an earlier play is drawn again";
  EXPECT_TRUE(plays[0].drawn.count(80));
  // 2 s pause, a frame to the first ball, 20 balls 0.08 s apart, a frame to settle.
  const std::int64_t playGap = platform::frames(2.0) + 1 + 20 * platform::frames(0.08) + 1;
  EXPECT_EQ(plays[2].frame - plays[1].frame, playGap);
  EXPECT_EQ(plays[1].frame - plays[0].frame, playGap + 1) << "a repeat costs one frame";
}

// --- the end doors -------------------------------------------------------------

TEST_F(BonusRound, APayingBonusShowsItsTotalOverTheWinDoorsAndPaysOnce) {
  // Stops at the twelfth settlement, before the total is paid, so the amounts read next are the
  // starting points for the changes below.
  ASSERT_TRUE(g.runUntil([&] { return h.gs().spins == kPlays; }, 60));
  const double credit = h.gs().credit, sessionmoney = h.gs().sessionmoney;
  const double levelhealth = h.gs().levelhealth;
  EXPECT_EQ(levelhealth, 1) << "the card's own experience only";
  // Each list opens with the present value and grows when the value changes, so its size less one
  // is the number of moves.
  std::vector<double> credits{credit}, moneys{sessionmoney};
  bool overlaySeen = false;
  double levelhealthWithOverlay = -1;
  while (h.gs().ispicking == 1 && h.world().frameNumber() < 1'000'000) {
    h.runFrames(1);
    if (h.gs().credit != credits.back()) credits.push_back(h.gs().credit);
    if (h.gs().sessionmoney != moneys.back()) moneys.push_back(h.gs().sessionmoney);
    // Checked once, on the first frame that has the overlay. The win doors are already shut by
    // then, at 0 and 480.
    if (h.world().exists<screens::ControllerBonusCreditsShow>() && !overlaySeen) {
      overlaySeen = true;
      EXPECT_EQ(h.gs().bigbonus, 1);
      EXPECT_TRUE(h.world().exists<keno::BonusWinRight>());
      EXPECT_EQ(h.world().first<keno::BonusWinLeft>()->x, 0);
      EXPECT_EQ(h.world().first<keno::BonusWinRight>()->x, 480);
      const std::vector<std::string> texts = h.screenTexts();
      EXPECT_NE(std::find(texts.begin(), texts.end(), "ADDITIONAL CREDITS"), texts.end());
      // The round's total, 6 + 36.
      EXPECT_NE(std::find(texts.begin(), texts.end(), "42"), texts.end());
      // One close for the start doors and one for the end doors.
      EXPECT_EQ(h.audio().timesPlayed(art::kDoorClose), 2);
    }
    // Overwritten on each frame with the overlay up, so it ends as the last value before the
    // overlay goes.
    if (h.world().exists<screens::ControllerBonusCreditsShow>())
      levelhealthWithOverlay = h.gs().levelhealth;
  }
  EXPECT_TRUE(overlaySeen);
  EXPECT_EQ(levelhealthWithOverlay, 1) << "the bonus experience comes as the doors open";
  ASSERT_EQ(credits.size(), 2u) << "the credit moves once";
  EXPECT_NEAR(credits[1] - credits[0], kBonusTotal * kCoin, 1e-9);
  ASSERT_EQ(moneys.size(), 3u)
      << "the round's total as the doors appear, the card's pay at its end";
  EXPECT_NEAR(moneys[1] - moneys[0], kBonusTotal * kCoin, 1e-9);
  EXPECT_NEAR(moneys[2] - moneys[1], payPerCoin(3, 2) * kCoin, 1e-9);
  // 1 from the card and 3 from the paying bonus.
  EXPECT_EQ(h.gs().levelhealth, 1 + 3);
  EXPECT_EQ(h.savedValue("achievements", "levelhealth"), 4);
  EXPECT_EQ(h.gs().bigbonus, 0);
  EXPECT_FALSE(h.world().exists<keno::BonusWinLeft>());
  EXPECT_FALSE(h.world().exists<screens::ControllerBonusCreditsShow>());
  EXPECT_EQ(h.gs().gooseeggs, 0);
}

TEST(BonusRoundTopAward, EarnsItsExperienceOnlyWithTheSoundOnAndPaysTheSameEitherWay) {
  for (int music : {1, 2}) {
    BonusGame g(music);
    Harness& h = g.h;
    for (int k = 1; k <= 6; ++k) h.gs().n[k] = state::Spot::Marked;
    h.gs().numberspicked = 6;
    g.queueBalls(balls({1, 2, 3}, 4));  // four hits on six spots: 5 coins
    // With the sound off the doors make no draw, and a queued value would be left over.
    if (music == 1) g.queueDoorDraw(0);
    // Six hits on six spots is the top award. The other eleven plays miss, so this one play is the
    // whole bonus pay.
    g.queuePlays({balls({1, 2, 3, 4, 5, 6})});
    h.press<keno::StartRoll>();
    ASSERT_TRUE(g.runUntil([&] { return h.gs().spins == 1; }, 30)) << music;
    EXPECT_EQ(h.gs().paid, bonusPayPerCoin(6, 6)) << music;
    EXPECT_EQ(h.audio().timesPlayed(art::kWinJackpot), music == 1 ? 1 : 0);
    // The card gives 1, and the top award adds 5 at the play's settlement if the sound is on.
    EXPECT_EQ(h.gs().levelhealth, music == 1 ? 1 + 5 : 1) << music;
    ASSERT_TRUE(g.runToReturn());
    EXPECT_EQ(h.gs().paid, payPerCoin(6, 4) + bonusPayPerCoin(6, 6));
    EXPECT_NEAR(h.gs().credit, 5000 - kCoin + h.gs().paid * kCoin, 1e-9);
    // The 3 for a paying bonus come later and do not depend on the sound: 9 in all with it, 4
    // without.
    EXPECT_EQ(h.gs().levelhealth, (music == 1 ? 1 + 5 : 1) + 3) << music;
  }
}

TEST(BonusRoundLost, ABonusPayingNothingClosesTheLoseDoorsAndCountsAGooseEgg) {
  BonusGame g;
  Harness& h = g.h;
  g.winOnTheLastBall();
  g.queuePlays({});
  const double credit = h.gs().credit;
  ASSERT_TRUE(g.runUntil([&] { return h.gs().spins == kPlays; }, 60));
  EXPECT_EQ(h.gs().bonuspaid, 0);
  // Emptied after the last play, so the list checked at the end holds the banner calls of the
  // closing phase alone.
  h.ads().clear();
  ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::BonusLoseLeft>(); }, 5));
  EXPECT_EQ(h.gs().gooseeggs, 1);
  EXPECT_EQ(h.savedValue("fakemoney", "gooseeggs"), 1);
  EXPECT_FALSE(h.world().exists<keno::BonusText>());
  ASSERT_TRUE(g.runUntil([&] { return h.world().first<keno::BonusLoseLeft>()->speed == 0; }, 5));
  EXPECT_EQ(h.world().first<keno::BonusLoseLeft>()->x, 0);
  EXPECT_EQ(h.world().first<keno::BonusLoseRight>()->x, 480);
  EXPECT_FALSE(h.world().exists<screens::ControllerBonusCreditsShow>());
  EXPECT_EQ(h.gs().bigbonus, 0);
  // bonusauto is still 1 behind the shut lose doors, which is how runToReturn knows of plays that
  // were over before it was called.
  ASSERT_TRUE(g.runToReturn());
  EXPECT_FALSE(h.world().exists<keno::BonusLoseLeft>());
  EXPECT_FALSE(h.world().exists<keno::BonusLoseRight>());
  EXPECT_EQ(h.ads().calls(), (std::vector<std::string>{"bannerHide", "bannerShow"}));
  EXPECT_DOUBLE_EQ(h.gs().credit, credit);
  EXPECT_NEAR(h.gs().sessionmoney, payPerCoin(3, 2) * kCoin, 1e-12)
      << "the card's own pay, once the round is over";
  // Just the card's own 1: the 3 of a paying bonus are not given here.
  EXPECT_EQ(h.gs().levelhealth, 1);
  EXPECT_EQ(h.gs().paid, payPerCoin(3, 2));
  EXPECT_EQ(h.gs().hit, 2);
}

TEST(BonusRoundControls, BetAndAutoRollButtonsAreInertThroughTheBonus) {
  BonusGame g;
  Harness& h = g.h;
  g.winOnTheLastBall();
  struct Phase {
    const char* name;
    std::function<bool()> reached;
    bool autoRollInertToo;  // before the plays the auto-roll button has its own rules
  };
  // Listed in the order the game reaches them, because each wait goes on from where the last one
  // stopped. The first holds already when winOnTheLastBall returns.
  const Phase phases[] = {
      {"start doors sliding", [&] { return h.world().exists<keno::BonusActivatedLeft>(); }, false},
      {"start doors shut", [&] { return g.startDoorsShut(); }, false},
      {"first play", [&] { return h.gs().bonusauto == 1 && h.gs().marked > 3; }, true},
      {"between plays", [&] { return h.gs().spins == 5; }, true},
      {"end doors", [&] { return h.world().exists<keno::BonusWinLeft>(); }, true},
      {"end doors shut", [&] { return h.gs().bigbonus == 1; }, true},
  };
  // Queued while the start doors still slide. One play has to pay, since the last two phases wait
  // for the win doors and their total.
  g.queuePlays({balls({1, 2})});
  for (const Phase& phase : phases) {
    ASSERT_TRUE(g.runUntil(phase.reached, 60)) << phase.name;
    h.audio().clear();
    h.press<keno::BetOne>();
    h.press<keno::BetMax>();
    if (phase.autoRollInertToo) {
      EXPECT_EQ(h.world().first<keno::AutoRollButton>()->frame, 1) << phase.name;
      h.press<keno::AutoRollButton>();
      EXPECT_EQ(h.gs().autorollisactive, 0) << phase.name;
    }
    EXPECT_EQ(h.gs().bet, 1) << phase.name;
    EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0) << phase.name;
    EXPECT_EQ(h.world().first<keno::BetOne>()->frame, 1) << phase.name;
    EXPECT_EQ(h.world().first<keno::BetMax>()->frame, 1) << phase.name;
  }
  ASSERT_TRUE(g.runToReturn());
  // 3 coins for the card and 6 for the one paying play, both at bet 1; a bet raised on the way
  // would change the sum.
  EXPECT_EQ(h.gs().paid, 3 + 6) << "every play was paid on the card's bet";
}

// --- the random bonus ------------------------------------------------------------

TEST(RandomBonus, ALosingCardDrawingOneAnnouncesABonusWhoseDoorsComeFourSecondsLater) {
  BonusGame g;
  Harness& h = g.h;
  h.gs().unlockrandombonuses = 1;
  h.drag({1, 2, 3});
  g.queueBalls(balls({1}));  // one hit: a losing card
  // Shares its queue with the door draw and must come first: the losing card takes this 1 as it
  // settles, and the doors take the 0 later. The other way round the card would draw 0 and get no
  // bonus.
  h.game().random.queue(1);
  g.queueDoorDraw(0);
  g.queuePlays({balls({1, 2})});
  h.audio().clear();
  h.press<keno::StartRoll>();
  ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::RandomBonusText>(); }, 30));
  EXPECT_EQ(h.audio().timesPlayed(art::kStrumming), 1);
  EXPECT_EQ(h.gs().ispicking, 1);
  EXPECT_EQ(h.gs().losses, 1);
  EXPECT_EQ(h.gs().paid, 0);
  // An ended card would show {0} here, as its draw is cleared.
  EXPECT_EQ(drawList(h.gs()).size(), 20u) << "the losing card is not ended";

  // Runs to one frame short of four seconds after the text was seen; the next single frame has to
  // bring the doors.
  h.runFrames(platform::frames(4) - 1);
  EXPECT_FALSE(h.world().exists<keno::BonusActivatedLeft>());
  EXPECT_EQ(h.gs().ispicking, 1);
  h.runFrames(1);
  EXPECT_TRUE(h.world().exists<keno::BonusActivatedLeft>());
  EXPECT_TRUE(h.world().exists<keno::BonusActivatedRight>());
  EXPECT_EQ(h.audio().timesPlayed(art::kDoorCreak), 0) << "these doors come silently";
  EXPECT_TRUE(h.world().exists<keno::RandomBonusText>());

  ASSERT_TRUE(g.runUntil([&] { return g.startDoorsShut(); }, 5));
  EXPECT_FALSE(h.world().exists<keno::RandomBonusText>());
  EXPECT_EQ(h.gs().ispicking, 1);
  ASSERT_TRUE(g.runToReturn());
  EXPECT_EQ(h.gs().paid, bonusPayPerCoin(3, 2)) << "a losing card's pay is the bonus alone";
  // The card's one hit, not the two of the paying play.
  EXPECT_EQ(h.gs().hit, 1);
  // 5000, less 0.01 for the bet, plus 6 coins, is 5000.05.
  EXPECT_NEAR(h.gs().credit, 5000 - kCoin + bonusPayPerCoin(3, 2) * kCoin, 1e-9);
}

TEST(RandomBonus, NeverWithoutTheFeatureNorOnTheTwelfthLosingCardNorOnAnotherDraw) {
  struct Case {
    const char* name;
    int unlock, spincountBefore, chance;
    // Whether the game asks for the chance at all; if not, the queued value is still there at the
    // end.
    bool drawn;
  };
  // The first two cases queue the 1 that would bring a bonus, so it is the feature or the count
  // that stops it. The last two do make the draw and get another number.
  for (const Case c :
       {Case{"feature off", 0, 0, 1, false}, Case{"twelfth losing card", 1, 11, 1, false},
        Case{"a draw of 0", 1, 0, 0, true}, Case{"a draw of 2", 1, 5, 2, true}}) {
    BonusGame g;
    Harness& h = g.h;
    h.gs().unlockrandombonuses = c.unlock;
    h.gs().spincount = c.spincountBefore;
    h.drag({1, 2, 3});
    g.queueBalls(balls({}));
    h.game().random.queue(c.chance);
    h.audio().clear();
    h.press<keno::StartRoll>();
    ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }, 30)) << c.name;
    EXPECT_FALSE(h.world().exists<keno::RandomBonusText>()) << c.name;
    EXPECT_EQ(h.audio().timesPlayed(art::kStrumming), 0) << c.name;
    EXPECT_EQ(h.game().random.queued(), c.drawn ? 0u : 1u) << c.name;
    // A losing card moves the count on by one whether or not the feature is unlocked, and the
    // count wraps at kLossesPerInterstitial.
    EXPECT_EQ(h.gs().spincount, (c.spincountBefore + 1) % state::kLossesPerInterstitial) << c.name;
    // Outlasts the four seconds a random bonus waits before its doors, so a late one would be
    // caught.
    h.runSeconds(6);
    EXPECT_FALSE(h.world().exists<keno::BonusActivatedLeft>()) << c.name;
    EXPECT_EQ(h.gs().ispicking, 0) << c.name;
  }
}

}  // namespace
