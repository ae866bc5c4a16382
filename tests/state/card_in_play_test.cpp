/*
 * Plays a scripted card with its bonus, keeps each distinct state of the save file on the way, and
 * checks that a restart from any of them leaves the player's money whole. The first test boots a
 * new harness from each collected file and compares credit minus overall with the value taken
 * before the wager. The second boots hand-written files holding one record under [cardinplay] and
 * follows its notice until it disappears. In the scripted run the balls must be queued before
 * StartRoll is pressed, so that the draws are known.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "keno/bonus_doors.h"
#include "keno/start_roll.h"
#include "screens/screens.h"
#include "screens/start_up_notice.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

using testing_support::balls;

// Ball numbers count from 1 and the queued values from 0, so ball 3 goes in as 2.
void queue(Harness& h, const std::vector<int>& numbers) {
  for (int k : numbers) h.game().random.queue(k - 1);
}

bool hasCardInPlay(const std::string& text) {
  return text.find("[cardinplay]") != std::string::npos;
}

// Every state of the file while a card is charged, drawn, settled and opens a
// bonus whose first play pays 36 coins: the file as a game stopped at that
// frame would leave it.
std::vector<std::string> filesThroughACardAndItsBonus(double& creditLessOverall) {
  Harness h;
  h.bootToGameScreen();
  h.gs().bet = 1;
  h.gs().music = 2;  // no door voice: the door pair draws nothing
  h.drag({1, 2, 3});
  // Read before the press. Credit and overall should move by the same amount on a wager or a win,
  // so this difference is what every restart must reproduce.
  creditLessOverall = h.gs().credit - h.gs().overall;
  queue(h, balls({1}, 2));     // two hits, the last ball one of them: 3 coins and a bonus
  queue(h, balls({1, 2, 3}));  // the first play: three hits, 18 coins doubled
  // Plays 2 to 12 score nothing, which keeps the bonus total at the first play's 18 x 2 = 36.
  for (int play = 2; play <= 12; ++play) queue(h, balls({}));
  h.press<keno::StartRoll>();
  std::vector<std::string> files{h.saveFileText()};
  // The frame limit keeps a card that never ends from hanging the test; the check on ispicking
  // then reports it.
  while (h.gs().ispicking == 1 && h.world().frameNumber() < 100000) {
    h.runFrames(1);
    // Only a change from the last kept file is stored, so frames that write nothing add no
    // restart.
    if (h.saveFileText() != files.back()) files.push_back(h.saveFileText());
  }
  EXPECT_EQ(h.gs().ispicking, 0) << "the card did not end";
  EXPECT_EQ(h.gs().bonuspaid, 0);
  EXPECT_EQ(h.gs().paid, 3 + 36);
  return files;
}

TEST(CardInPlay, AGameStoppedAtAnyMomentOfACardAndItsBonusRestartsWithItsMoneyWhole) {
  double creditLessOverall = 0;
  const std::vector<std::string> files = filesThroughACardAndItsBonus(creditLessOverall);
  int refunds = 0, bonusPayments = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i) + ":\n" + files[i]);
    Harness restarted(files[i]);
    ASSERT_TRUE(restarted.boot());
    const state::GameState& s = restarted.gs();
    EXPECT_NEAR(s.credit - s.overall, creditLessOverall, 1e-9)
        << "money was made or lost by stopping the game";
    EXPECT_LE(s.wins + s.losses, 1) << "the card was counted twice";
    EXPECT_FALSE(hasCardInPlay(restarted.saveFileText())) << "the card was settled only in memory";
    const std::string& notice = restarted.game().startUpNotice;
    if (hasCardInPlay(files[i])) {
      // The comparison adds 0 or 1, so the totals count the files whose restart gave each kind of
      // notice.
      refunds += notice.find("REFUNDED") != std::string::npos;
      bonusPayments += notice.find("PAID ITS WINNINGS") != std::string::npos;
      EXPECT_FALSE(notice.empty());
      EXPECT_TRUE(restarted.showsText(notice)) << "the title screen does not tell the player";
    } else {
      EXPECT_TRUE(notice.empty());
    }
  }
  EXPECT_EQ(refunds, 1) << "the charged card, before its result";
  EXPECT_EQ(bonusPayments, 1) << "after the paying play, before the round's end";
}

TEST(CardInPlay, TheRefundAndTheBonusWinningsReachTheCreditAndTheNoticeGoesAfterAWhile) {
  struct Case {
    const char* record;
    double credit;
    const char* notice;
  };
  // The last two records hold amounts outside the accepted range: they pay nothing and show
  // nothing, yet the record must still leave the file.
  for (const Case& c :
       {Case{"wager=2.5", 102.5, "THE CARD LEFT IN PLAY LAST TIME WAS REFUNDED: $2.50"},
        Case{"bonuswon=0.36", 100.36, "THE BONUS LEFT IN PLAY LAST TIME PAID ITS WINNINGS: $0.36"},
        Case{"wager=-5", 100, ""}, Case{"bonuswon=1e300", 100, ""}}) {
    SCOPED_TRACE(c.record);
    Harness h(std::string("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=100\n[cardinplay]\n") +
              c.record + "\n");
    ASSERT_TRUE(h.boot());
    EXPECT_DOUBLE_EQ(h.gs().credit, c.credit);
    EXPECT_DOUBLE_EQ(h.savedValue("fakemoney", "credit"), c.credit);
    EXPECT_EQ(h.game().startUpNotice, c.notice);
    EXPECT_FALSE(hasCardInPlay(h.saveFileText()));
    // An empty notice has the terminator as its first character, which makes the expected count 0.
    EXPECT_EQ(h.world().count<screens::StartUpNotice>(), c.notice[0] ? 1 : 0);
    h.runSeconds(screens::StartUpNotice::kShownSeconds + 0.1);
    EXPECT_EQ(h.world().count<screens::StartUpNotice>(), 0);
    EXPECT_TRUE(h.game().startUpNotice.empty());
  }
}

}  // namespace
