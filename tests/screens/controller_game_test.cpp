/*
 * Sets fields of the game state by hand and checks which texts the game screen then draws, with
 * their places and colours. Each test starts from a harness already booted to that screen, writes
 * to the state through h.gs(), and asks the harness for the drawn texts. The pay column has no
 * handle of its own, so its rows are put together from texts that share a height.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "screens/screens.h"
#include "tests/harness.h"
#include "tests/pay_table_cases.h"

namespace {

using platform::colors::kGreen;
using platform::colors::kRed;
using testing_support::Harness;
using Text = platform::RecordingCanvas::Text;

class ReadOuts : public ::testing::Test {
 protected:
  ReadOuts() { h.bootToGameScreen(); }
  // Only ever adds marks: those of an earlier, larger call stay. Clear n first where the marks
  // themselves must match the count.
  void mark(int spots) {
    for (int k = 1; k <= spots; ++k) h.gs().n[k] = state::Spot::Marked;
    // The marks are written past the game's own controls, so the count has to be set along with
    // them.
    h.gs().numberspicked = spots;
  }
  // The pay column's rows: hit count and pay, top to bottom, with the pay's colour.
  struct PayRow {
    std::string hits, pay;
    platform::Color color;
  };
  // Pairs each hit count at x 25 with the pay at x 195 on exactly the same y. Rows come in the
  // order they were drawn, not sorted, and a hit count without a pay beside it gives no row.
  std::vector<PayRow> payColumn() {
    std::vector<PayRow> rows;
    const std::vector<Text> texts = h.drawnTexts();
    for (const Text& t : texts) {
      // The x alone does not tell a row: the HIT caption stands at 25 too.
      if (t.x != 25 || t.y < 150 || t.y > 300) continue;
      for (const Text& pay : texts)
        if (pay.x == 195 && pay.y == t.y) rows.push_back({t.text, pay.text, pay.color});
    }
    return rows;
  }
  Harness h;
};

// Every card size, on the card and in a bonus play: a row for each paying hit
// count, lowest first, paying the bet times the table (times the bonus factor).
TEST_F(ReadOuts, ThePayColumnShowsEveryPayingRowAtTheBetTimesTheTable) {
  h.gs().bet = 2;
  for (const int bonus : {0, 1}) {
    h.gs().bonusauto = bonus;
    for (int spots = keno::kMinSpots; spots <= keno::kMaxSpots; ++spots) {
      SCOPED_TRACE(testing::Message() << spots << " spots, bonus " << bonus);
      mark(spots);
      std::vector<std::pair<std::string, std::string>> expected, shown;
      for (const testing_support::PayCase& c : testing_support::payTableCases()) {
        // A hit count that pays nothing has no row on the screen, so it is left out here as well.
        if (c.spots != spots || c.paidPerCoin == 0) continue;
        const int perCoin = bonus ? testing_support::bonusPayPerCoin(spots, c.hits) : c.paidPerCoin;
        // The 2 is the bet set above: 5 per coin must read as 10.
        expected.emplace_back(std::to_string(c.hits), std::to_string(2 * perCoin));
      }
      for (const PayRow& r : payColumn()) shown.emplace_back(r.hits, r.pay);
      // Comparing whole lists also catches a missing row, an extra row and a wrong order.
      EXPECT_EQ(shown, expected);
    }
  }
}

TEST_F(ReadOuts, OnlyTheHeadersShowWithFewerThanThreeSpots) {
  for (int spots : {0, 1, 2}) {
    // Puts every spot back to plain, since mark() never takes a mark away.
    h.gs().n.fill(state::Spot::Plain);
    mark(spots);
    EXPECT_TRUE(payColumn().empty());
    EXPECT_TRUE(h.showsText("HITS"));
    EXPECT_TRUE(h.showsText("WIN"));
    EXPECT_TRUE(h.showsText("OPS"));
    EXPECT_TRUE(h.showsText("V 3.1"));
  }
}

TEST_F(ReadOuts, TheRowOfTheLiveHitCountFlashesRed) {
  mark(10);
  h.gs().bet = 1;
  h.gs().hit = 5;
  // With 10 spots and 5 hits, a colorchange of 1 turns the row of 5 red, and 0 turns it back to
  // green.
  h.gs().colorchange = 1;
  for (const PayRow& r : payColumn()) EXPECT_EQ(r.color, r.hits == "5" ? kRed : kGreen) << r.hits;
  h.gs().colorchange = 0;
  for (const PayRow& r : payColumn()) EXPECT_EQ(r.color, kGreen);
  // No row stands for 3 hits on 10 spots, so nothing may turn red even in the red phase.
  h.gs().hit = 3;
  h.gs().colorchange = 1;
  for (const PayRow& r : payColumn()) EXPECT_EQ(r.color, kGreen) << "3 hits pay nothing on 10";
}

TEST_F(ReadOuts, TheCoinValueIsShadowedAndRisesWithTheAutoRollButton) {
  struct Case {
    int denom;
    const char* text;
  };
  // denom is in cents: 25 stays in cents, 2500 becomes $25. The $1 case has to come last, because
  // the check of the raised text below looks for it.
  for (const Case c : {Case{25, "25\u00a2"}, Case{2500, "$25"}, Case{100, "$1"}}) {
    h.gs().denom = c.denom;
    const std::vector<Text> texts = h.drawnTexts();
    std::vector<Text> found;
    for (const Text& t : texts)
      if (t.text == c.text) found.push_back(t);
    // The shadow is drawn first, two pixels right of and below the face, so that the face covers
    // it. The count must hold before found[1] is read.
    ASSERT_EQ(found.size(), 2u) << c.text;
    EXPECT_EQ(found[0].color, platform::colors::kBlack);
    EXPECT_EQ(found[0].x, 915);
    EXPECT_EQ(found[0].y, 572);
    EXPECT_EQ(found[1].x, 913);
    EXPECT_EQ(found[1].y, 570);
  }
  h.gs().unlockautoroll = 1;
  // Counts the matches, as a loop that met no white $1 would otherwise pass unnoticed.
  int raised = 0;
  for (const Text& t : h.drawnTexts()) {
    if (t.text != "$1" || t.color != platform::colors::kWhite) continue;
    EXPECT_EQ(t.y, 545);
    ++raised;
  }
  EXPECT_EQ(raised, 1);
}

TEST_F(ReadOuts, TheCreditShowsInCoinsOrInDollars) {
  h.boot();
  // Coin value and credit are in place before the screen is entered. 499995 cents in coins of 5
  // make 99999.
  h.gs().denom = 5;
  h.gs().credit = 4999.95;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  const Text* coins = h.findText("99999");
  ASSERT_NE(coins, nullptr);
  EXPECT_EQ(coins->x, 845);
  h.gs().showcredits = 2;
  EXPECT_TRUE(h.showsText("$4999.95"));
  EXPECT_FALSE(h.showsText("99999"));
}

TEST_F(ReadOuts, ThePromptTellsWhatToDoOnlyWhileNoCardIsInPlay) {
  EXPECT_TRUE(h.showsText("MAKE BET - MARK SPOTS AND TOUCH START"));
  // One cent of session is enough to change the prompt.
  h.gs().session = 0.01;
  EXPECT_TRUE(h.showsText("CHANGE BET OR TOUCH START"));
  h.gs().ispicking = 1;
  EXPECT_FALSE(h.showsText("CHANGE BET OR TOUCH START"));
  EXPECT_FALSE(h.showsText("MAKE BET - MARK SPOTS AND TOUCH START"));
}

TEST_F(ReadOuts, TheLastNumberCaptionShowsAfterACardButNotInTheBonus) {
  EXPECT_FALSE(h.showsText("LAST"));
  h.gs().gameover = 1;
  const Text* last = h.findText("LAST");
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->color, platform::colors::kCyan);
  EXPECT_TRUE(h.showsText("NUMBER"));
  // gameover is still 1 here, so it is the bonus alone that hides the caption.
  h.gs().bonusauto = 1;
  EXPECT_FALSE(h.showsText("LAST"));
}

TEST_F(ReadOuts, TheBonusReadOutsCountThePlays) {
  h.gs().bonusauto = 1;
  h.gs().bonuspaid = 42;
  h.gs().spins = 5;
  EXPECT_TRUE(h.showsText("BONUS CREDITS WON = 42"));
  EXPECT_TRUE(h.showsText("ALL WINS x2"));
  EXPECT_TRUE(h.showsText("PLAYS: 5"));
  // 5 plays made and 7 left add up to 12.
  EXPECT_TRUE(h.showsText("PLAYS LEFT: 7"));
}

TEST_F(ReadOuts, TheHitCaptionMovesAsideForTheAnimatedAvatar) {
  const Text* hit = h.findText("HIT");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->x, 25);
  h.gs().unlockanimatedneska = 1;
  // Looked up again, because the state change shows only in newly drawn texts.
  hit = h.findText("HIT");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->x, 125);
}

TEST_F(ReadOuts, TheLevelPanelShowsLevelAndProgress) {
  h.gs().level = 57;
  // The progress is cut, not rounded: 57.8 reads 57%, not 58%.
  h.gs().levelhealth = 57.8;
  EXPECT_TRUE(h.showsText("LEVEL"));
  EXPECT_TRUE(h.showsText("57"));
  EXPECT_TRUE(h.showsText("57%"));
}

}  // namespace
