/*
 * Checks that keys do what touches on the matching controls do. The main test plays two games side
 * by side, one by keys and one by touches, and compares a written-out state after every step. Its
 * steps form one continuous game, so each refusal depends on what the earlier steps left behind.
 * The other tests follow single keys on the title, game and unlockables screens, including the
 * message for a missing feature and the help panel.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "art/sounds.h"
#include "keno/auto_roll_button.h"
#include "keno/bet_max.h"
#include "keno/bet_one.h"
#include "keno/erase.h"
#include "keno/open_button_long.h"
#include "keno/quick_pick.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "screens/home_button.h"
#include "screens/key_help.h"
#include "screens/play.h"
#include "screens/screens.h"
#include "screens/unlockables.h"
#include "screens/unlockables_key.h"
#include "tests/harness.h"

namespace {

using platform::GameKey;
using testing_support::Harness;

// What a step may change, written out so two games can be compared.
std::string snapshot(Harness& h) {
  const state::GameState& s = h.gs();
  std::string marks;
  // One digit per spot, 1 to 80, from the number behind its state, so a difference in a single
  // mark makes the two texts differ. Index 0 is not a spot and is left out.
  for (int k = 1; k <= 80; ++k) marks += static_cast<char>('0' + static_cast<int>(s.n[k]));
  return std::string(h.world().screen()->name) + " bet " + std::to_string(s.bet) + " credit " +
         std::to_string(s.credit) + " speed " + std::to_string(s.speedpick) + " show " +
         std::to_string(s.showcredits) + " auto " + std::to_string(s.autorollisactive) +
         " picking " + std::to_string(s.ispicking) + " marks " + marks;
}

// One row of the script: the key for one game, the touch for the other, and how long both then run
// before they are compared.
struct Step {
  GameKey key;
  std::function<void(Harness&)> touch;
  double settle;           // seconds of play after the step
  const char* shows = "";  // a part of the snapshot after it
};

template <class T>
std::function<void(Harness&)> touching() {
  // Names the control by type only, and looks for it when the step is run, so the table can be
  // built before either game exists.
  return [](Harness& h) { h.press<T>(); };
}

// One game played by keys and one by touches, step by step, the same draw; only
// the touches click.
TEST(Keyboard, EachKeyDoesWhatATouchOnItsControlDoesRefusalsIncluded) {
  // The order matters. Start is tried before there is a bet, then again with bet and marks. The 30
  // seconds after the refused Erase let the card finish, so the last Unlockables is accepted where
  // the earlier one was not.
  const std::vector<Step> steps{
      {GameKey::Start, touching<keno::StartRoll>(), 0.5, "picking 0"},  // refused: no bet, no marks
      {GameKey::BetOne, touching<keno::BetOne>(), 0.2},
      {GameKey::BetMax, touching<keno::BetMax>(), 0.2},
      {GameKey::QuickPick, touching<keno::QuickPick>(), 3},
      {GameKey::Erase, touching<keno::Erase>(), 0.2},
      {GameKey::QuickPick, touching<keno::QuickPick>(), 3},
      {GameKey::Speed, touching<keno::SpeedPick>(), 0.2},
      {GameKey::CreditSwitch, touching<keno::OpenButtonLong>(), 0.2},
      {GameKey::Start, touching<keno::StartRoll>(), 1, "picking 1"},
      {GameKey::Home, touching<screens::HomeButton>(), 0.2,
       "ClassicRoom"},                                                   // refused: a card in play
      {GameKey::Unlockables, touching<screens::UnlockablesKey>(), 0.2},  // likewise
      {GameKey::AutoRoll, touching<keno::AutoRollButton>(), 0.2},  // no button without the feature
      {GameKey::Erase, touching<keno::Erase>(), 30},               // refused during the card
      {GameKey::Unlockables, touching<screens::UnlockablesKey>(), 0.5},
  };
  Harness byKey, byTouch;
  for (Harness* h : {&byKey, &byTouch}) h->bootToGameScreen();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    byKey.key(steps[i].key);
    // Without this frame the key game would lag one frame behind the touch game at every step.
    byKey.runFrames(1);  // a touch takes two frames, down and up
    steps[i].touch(byTouch);
    for (Harness* h : {&byKey, &byTouch}) h->runSeconds(steps[i].settle);
    // Stops at the first difference, since every later step builds on this state.
    ASSERT_EQ(snapshot(byKey), snapshot(byTouch)) << "step " << i;
    EXPECT_NE(snapshot(byKey).find(steps[i].shows), std::string::npos) << "step " << i;
  }
  EXPECT_EQ(byKey.world().screen(), &screens::kUnlockablesRoom);
  EXPECT_EQ(byKey.audio().timesPlayed(art::kMenuSelect), 0) << "keys never click";
  // Proves that the touches were heard at all, so that the zero above means something. Refused
  // touches need not click, hence a lower bound and not a count.
  EXPECT_GT(byTouch.audio().timesPlayed(art::kMenuSelect), 5);
}

TEST(Keyboard, AutomaticRollingByItsKeyWhenTheFeatureIsOn) {
  Harness h;
  h.boot();
  // Switched on before Play opens the game screen, where the button stands only with the feature.
  h.gs().unlockautoroll = 1;
  h.press<screens::Play>();
  // Start is refused without bet and marks, so the game gets both before the key is tried.
  h.key(GameKey::BetOne);
  h.drag({1, 2, 3});
  h.key(GameKey::AutoRoll);
  EXPECT_EQ(h.gs().autorollisactive, 1);
  EXPECT_EQ(h.gs().ispicking, 1);
}

TEST(Keyboard, UnlockablesKeyOnTheTitleGoesThroughTheWipe) {
  Harness h;
  h.boot();
  h.key(GameKey::Unlockables);
  // Set as soon as the key is taken, while the title screen is still up; the move itself follows
  // the wipe.
  EXPECT_EQ(h.gs().comingfromhome, 1);
  EXPECT_TRUE(h.runUntil([&] { return h.world().screen() == &screens::kUnlockablesRoom; }, 5));
  h.runSeconds(1);
  h.key(GameKey::Home);  // the unlockables screen's way back
  EXPECT_TRUE(h.runUntil([&] { return h.world().screen() == &screens::kGameStart; }, 5));
}

TEST(Keyboard, SpaceOrEnterOnTheTitlePressesPlay) {
  Harness h;
  h.boot();
  h.key(GameKey::Start);
  EXPECT_TRUE(h.runUntil([&] { return h.world().screen() == &screens::kClassicRoom; }, 2));
}

// The auto-roll button stands only while the feature is switched on; A says why
// nothing happens, and changes nothing.
TEST(Keyboard, AWithoutAutomaticRollingSaysWhenItComes) {
  struct Case {
    int level, switchedOn;
    const char* says;
  };
  const Case cases[] = {
      {12, 0, "AUTOMATIC ROLLING UNLOCKS AT LEVEL 400"},
      {400, 0, "SWITCH IT ON ON THE UNLOCKABLES SCREEN"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.boot();
    // Level and switch are set before the game screen is entered, as its button depends on them.
    h.gs().level = c.level;
    h.gs().unlockautoroll = c.switchedOn;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
    // With a bet and three marks in place, only the missing feature can keep the card from
    // starting.
    h.press<keno::BetOne>();
    h.drag({1, 2, 3});
    h.key(GameKey::AutoRoll);
    h.runFrames(1);
    EXPECT_TRUE(h.showsText(c.says)) << "level " << c.level;
    EXPECT_EQ(h.gs().autorollisactive, 0);
    EXPECT_EQ(h.gs().ispicking, 0);
  }
}

TEST(Keyboard, F1ShowsTheKeysAndHidesThemAgain) {
  Harness h;
  h.boot();
  h.key(GameKey::Help);
  ASSERT_TRUE(h.world().exists<screens::KeyHelp>());
  EXPECT_TRUE(h.showsText("SPACE OR ENTER"));
  EXPECT_TRUE(h.showsText("AUTOMATIC ROLLING"));
  // The same key closes the panel. Both the object and its text are checked, before and after.
  h.key(GameKey::Help);
  EXPECT_FALSE(h.world().exists<screens::KeyHelp>());
  EXPECT_FALSE(h.showsText("SPACE OR ENTER"));
}

}  // namespace
