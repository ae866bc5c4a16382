/*
 * Presses the bet, speed, credit and Start buttons on the game screen and checks the state, the
 * saved preferences, the click sounds and the frame each button shows. Frame 0 marks a bet or
 * Start button that can be used and frame 1 one that is refused; on the speed button the frame
 * gives the speed instead. The tests put the game in a given situation by setting its state or
 * creating objects directly, then press.
 */
#include <gtest/gtest.h>

#include "ads/ad_transparent.h"
#include "art/sounds.h"
#include "keno/banners.h"
#include "keno/bet_max.h"
#include "keno/bet_one.h"
#include "keno/crown.h"
#include "keno/open_button_long.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// GoogleTest builds the fixture anew for every test, so bets and speeds start from their defaults
// each time.
class Wager : public ::testing::Test {
 protected:
  Wager() { h.bootToGameScreen(); }
  int clicks() { return h.audio().timesPlayed(art::kMenuSelect); }
  template <class T>
  double frameOf() {
    // A frame is run first so that the button can update its picture after a change made directly
    // to the state.
    h.runFrames(1);
    return h.world().first<T>()->frame;
  }
  Harness h;
};

TEST_F(Wager, BetOneRaisesTheBetToTenAndThenStops) {
  for (int expected = 1; expected <= 10; ++expected) {
    EXPECT_EQ(frameOf<keno::BetOne>(), 0);
    h.press<keno::BetOne>();
    EXPECT_EQ(h.gs().bet, expected);
  }
  EXPECT_EQ(frameOf<keno::BetOne>(), 1);
  EXPECT_EQ(frameOf<keno::BetMax>(), 1);
  // Drops the sounds of the earlier presses, so that clicks() counts just the two refused ones.
  h.audio().clear();
  h.press<keno::BetOne>();
  h.press<keno::BetMax>();
  EXPECT_EQ(h.gs().bet, 10);
  EXPECT_EQ(clicks(), 0);
}

TEST_F(Wager, BetMaxSetsTen) {
  h.press<keno::BetOne>();
  h.press<keno::BetMax>();
  EXPECT_EQ(h.gs().bet, 10);
}

TEST_F(Wager, TheFirstBetPressAfterAFinishedCardOpensANewCard) {
  for (bool max : {false, true}) {
    // The old bet of 7 must not carry over: the first press on BetOne gives 1, not 8.
    h.gs().bet = 7;
    h.gs().gameover = 1;
    h.gs().runthru = 0;
    h.world().create<keno::Crown>(60, 395);
    EXPECT_EQ(frameOf<keno::BetOne>(), 0);
    if (max) {
      h.press<keno::BetMax>();
    } else {
      h.press<keno::BetOne>();
    }
    EXPECT_EQ(h.gs().bet, max ? 10 : 1);
    EXPECT_EQ(h.gs().runthru, 1);
    EXPECT_EQ(h.gs().gameover, 0);
    EXPECT_EQ(h.world().count<keno::Crown>(), 1) << "the markers stay on show";
    if (!max) {
      // The new card is open by now, so this press adds to the bet instead of starting again from
      // 1.
      h.press<keno::BetOne>();
      EXPECT_EQ(h.gs().bet, 2);
    }
    // Without this the second pass would find two crowns where it expects one.
    h.world().removeAll<keno::Crown>();
  }
}

