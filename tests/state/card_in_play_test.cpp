#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "keno/card_draw.h"
#include "keno/record_rules.h"
#include "keno/start_roll.h"
#include "screens/start_up_notice.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool hasCardInPlay(const std::string& text) {
  return text.find("[cardinplay]") != std::string::npos;
}

// What the player keeps of a card: the saved money, tallies and experience,
// and the history.
struct Kept {
  std::vector<double> values;
  std::string history;
  bool operator==(const Kept&) const = default;
  friend void PrintTo(const Kept& k, std::ostream* os) {
    for (double v : k.values) *os << v << ' ';
    *os << '\n' << k.history;
  }
};

Kept keptBy(const Harness& h) {
  Kept k;
  for (const char* key : {"credit", "overall", "wins", "losses", "gooseeggs", "bestwin"})
    k.values.push_back(h.savedValue("fakemoney", key));
  k.values.push_back(h.savedValue("achievements", "levelhealth"));
  k.values.push_back(h.savedValue("achievements", "level"));
  k.history = contents(h.saveFolder() / "cardhistory.txt");
  return k;
}

// The card the seeds of session 7 give card number 1, marked so that it
// catches the balls chosen of its draw: `lastBall` the twentieth among them.
struct CardCase {
  const char* name;
  bool catchFirst;   // the first ball is a hit
  bool catchLast;    // the twentieth ball is a hit: with a win, a bonus round
  bool randomBonus;  // random bonuses unlocked and the one chance in fifty given
};

struct FileState {
  std::string save, history;
};

// Every state the two files pass through while the card is charged, drawn,
// settled and any bonus round played to its end: the files as a game stopped
// at that frame leaves them.
std::vector<FileState> filesThroughTheCard(const CardCase& c, Kept& end) {
  Harness h;
  h.bootToGameScreen();
  h.gs().bet = 1;
  h.gs().music = 2;  // no door voice: the doors draw nothing
  if (c.randomBonus) h.gs().unlockrandombonuses = 1;
  // Kept, as play would keep them: the restarted game must play by them too.
  h.game().save.save(h.gs(), {state::SaveKey::music, state::SaveKey::unlockrandombonuses});
  const auto balls = keno::CardDraw::balls(h.game().cardSeeds.seedFor(h.game().lastCard + 1), 0);
  std::vector<int> marks;
  if (c.catchFirst) marks.push_back(balls[0]);
  if (c.catchLast) marks.push_back(balls[19]);
  for (int k = 1; marks.size() < 3; ++k)
    if (std::find(balls.begin(), balls.end(), k) == balls.end()) marks.push_back(k);
  for (int k : marks) h.gs().n[k] = state::Spot::Marked;
  h.gs().numberspicked = 3;
  if (c.randomBonus) h.game().random.queue(1);
  h.press<keno::StartRoll>();
  const auto history = h.saveFolder() / "cardhistory.txt";
  std::vector<FileState> files{{h.saveFileText(), contents(history)}};
  while ((h.gs().ispicking == 1 || h.gs().bonusauto == 1) && h.world().frameNumber() < 100000) {
    h.runFrames(1);
    const FileState now{h.saveFileText(), contents(history)};
    if (now.save != files.back().save || now.history != files.back().history) files.push_back(now);
  }
  h.runSeconds(3);  // the win doors' experience, any level-up
  EXPECT_EQ(h.gs().ispicking, 0) << "the card did not end";
  end = keptBy(h);
  return files;
}

