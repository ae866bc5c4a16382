/*
 * Checks which coin values a player may choose at each level, what choosing one changes and saves,
 * and how values are written. Each test boots the game from a small save text that sets the level,
 * then inspects or presses the value buttons. A locked button is recognised by its frame and by a
 * badge lying at a fixed offset from it. The chosen value is held in cents in denom and reaches
 * the game screen only when that screen is entered.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/sounds.h"
#include "keno/denomination_button.h"
#include "progression/its_locked.h"
#include "screens/screens.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// Builds the save text the harness boots from. The level and the hidden bet switch must be there
// before boot, because the buttons are checked right after it.
std::string fileAtLevel(int level, int hiddenBet = 0) {
  return "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=" + std::to_string(level) +
         "\nunlockhiddenbet=" + std::to_string(hiddenBet) + "\n";
}

// Whether the button carries a lock badge at its badge offset.
template <class T>
bool badged(Harness& h) {
  // The button must exist, as its position is read without a check. Callers therefore count the
  // $100 button first, which is absent at the lower levels.
  const T* button = h.world().first<T>();
  bool found = false;
  h.world().forEach<progression::ItsLocked>([&](const progression::ItsLocked& b) {
    // Badge and button are matched by position alone, so moving the badge means changing these
    // offsets too.
    found |= b.x == button->x + 4 && b.y == button->y + 27;
  });
  return found;
}

struct LockCase {
  int level;
  int hiddenBet;
  bool dollarLocked;
  bool fiftyLocked;
  int hundredPresent;  // 0 absent, 1 present
  bool hundredLocked;
};

class DenominationLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(DenominationLocks, FollowTheLevelAndTheHiddenBetSwitch) {
  const LockCase& c = GetParam();
  Harness h(fileAtLevel(c.level, c.hiddenBet));
  h.boot();
  h.runFrames(1);
  // Frame 2 is the locked look; it has to agree with the badge.
  EXPECT_EQ(h.world().first<keno::De100>()->frame == 2, c.dollarLocked);
  EXPECT_EQ(badged<keno::De100>(h), c.dollarLocked);
  EXPECT_EQ(badged<keno::De5000>(h), c.fiftyLocked);
  EXPECT_EQ(h.world().count<keno::De10000>(), c.hundredPresent);
  if (c.hundredPresent) {
    EXPECT_EQ(badged<keno::De10000>(h), c.hundredLocked);
    EXPECT_EQ(h.world().first<keno::De10000>()->frame == 2, c.hundredLocked);
  }
  EXPECT_FALSE(badged<keno::De50>(h));
}

// The cases sit on both sides of the limits at 50 and 750. The switch does nothing at 749, where
// the $100 button is still absent; at 750 the button is there, and the switch decides whether it
// is locked.
INSTANTIATE_TEST_SUITE_P(Levels, DenominationLocks,
                         ::testing::Values(LockCase{1, 0, true, true, 0, false},
                                           LockCase{49, 0, true, true, 0, false},
                                           LockCase{50, 0, false, true, 0, false},
                                           LockCase{300, 0, false, false, 0, false},
                                           LockCase{749, 1, false, false, 0, false},
                                           LockCase{750, 0, false, false, 1, true},
                                           LockCase{750, 1, false, false, 1, false}));

TEST(Denomination, TheUnlockLevelOfEachValue) {
  struct Step {
    int level;
    int cents;
  };
  // At each unlock level the value becomes choosable; one level below it is not.
  for (const Step s :
       {Step{50, 100}, Step{100, 500}, Step{150, 1000}, Step{200, 2500}, Step{300, 5000}}) {
    for (int level : {s.level - 1, s.level}) {
      Harness h(fileAtLevel(level));
      h.boot();
      h.runFrames(1);
      // Every value has a button type of its own, so each type is searched and the match is kept
      // through the common base.
      platform::Object* target = nullptr;
      h.world().forEach<keno::De100>([&](auto& b) {
        if (b.cents() == s.cents) target = &b;
      });
      h.world().forEach<keno::De500>([&](auto& b) {
        if (b.cents() == s.cents) target = &b;
      });
      h.world().forEach<keno::De1000>([&](auto& b) {
        if (b.cents() == s.cents) target = &b;
      });
      h.world().forEach<keno::De2500>([&](auto& b) {
        if (b.cents() == s.cents) target = &b;
      });
      h.world().forEach<keno::De5000>([&](auto& b) {
        if (b.cents() == s.cents) target = &b;
      });
      ASSERT_NE(target, nullptr);
      h.press(*target);
      // The press is made at both levels, and the value may change only at the second. For 100
      // cents, level 49 must leave denom as it was and level 50 must set it.
      EXPECT_EQ(h.gs().denom == s.cents, level == s.level) << s.cents << " at " << level;
    }
  }
}

TEST(Denomination, APressChoosesAndSavesTheValue) {
  Harness h(fileAtLevel(1));
  h.boot();
  h.press<keno::De25>();
  EXPECT_EQ(h.gs().denom, 25);
  EXPECT_EQ(h.savedValue("prefs", "denom"), 25);
  h.runFrames(1);
  EXPECT_EQ(h.world().first<keno::De25>()->frame, 1);
  EXPECT_EQ(h.world().first<keno::De5>()->frame, 0);
}

TEST(Denomination, PressingTheChosenOrALockedValueDoesNothing) {
  Harness h(fileAtLevel(1));
  h.boot();
  h.audio().clear();
  // Taken after boot, so that only saves made by the two presses would show.
  const int commits = h.game().save.commits();
  h.press<keno::De1>();    // already chosen
  h.press<keno::De500>();  // locked
  EXPECT_EQ(h.gs().denom, 1);
  EXPECT_EQ(h.game().save.commits(), commits);
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0);
}

TEST(Denomination, TheChosenValueReachesTheGameScreenAtItsNextEntry) {
  // Level 60 lies above the 50 that the $1 coin needs.
  Harness h(fileAtLevel(60));
  h.boot();
  h.press<keno::De100>();
  h.gs().credit = 250;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  EXPECT_EQ(h.gs().denom2, 1);
  // $250 in coins of $1 make 250 credits; in 1 cent coins it would be 25000.
  EXPECT_EQ(h.gs().credits, 250);
  EXPECT_TRUE(h.showsText("$1"));
}

TEST(Denomination, CoinValuesAreWrittenInCentsOrDollars) {
  struct Case {
    int cents;
    const char* text;
  };
  // Below 100 cents the text is the number with a cent sign; from 100 on it is whole dollars, so
  // 2500 becomes $25.
  for (const Case c : {Case{1, "1\u00a2"}, Case{25, "25\u00a2"}, Case{50, "50\u00a2"},
                       Case{100, "$1"}, Case{2500, "$25"}, Case{10000, "$100"}})
    EXPECT_EQ(keno::coinValueText(c.cents).view(), c.text);
}

}  // namespace
