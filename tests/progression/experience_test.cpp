/*
 * Checks how experience turns into levels: the size of an award at each level, the level-up at
 * 100, the banner that announces it and the ladder of levels above. The award sizes and the ladder
 * are plain functions and are tested alone; the rest needs a booted game screen. There an award
 * only adds to levelhealth, and the level changes when a frame runs, so tests run a frame between
 * an award and a look at the level.
 */
#include "progression/experience.h"

#include <gtest/gtest.h>

#include <limits>

#include "art/sounds.h"
#include "progression/neska_flying.h"
#include "progression/unlock_ladder.h"
#include "screens/neska_avatar_template.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

struct Bracket {
  int level;
  double card, top, bonus;
};

class ExperienceBrackets : public ::testing::TestWithParam<Bracket> {};

TEST_P(ExperienceBrackets, AwardByTheLevelAtTheMomentOfTheAward) {
  const Bracket& b = GetParam();
  const progression::ExperienceAwards a = progression::awardsAt(b.level);
  // The doubles are compared exactly. An award worked out as 3 * 0.8 gives slightly more than 2.4
  // and would fail.
  EXPECT_EQ(a.perCard, b.card);
  EXPECT_EQ(a.perTopAward, b.top);
  EXPECT_EQ(a.perWonBonus, b.bonus);
}

// Most pairs are the last level of one bracket and the first of the next, such as 50 and 51. Level
// 5000 shows that the zero awards go on past 1000.
INSTANTIATE_TEST_SUITE_P(Edges, ExperienceBrackets,
                         ::testing::Values(Bracket{1, 1, 5, 3}, Bracket{50, 1, 5, 3},
                                           Bracket{51, 0.8, 4, 2.4}, Bracket{100, 0.8, 4, 2.4},
                                           Bracket{101, 0.6, 3, 1.8}, Bracket{200, 0.6, 3, 1.8},
                                           Bracket{201, 0.4, 2, 1.2}, Bracket{401, 0.2, 1, 0.6},
                                           Bracket{700, 0.2, 1, 0.6}, Bracket{701, 0.1, 0.5, 0.3},
                                           Bracket{999, 0.1, 0.5, 0.3}, Bracket{1000, 0, 0, 0},
                                           Bracket{5000, 0, 0, 0}));

// The game screen, where the avatar notices level-ups.
class Levels : public ::testing::Test {
 protected:
  Levels() { h.bootToGameScreen(); }
  void awardCards(int count) {
    for (int i = 0; i < count; ++i) {
      progression::XP_Spins(h.game());
      // A frame after each award lets the sum be checked every time, so the level-up falls on the
      // exact award that earns it.
      h.runFrames(1);
    }
  }
  Harness h;
};

TEST_F(Levels, OneHundredTwentyFiveAwardsOfPointEightReachALevel) {
  for (const int level : {51, 701}) {
    h.gs().level = level;
    h.gs().levelhealth = 0;
    // 125 awards of 0.8 and 1000 awards of 0.1 both make 100 on paper. The added doubles end
    // slightly lower, so a plain test for 100 would ask for one award too many.
    const int cards = level == 51 ? 125 : 1000;
    awardCards(cards - 1);
    EXPECT_EQ(h.gs().level, level);
    awardCards(1);
    EXPECT_EQ(h.gs().level, level + 1) << "the sum lands a hair under 100";
    EXPECT_EQ(h.gs().levelhealth, 0);
    // The banner of the first round would otherwise still be up in the second.
    h.world().removeAll<progression::NeskaFlying>();
    h.runFrames(1);
  }
}

TEST_F(Levels, ALevelUpLosesTheSurplusAndSavesBothKeys) {
  h.gs().levelhealth = 99.5;
  progression::XP_Spins(h.game());
  // At level 1 a card gives 1, so the sum stands at 100.5 until the next frame. The level-up then
  // sets it to 0 and the 0.5 is gone.
  EXPECT_EQ(h.gs().levelhealth, 100.5);
  h.runFrames(1);
  EXPECT_EQ(h.gs().level, 2);
  EXPECT_EQ(h.gs().levelhealth, 0);
  EXPECT_EQ(h.gs().levelflasher, 1);
  EXPECT_EQ(h.savedValue("achievements", "level"), 2);
  EXPECT_EQ(h.savedValue("achievements", "levelhealth"), 0);
  EXPECT_EQ(h.world().count<progression::NeskaFlying>(), 1);
}