class CardRecall : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardRecall, AGameStoppedAtAnyCommitFinishesTheCardAsItWouldHaveEnded) {
  const CardCase& c = GetParam();
  Kept uninterrupted;
  const std::vector<FileState> files = filesThroughTheCard(c, uninterrupted);
  int recalled = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE("file " + std::to_string(i) + ":\n" + files[i].save);
    Harness restarted(files[i].save);
    std::ofstream(restarted.saveFolder() / "cardhistory.txt", std::ios::binary) << files[i].history;
    // The chance of a random bonus is cosmetic: a stop before the loss is
    // counted asks it again at the start-up.
    if (c.randomBonus) restarted.game().random.queue(1);
    ASSERT_TRUE(restarted.boot());
    restarted.runSeconds(1);  // a level-up the avatar makes
    EXPECT_EQ(keptBy(restarted), uninterrupted);
    EXPECT_FALSE(hasCardInPlay(restarted.saveFileText()));
    const std::string& notice = restarted.game().startUpNotice;
    if (hasCardInPlay(files[i].save)) {
      ++recalled;
      EXPECT_NE(notice.find("WHEN THE GAME STOPPED"), std::string::npos) << notice;
    } else {
      EXPECT_TRUE(notice.empty());
    }
    for (const state::PlayRecord& r : restarted.game().history.records())
      EXPECT_TRUE(keno::followsTheRules(r));
  }
  EXPECT_GE(recalled, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfCard, CardRecall,
                         ::testing::Values(CardCase{"Loss", false, false, false},
                                           CardCase{"WinWithItsBonusRound", true, true, false},
                                           CardCase{"LossWithARandomBonusRound", false, false,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CardRecall, TheNoticeNamesTheResult) {
  Harness h("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=100\n");
  ASSERT_TRUE(h.boot());
  const state::CardSeed seed = h.game().cardSeeds.seedFor(1);
  const auto balls = keno::CardDraw::balls(seed, 0);
  // Two of three: 3 coins of 25 cents, no bonus (the last ball missed).
  std::string marks;
  std::vector<int> picked{balls[0], balls[1]};
  for (int k = 1; picked.size() < 3; ++k)
    if (std::find(balls.begin(), balls.end(), k) == balls.end()) picked.push_back(k);
  std::sort(picked.begin(), picked.end());
  for (int k : picked) marks += (k < 10 ? "0" : "") + std::to_string(k);
  Harness again(
      "[prefs]\nfirstlaunch=1\ndenom=25\n[fakemoney]\ncredit=99.75\n[cardinplay]\nwager=0.25\n"
      "card=1\nseed=" +
      state::hexOf(seed) + "\nbet=1\ndenom=25\nspots=3\nmarks=" + marks + "\n");
  ASSERT_TRUE(again.boot());
  EXPECT_EQ(again.game().startUpNotice,
            "THE CARD IN PLAY WHEN THE GAME STOPPED: 2 OF 3, WON $0.75");
  EXPECT_DOUBLE_EQ(again.gs().credit, 100.5);
  EXPECT_TRUE(again.showsText(again.game().startUpNotice));
}

// Files of earlier versions hold no seed: their card is refunded, their
// round's winnings paid.
TEST(CardRecall, ARecordWithNoSeedIsRefundedAndTheNoticeGoesAfterAWhile) {
  struct Case {
    const char* record;
    double credit;
    const char* notice;
  };
  for (const Case& c :
       {Case{"wager=2.5", 102.5, "THE CARD LEFT IN PLAY LAST TIME WAS REFUNDED: $2.50"},
        Case{"bonuswon=0.36", 100.36, "THE BONUS LEFT IN PLAY LAST TIME PAID ITS WINNINGS: $0.36"},
        Case{"wager=-5", 100, ""}, Case{"bonuswon=1e300", 100, ""},
        Case{"wager=2.5\ncard=3\nseed=zz\nbet=1\ndenom=250\nspots=3\nmarks=010203", 102.5,
             "THE CARD LEFT IN PLAY LAST TIME WAS REFUNDED: $2.50"}}) {
    SCOPED_TRACE(c.record);
    Harness h(std::string("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=100\n[cardinplay]\n") +
              c.record + "\n");
    ASSERT_TRUE(h.boot());
    EXPECT_DOUBLE_EQ(h.gs().credit, c.credit);
    EXPECT_DOUBLE_EQ(h.savedValue("fakemoney", "credit"), c.credit);
    EXPECT_EQ(h.game().startUpNotice, c.notice);
    EXPECT_FALSE(hasCardInPlay(h.saveFileText()));
    EXPECT_EQ(h.world().count<screens::StartUpNotice>(), c.notice[0] ? 1 : 0);
    h.runSeconds(screens::StartUpNotice::kShownSeconds + 0.1);
    EXPECT_EQ(h.world().count<screens::StartUpNotice>(), 0);
    EXPECT_TRUE(h.game().startUpNotice.empty());
  }
}

}  // namespace
