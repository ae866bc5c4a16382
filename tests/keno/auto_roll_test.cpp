/*
 * Checks when automatic rolling starts a card, charges for it and stops, to the exact frame.
 * AutoRollGame sets up the game screen, and its frame() compares the money wagered before and
 * after every frame it runs, so a card started twice or on top of another is counted. The tests
 * queue balls and random numbers first, then press a button, run to a state and step through the
 * pause: one frame short of its end there must be no new card, one frame later there must be one.
 * Frames run straight through the harness are not watched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "keno/auto_roll_button.h"
#include "keno/banners.h"
#include "keno/bonus_doors.h"
#include "keno/crown.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "screens/screens.h"
#include "tests/harness.h"

namespace {

using testing_support::balls;
using testing_support::Harness;

constexpr double kCoin = 0.01;  // the start-up coin value
// Waits from the end of a card, or of a bonus, to the next card. They are in frames so that a test
// can stop one frame short.
const int kPauseAfterCard = platform::frames(2.0);
const int kPauseAfterBonus = platform::frames(1.5);

// A game screen at bet 1 with the given spots marked and the auto-roll button
// when the feature is on. Its frames watch that every card start is charged once
// and that none starts while another card is in play.
class AutoRollGame {
 public:
  // Random bonuses are switched off so that a losing card cannot turn into a bonus by chance;
  // tests that want one switch them on again. An empty list leaves the card without marks.
  explicit AutoRollGame(std::initializer_list<int> marks = {1, 2, 3}, int unlockautoroll = 1) {
    h.boot();
    h.gs().unlockautoroll = unlockautoroll;
    h.gs().unlockrandombonuses = 0;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    h.gs().bet = 1;
    h.gs().speedpick = 3;
    h.drag(marks);
  }

  // Counts cards by the money wagered: at one coin of 1 cent, 0.02 wagered means 2 cards. Rounding
  // absorbs the binary error of adding cents. The count holds only while the bet stays 1 and the
  // coin value stays at kCoin.
  long long cardsStarted() { return std::llround(h.gs().sessionwagered / kCoin); }

  void frame() {
    // Read before the frame runs, because a card that starts sets ispicking itself and would then
    // look like a start over a card in play.
    const bool inPlay = h.gs().ispicking == 1;
    const long long before = cardsStarted();
    h.runFrames(1);
    const long long started = cardsStarted() - before;
    if (started > 1) ++doubleStarts;
    if (started > 0 && inPlay) ++startsOverACardInPlay;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  // Same contract as the harness's runUntil, but through frame(), so the wait is watched too. It
  // returns right after the frame that made `done` true, and the pauses are counted from there.
  bool runUntil(const std::function<bool()>& done, double seconds = 60) {
    for (int i = 0; i < platform::frames(seconds); ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }
  template <class T>
  void press() {
    // A failed ASSERT leaves only this function and the test goes on. The centre is copied first,
    // so the object is not touched after a frame has run. The press takes two watched frames,
    // which the pause tests subtract.
    const T* o = h.world().first<T>();
    ASSERT_NE(o, nullptr);
    const double x = o->centreX(), y = o->centreY();
    h.world().pushInput({platform::InputEvent::Type::Down, x, y});
    frame();
    h.world().pushInput({platform::InputEvent::Type::Up, x, y});
    frame();
  }
  void pressAutoRoll() { press<keno::AutoRollButton>(); }

  void queueBalls(const std::vector<int>& numbers) {
    for (int k : numbers) h.game().cardSeeds.queueBall(k);
  }
  // Needs the game screen: the object is used without a null check.
  keno::StartRoll& start() { return *h.world().first<keno::StartRoll>(); }
  bool nextCardScheduled() { return start().timerRunning(keno::StartRoll::kRandomBonusOrNextCard); }
  int banners() { return h.world().count<keno::AutoRollText>(); }
  // Not the opposite of startDoorsShut(): without a left door both are false, and so they are for
  // a negative speed.
  bool startDoorsSliding() {
    const auto* left = h.world().first<keno::BonusActivatedLeft>();
    return left && left->speed > 0;
  }
  bool startDoorsShut() {
    const auto* left = h.world().first<keno::BonusActivatedLeft>();
    return left && left->speed == 0;
  }

  int doubleStarts = 0;
  int startsOverACardInPlay = 0;
  Harness h;
};

void expectOneCardAtATime(const AutoRollGame& g, const char* what = "") {
  EXPECT_EQ(g.doubleStarts, 0) << what;
  EXPECT_EQ(g.startsOverACardInPlay, 0) << what;
}

// --- the button ------------------------------------------------------------------

TEST(AutoRoll, WithoutTheFeatureThereIsNoButtonAndNothingRolls) {
  AutoRollGame g({1, 2, 3}, 0);
  EXPECT_FALSE(g.h.world().exists<keno::AutoRollButton>());
  // Three seconds outlast the two-second pause, so a card scheduled on entering the screen would
  // have started by now.
  g.run(platform::frames(3.0));
  EXPECT_EQ(g.h.gs().autorollisactive, 0);
  EXPECT_EQ(g.cardsStarted(), 0);
  EXPECT_FALSE(g.h.world().exists<keno::AutoRollText>());
}

TEST(AutoRoll, TheButtonIsInertWithoutABetOrWithFewerThanThreeMarks) {
  struct Case {
    int bet, marks;
  };
  // The first case lacks only the bet, the second is one mark short, the third has no marks at
  // all.
  for (const Case c : {Case{0, 3}, Case{1, 2}, Case{1, 0}}) {
    AutoRollGame g({});
    Harness& h = g.h;
    h.gs().bet = c.bet;
    // The marks are written straight into the state, so numberspicked has to be set to match.
    for (int k = 1; k <= c.marks; ++k) h.gs().n[k] = state::Spot::Marked;
    h.gs().numberspicked = c.marks;
    h.runFrames(1);
    EXPECT_EQ(h.world().first<keno::AutoRollButton>()->frame, 1);
    h.audio().clear();
    g.pressAutoRoll();
    EXPECT_EQ(h.gs().autorollisactive, 0) << c.bet << " " << c.marks;
    EXPECT_TRUE(h.audio().played().empty());
    EXPECT_EQ(h.gs().ispicking, 0);
    EXPECT_EQ(h.gs().credit, 5000);
    EXPECT_EQ(g.banners(), 0);
  }
}

TEST(AutoRoll, SwitchingOnChargesOneCardAtOnceAndShowsTheBanner) {
  AutoRollGame g;
  Harness& h = g.h;
  EXPECT_EQ(h.world().first<keno::AutoRollButton>()->frame, 0);
  h.audio().clear();
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 1);
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 1);
  EXPECT_EQ(h.gs().ispicking, 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  EXPECT_DOUBLE_EQ(h.gs().credit, 5000 - kCoin);
  // The charge must be on disk as soon as the card starts, not only in memory.
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), 5000 - kCoin);
  EXPECT_EQ(g.banners(), 1);
  EXPECT_TRUE(g.start().timerRunning(keno::StartRoll::kDrawBall));
  // One more frame lets the pictures follow the state. Across these tests the button shows 0 when
  // ready, 1 when inert, 2 when rolling and 3 during bonus plays.
  h.runFrames(1);
  EXPECT_EQ(h.world().first<keno::AutoRollButton>()->frame, 2);
  EXPECT_EQ(h.world().first<keno::StartRoll>()->frame, 1);
}

// --- card after card ---------------------------------------------------------------

TEST(AutoRoll, TheNextCardStartsTwoSecondsAfterAWonOrALostCard) {
  for (bool won : {false, true}) {
    AutoRollGame g;
    Harness& h = g.h;
    // Two of three marks hit pay 3 coins, and the last ball, 63, is a miss, so no bonus follows.
    // The losing card draws 80 down to 61.
    g.queueBalls(won ? balls({1, 2}) : balls({}));
    g.pressAutoRoll();
    ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
    EXPECT_EQ(h.gs().paid, won ? 3 : 0);
    // Taken after the win is paid, so the later comparison sees the next card's charge alone.
    const double credit = h.gs().credit;
    h.audio().clear();
    g.run(kPauseAfterCard - 1);
    EXPECT_EQ(g.cardsStarted(), 1) << won;
    EXPECT_EQ(h.gs().ispicking, 0);
    EXPECT_EQ(g.banners(), 1);
    g.run(1);
    EXPECT_EQ(g.cardsStarted(), 2) << won;
    EXPECT_EQ(h.gs().ispicking, 1);
    EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0) << "a card started by itself is silent";
    EXPECT_DOUBLE_EQ(h.gs().credit, credit - kCoin) << "each later card is charged as it starts";
    EXPECT_EQ(h.savedValue("fakemoney", "credit"), h.gs().credit);
    EXPECT_EQ(h.gs().hit, 0) << "the last card's results are cleared";
    EXPECT_EQ(h.world().count<keno::Crown>(), 0);
    EXPECT_EQ(g.banners(), 1);
    expectOneCardAtATime(g);
  }
}

TEST(AutoRoll, ABonusSchedulesTheNextCardAtItsEndOneAndAHalfSecondsLater) {
  AutoRollGame g;
  Harness& h = g.h;
  // The second hit falls on the twentieth ball, which is what earns the bonus here.
  g.queueBalls(balls({1}, 2));
  h.game().random.queue(0);  // the start doors' draw: no voice
  g.pressAutoRoll();
  ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::BonusActivatedLeft>(); }));
  EXPECT_FALSE(g.nextCardScheduled());
  EXPECT_EQ(g.banners(), 1) << "the banner stays until the doors open";
  ASSERT_TRUE(g.runUntil([&] { return h.gs().bonusauto == 1; }));
  EXPECT_EQ(g.banners(), 0);
  EXPECT_EQ(h.world().first<keno::AutoRollButton>()->frame, 3);
  h.audio().clear();
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 1) << "the plays cannot switch it off";
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0);
  // The bonus plays run long, so the limit is 120 seconds instead of the usual 60.
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }, 120));
  EXPECT_EQ(g.banners(), 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(kPauseAfterBonus - 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(1);
  EXPECT_EQ(g.cardsStarted(), 2);
  expectOneCardAtATime(g);
}

TEST(AutoRoll, ARandomBonusTakesTheBannerAndTheNextCardWaitsForTheBonusToEnd) {
  AutoRollGame g;
  Harness& h = g.h;
  h.gs().unlockrandombonuses = 1;
  g.queueBalls(balls({1}));  // one hit: a losing card
  // Queued numbers are used in order, so the one that grants the bonus must come before the one
  // for the doors.
  h.game().random.queue(1);  // the one chance in fifty
  h.game().random.queue(0);  // the start doors' draw
  g.pressAutoRoll();
  ASSERT_TRUE(g.runUntil([&] { return h.world().exists<keno::RandomBonusText>(); }));
  EXPECT_EQ(g.banners(), 0);
  // The card counts as in play through the announcement, so frame() would catch a new one starting
  // under it.
  EXPECT_EQ(h.gs().ispicking, 1);
  g.run(platform::frames(4.0) - 1);
  EXPECT_FALSE(h.world().exists<keno::BonusActivatedLeft>());
  g.run(1);
  EXPECT_TRUE(h.world().exists<keno::BonusActivatedLeft>()) << "the doors come, not a card";
  EXPECT_EQ(g.cardsStarted(), 1);
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }, 120));
  EXPECT_EQ(g.banners(), 1);
  g.run(kPauseAfterBonus - 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(1);
  EXPECT_EQ(g.cardsStarted(), 2);
  expectOneCardAtATime(g);
}

// --- switching off -----------------------------------------------------------------

TEST(AutoRoll, SwitchingOffDuringADrawLetsTheCardFinishAndBePaidAndNoCardFollows) {
  AutoRollGame g;
  Harness& h = g.h;
  g.queueBalls(balls({1, 2}));
  g.pressAutoRoll();
  // Five balls in, the press lands in the middle of the draw.
  ASSERT_TRUE(g.runUntil([&] { return h.gs().marked >= 5; }));
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 0);
  EXPECT_EQ(g.banners(), 0);
  EXPECT_EQ(h.gs().ispicking, 1);
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
  EXPECT_EQ(h.gs().paid, 3);
  EXPECT_DOUBLE_EQ(h.gs().credit, 5000 - kCoin + 3 * kCoin);
  EXPECT_FALSE(g.nextCardScheduled());
  // Six seconds is three times the pause, long enough for a wrongly scheduled card to show itself.
  g.run(platform::frames(6.0));
  EXPECT_EQ(g.cardsStarted(), 1);
  EXPECT_EQ(h.gs().ispicking, 0);
}

TEST(AutoRoll, SwitchingOffInThePauseStillStartsTheScheduledCardButNoneAfterIt) {
  AutoRollGame g;
  Harness& h = g.h;
  g.queueBalls(balls({}));
  g.queueBalls(balls({}));  // the scheduled card loses too
  g.pressAutoRoll();
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
  const int waited = platform::frames(0.5);
  g.run(waited);
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 0);
  EXPECT_EQ(g.banners(), 0);
  EXPECT_TRUE(g.nextCardScheduled());
  // The press used two frames of the pause, and the last 1 stops one frame before its end.
  // Switching off does not restart or cancel the running timer.
  g.run(kPauseAfterCard - waited - 2 - 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(1);
  EXPECT_EQ(g.cardsStarted(), 2);
  EXPECT_DOUBLE_EQ(h.gs().credit, 5000 - 2 * kCoin);
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
  EXPECT_EQ(h.gs().losses, 2);
  EXPECT_FALSE(g.nextCardScheduled());
  g.run(platform::frames(6.0));
  EXPECT_EQ(g.cardsStarted(), 2);
  expectOneCardAtATime(g);
}

// --- switching on while a card or a bonus is under way ----------------------------------

struct BusyCase {
  // One moment to switch on automatic rolling: `prepare` starts a card by hand, `pressWhen` tells
  // when to press the button, and the pause depends on whether that card ends with a bonus.
  const char* what;
  void (*prepare)(AutoRollGame&);
  bool (*pressWhen)(AutoRollGame&);
  int pauseAfterTheRunningCard;
};

// The balls are queued before the press, since the press already starts the card.
void manualLosingCard(AutoRollGame& g) {
  g.queueBalls(balls({}));
  g.press<keno::StartRoll>();
}

void manualRandomBonus(AutoRollGame& g) {
  // The constructor switched random bonuses off, so this has to come after it.
  g.h.gs().unlockrandombonuses = 1;
  g.queueBalls(balls({1}));
  g.h.game().random.queue(1);
  g.h.game().random.queue(0);
  g.press<keno::StartRoll>();
}

void manualBonusWin(AutoRollGame& g) {
  g.queueBalls(balls({1}, 2));
  g.h.game().random.queue(0);
  g.press<keno::StartRoll>();
}

// GoogleTest finds this through the argument's namespace, so it must stay beside BusyCase. A
// failure then prints the case's words instead of its bytes.
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.what; }

class AutoRollSwitchedOnWhileBusy : public ::testing::TestWithParam<BusyCase> {};

TEST_P(AutoRollSwitchedOnWhileBusy, RunsOneCardAtATimeAndTheRunningCardSchedulesTheNext) {
  const BusyCase& c = GetParam();
  AutoRollGame g;
  Harness& h = g.h;
  c.prepare(g);
  ASSERT_EQ(g.cardsStarted(), 1);
  ASSERT_TRUE(g.runUntil([&] { return c.pressWhen(g); }));
  ASSERT_EQ(h.gs().ispicking, 1);
  h.audio().clear();
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 1);
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 1);
  EXPECT_EQ(g.cardsStarted(), 1) << "no second card beside the running one";
  bool bannerDuringPlays = false;
  ASSERT_TRUE(g.runUntil(
      [&] {
        // Sampled inside the condition, which runs before every frame, so a banner that shows for
        // a single frame of the plays is still noticed.
        bannerDuringPlays = bannerDuringPlays || (h.gs().bonusauto == 1 && g.banners() > 0);
        return h.gs().ispicking == 0;
      },
      120));
  EXPECT_FALSE(bannerDuringPlays) << "the banner is off the screen through a bonus";
  EXPECT_EQ(g.cardsStarted(), 1);
  EXPECT_EQ(g.banners(), 1);
  EXPECT_TRUE(g.nextCardScheduled());
  g.run(c.pauseAfterTheRunningCard - 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(1);
  EXPECT_EQ(g.cardsStarted(), 2);
  EXPECT_EQ(h.gs().ispicking, 1);
  // A second timer left behind by the press would show up here as a third card or as a start over
  // the one in play.
  g.run(platform::frames(1.0));
  EXPECT_EQ(g.cardsStarted(), 2);
  EXPECT_EQ(g.banners(), 1);
  expectOneCardAtATime(g);
}

INSTANTIATE_TEST_SUITE_P(
    AutoRollBusy, AutoRollSwitchedOnWhileBusy,
    ::testing::Values(
        BusyCase{"a START card mid-draw", manualLosingCard,
                 [](AutoRollGame& g) { return g.h.gs().marked >= 5; }, kPauseAfterCard},
        BusyCase{"a START card settling", manualLosingCard,
                 [](AutoRollGame& g) { return g.h.gs().gameover == 1; }, kPauseAfterCard},
        BusyCase{"a random bonus announced", manualRandomBonus,
                 [](AutoRollGame& g) { return g.h.world().exists<keno::RandomBonusText>(); },
                 kPauseAfterBonus},
        BusyCase{"start doors sliding", manualBonusWin,
                 [](AutoRollGame& g) { return g.startDoorsSliding(); }, kPauseAfterBonus},
        BusyCase{"start doors shut", manualBonusWin,
                 [](AutoRollGame& g) { return g.startDoorsShut(); }, kPauseAfterBonus},
        BusyCase{"start doors just opened", manualBonusWin,
                 [](AutoRollGame& g) {
                   // The short gap after the doors open and before the first play, when bonusauto
                   // is still 0.
                   return g.h.world().exists<keno::BonusText>() && g.h.gs().bonusauto == 0;
                 },
                 kPauseAfterBonus}),
    [](const ::testing::TestParamInfo<BusyCase>& info) {
      // Test names may hold only letters and digits here, so "a START card mid-draw" becomes
      // "aSTARTcardmiddraw". What remains must still differ from case to case.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST(AutoRoll, SwitchedOffAndOnInThePauseOnlyTheScheduledCardStarts) {
  AutoRollGame g;
  Harness& h = g.h;
  g.queueBalls(balls({}));
  g.queueBalls(balls({}));
  g.pressAutoRoll();
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
  const int waited = platform::frames(0.5);
  g.run(waited);
  g.pressAutoRoll();
  g.pressAutoRoll();
  EXPECT_EQ(h.gs().autorollisactive, 1);
  EXPECT_EQ(g.cardsStarted(), 1) << "the scheduled card is the next one";
  EXPECT_EQ(g.banners(), 1);
  // Two presses took four frames of the pause. The second one must neither start a card nor set
  // the timer afresh, or the count would be off.
  g.run(kPauseAfterCard - waited - 4 - 1);
  EXPECT_EQ(g.cardsStarted(), 1);
  g.run(1);
  EXPECT_EQ(g.cardsStarted(), 2);
  ASSERT_TRUE(g.runUntil([&] { return h.gs().ispicking == 0; }));
  ASSERT_TRUE(g.nextCardScheduled()) << "and it schedules the one after as usual";
  // Runs exactly the frames the timer has left, so the third card starts on the last of them. Its
  // balls are not queued, as only its start matters.
  g.run(g.start().timerLeft(keno::StartRoll::kRandomBonusOrNextCard));
  EXPECT_EQ(g.cardsStarted(), 3);
  expectOneCardAtATime(g);
}

}  // namespace