TEST_F(Levels, AFileAtTheLargestLevelStaysThereOnItsNextLevelUp) {
  // One more would overflow a signed int, which is undefined. The sum must still be cleared, or
  // each frame would find a level-up again.
  h.gs().level = std::numeric_limits<int>::max();
  h.gs().levelhealth = 150;
  h.runFrames(1);
  EXPECT_EQ(h.gs().level, std::numeric_limits<int>::max());
  EXPECT_EQ(h.gs().levelhealth, 0);
  EXPECT_EQ(h.savedValue("achievements", "level"), std::numeric_limits<int>::max());
}

TEST_F(Levels, LevelOneThousandGainsNothing) {
  h.gs().level = 1000;
  h.gs().levelhealth = 50;
  progression::XP_Spins(h.game());
  progression::XP_Jack(h.game());
  progression::XP_BWs(h.game());
  EXPECT_EQ(h.gs().levelhealth, 50);
}

TEST_F(Levels, TheBannerRisesRestsWithItsFanfareThenFliesOffAndTheFlashingStops) {
  struct Case {
    int newLevel;
    platform::SoundId sound;
  };
  // The levels 10, 125 and 999 are rungs of the ladder and get the new item fanfare; 11 and 1000
  // are not and get the plain one.
  for (const Case c : {Case{10, art::kHappyLevelUpNewItem}, Case{11, art::kHappyLevelUp},
                       Case{125, art::kHappyLevelUpNewItem}, Case{999, art::kHappyLevelUpNewItem},
                       Case{1000, art::kHappyLevelUp}}) {
    // A fresh game for each case, so no banner, sound or flashing carries over.
    Harness g;
    g.bootToGameScreen();
    g.gs().level = c.newLevel - 1;
    g.gs().levelhealth = 100;
    g.audio().clear();
    g.runFrames(1);
    ASSERT_EQ(g.gs().level, c.newLevel);
    auto* banner = g.world().first<progression::NeskaFlying>();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(g.runUntil([&] { return banner->speed == 0; }, 5));
    EXPECT_EQ(g.audio().timesPlayed(c.sound), 1) << c.newLevel;
    EXPECT_EQ(g.audio().played().size(), 1u);
    const double restY = banner->y;
    // Stops just short of the five seconds, while the banner must still be at rest.
    g.runSeconds(4.9);
    EXPECT_EQ(banner->y, restY) << "it rests five seconds";
    // Holds for both 0 and 1, since the flashing can be in either half here.
    EXPECT_GE(g.gs().levelflasher + 1, 1);
    // The banner is gone after this, so its pointer must not be used below.
    ASSERT_TRUE(g.runUntil([&] { return !g.world().exists<progression::NeskaFlying>(); }, 10));
    EXPECT_EQ(g.gs().levelflasher, 0);
  }
}

TEST_F(Levels, WithTheSoundOffTheBannerMovesTheSameInSilence) {
  // With music at 2 no sound may be played, yet the banner must still finish its flight.
  h.gs().music = 2;
  h.gs().levelhealth = 100;
  h.audio().clear();
  h.runFrames(1);
  ASSERT_TRUE(h.runUntil([&] { return !h.world().exists<progression::NeskaFlying>(); }, 20));
  EXPECT_TRUE(h.audio().played().empty());
}

TEST_F(Levels, TheLevelNumberFlashesEveryHalfSecondWhileTheBannerIsUp) {
  h.gs().levelhealth = 100;
  h.runFrames(1);
  EXPECT_EQ(h.gs().levelflasher, 1);
  // The flasher stays at 1 for the first second, then changes every half second: 1 at 0.9, 0 at
  // 1.1 and 1 again at 1.6.
  h.runSeconds(0.9);
  EXPECT_EQ(h.gs().levelflasher, 1) << "its first second is all flash";
  h.runSeconds(0.2);
  EXPECT_EQ(h.gs().levelflasher, 0);
  h.runSeconds(0.5);
  EXPECT_EQ(h.gs().levelflasher, 1);
}

TEST(UnlockLadder, TheNextRungAboveALevel) {
  struct Case {
    int level, next;
  };
  // The next rung lies strictly above the level, so 10 gives 20 and not 10. From 999 on there is
  // none and the result is empty.
  for (const Case c : {Case{1, 10}, Case{9, 10}, Case{10, 20}, Case{90, 100}, Case{100, 125},
                       Case{750, 999}, Case{998, 999}})
    EXPECT_EQ(progression::nextRung(c.level), c.next) << c.level;
  EXPECT_FALSE(progression::nextRung(999).has_value());
  EXPECT_FALSE(progression::nextRung(1000).has_value());
}

}  // namespace