TEST_F(Wager, TheBetButtonsAreRefusedWhileSomethingElseHoldsTheCard) {
  struct Hold {
    const char* what;
    void (*apply)(Harness&);
  };
  const Hold holds[] = {
      {"overlay", [](Harness& h) { h.world().create<ads::AdTransparent>(0, 0); }},
      {"random bonus", [](Harness& h) { h.world().create<keno::RandomBonusText>(0, 0); }},
      {"automatic rolling", [](Harness& h) { h.gs().autorollisactive = 1; }},
      {"a card in play", [](Harness& h) { h.gs().ispicking = 1; }},
      {"a bonus round",
       [](Harness& h) {
         h.gs().bonusauto = 1;
         h.gs().ispicking = 1;
       }},
  };
  for (const Hold& hold : holds) {
    // A new game for each hold, so that one hold cannot hide the failure of another.
    Harness fresh;
    fresh.bootToGameScreen();
    // Well below ten, so a refusal cannot come from the bet's upper limit.
    fresh.gs().bet = 3;
    fresh.world().create<keno::Crown>(60, 395);  // even with a finished card on show
    hold.apply(fresh);
    fresh.audio().clear();
    fresh.press<keno::BetOne>();
    fresh.press<keno::BetMax>();
    EXPECT_EQ(fresh.gs().bet, 3) << hold.what;
    EXPECT_EQ(fresh.audio().timesPlayed(art::kMenuSelect), 0) << hold.what;
    EXPECT_EQ(fresh.world().first<keno::BetOne>()->frame, 1) << hold.what;
    EXPECT_EQ(fresh.world().first<keno::BetMax>()->frame, 1) << hold.what;
  }
}

// One overlay blocks the buttons, as the test above shows, but two do not. Replacing the count
// with a plain check for presence would break this.
TEST_F(Wager, TwoOverlaysAreNotTheOneThatBlocks) {
  h.world().create<ads::AdTransparent>(0, 0);
  h.world().create<ads::AdTransparent>(0, 0);
  h.press<keno::BetOne>();
  EXPECT_EQ(h.gs().bet, 1);
}

TEST_F(Wager, TheSpeedCyclesAndIsSavedEachTime) {
  // The speed starts at 2, and after 3 it returns to 1.
  for (int expected : {3, 1, 2, 3}) {
    h.press<keno::SpeedPick>();
    EXPECT_EQ(h.gs().speedpick, expected);
    EXPECT_EQ(h.savedValue("prefs", "speedpick"), expected);
    EXPECT_EQ(frameOf<keno::SpeedPick>(), expected - 1);
  }
}

TEST_F(Wager, TheCreditSwitchAlternatesAndIsSavedEachTime) {
  for (int expected : {2, 1, 2}) {
    h.press<keno::OpenButtonLong>();
    EXPECT_EQ(h.gs().showcredits, expected);
    EXPECT_EQ(h.savedValue("prefs", "showcredits"), expected);
  }
}

TEST_F(Wager, SpeedAndCreditSwitchesIgnorePressesDuringACardOrUnderTheOverlay) {
  for (int overlay : {0, 1}) {
    Harness fresh;
    fresh.bootToGameScreen();
    if (overlay) {
      fresh.world().create<ads::AdTransparent>(0, 0);
    } else {
      fresh.gs().ispicking = 1;
    }
    // Taken after the set-up, so that commits made while booting do not count.
    const int commits = fresh.game().save.commits();
    fresh.press<keno::SpeedPick>();
    fresh.press<keno::OpenButtonLong>();
    EXPECT_EQ(fresh.gs().speedpick, 2);
    EXPECT_EQ(fresh.gs().showcredits, 1);
    EXPECT_EQ(fresh.game().save.commits(), commits);
    EXPECT_EQ(fresh.audio().timesPlayed(art::kMenuSelect), 0);
  }
}

// The same banner does refuse the bet buttons, so the two kinds of button need separate
// conditions.
TEST_F(Wager, ARandomBonusBannerDoesNotStopTheSpeedOrCreditSwitch) {
  h.world().create<keno::RandomBonusText>(0, 0);
  h.press<keno::SpeedPick>();
  h.press<keno::OpenButtonLong>();
  EXPECT_EQ(h.gs().speedpick, 3);
  EXPECT_EQ(h.gs().showcredits, 2);
}

TEST_F(Wager, StartShowsWhetherItCanBeUsed) {
  EXPECT_EQ(frameOf<keno::StartRoll>(), 1) << "no bet";
  h.press<keno::BetOne>();
  // Two marks are one short of the smallest card; the drag over 3 below adds the third.
  h.drag({1, 2});
  EXPECT_EQ(frameOf<keno::StartRoll>(), 1) << "two spots";
  h.drag({3});
  EXPECT_EQ(frameOf<keno::StartRoll>(), 0);
  h.gs().autorollisactive = 1;
  EXPECT_EQ(frameOf<keno::StartRoll>(), 1) << "automatic rolling";
}

}  // namespace
