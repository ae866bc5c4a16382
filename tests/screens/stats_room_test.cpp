#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "art/sounds.h"
#include "keno/odds_text.h"
#include "keno/pay_table_return.h"
#include "keno/start_roll.h"
#include "screens/auto_stop_choice.h"
#include "screens/controller_stats.h"
#include "screens/odds_spots_button.h"
#include "screens/screens.h"
#include "screens/stats_back_button.h"
#include "screens/stats_button.h"
#include "screens/stats_pages.h"
#include "screens/stats_tab.h"
#include "screens/transitions_in.h"
#include "screens/transitions_out.h"
#include "tests/harness.h"

namespace {

using screens::TransitionsIn;
using screens::TransitionsOut;
using testing_support::Harness;

const platform::Screen* screenOf(Harness& h) { return h.world().screen(); }

// Screens are told apart by address, not by content. Gives false if the screen has not come up
// within 5 seconds.
bool reach(Harness& h, const platform::Screen& screen) {
  return h.runUntil([&] { return screenOf(h) == &screen; }, 5);
}

// A failed ASSERT here returns from this helper only; the calling test goes on and fails at its
// own checks.
void toStats(Harness& h) {
  h.press<screens::StatsButton>();
  ASSERT_TRUE(reach(h, screens::kStatsRoom));
}

void put(const std::filesystem::path& file, const std::string& bytes) {
  // Binary mode keeps the bytes exactly as given, with no line-end translation on any platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// 3 spots on 1, 2, 3 at a bet of 1; `hits` of them among the balls.
void playCard(Harness& h, int hits) {
  h.gs().bet = 1;
  h.markAndQueueCard(3, hits);
  h.press<keno::StartRoll>();
  h.runUntil([&] { return h.gs().ispicking == 0; }, 60);
}

// One way of leaving the screen and the number of select sounds it should make: the button clicks
// once, the two keys are silent.
struct WayBack {
  const char* name;
  std::function<void(Harness&)> leave;
  int clicks;
};

class StatsRoomWayBack : public ::testing::TestWithParam<WayBack> {};

// Both ways through the wipe, as to the unlockables screen: the title's music
// is left alone on the way back and its wipe-in ends the round trip.
TEST_P(StatsRoomWayBack, RunsBothWipesAndLeavesTheTitleMusicAlone) {
  Harness h;
  h.boot();
  h.runSeconds(1);
  // Read before the clear below, which resets the counts; it serves only the failure message at
  // the end.
  const int plays = h.audio().timesPlayed(art::kEgyptianMusic1);
  h.audio().clear();
  h.press<screens::StatsButton>();
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 1);
  ASSERT_TRUE(h.world().exists<TransitionsOut>());
  EXPECT_EQ(screenOf(h), &screens::kGameStart) << "the move waits for the wipe-out";
  ASSERT_TRUE(reach(h, screens::kStatsRoom));
  EXPECT_TRUE(h.world().exists<TransitionsIn>());
  // Gives the wipe-in time to finish before the way back is tried.
  h.runSeconds(1);
  // Cleared again here, so the music count at the end covers the way back and nothing earlier.
  h.audio().clear();
  GetParam().leave(h);
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), GetParam().clicks);
  ASSERT_TRUE(h.world().exists<TransitionsOut>());
  ASSERT_TRUE(reach(h, screens::kGameStart));
  EXPECT_TRUE(h.world().exists<TransitionsIn>());
  ASSERT_TRUE(h.runUntil([&] { return !h.world().exists<TransitionsIn>(); }, 5));
  EXPECT_EQ(h.gs().comingfromhome, 0);
  // The title starts its music a tenth of a second after the screen, so the extra second would
  // catch a late restart as well.
  h.runSeconds(1);
  EXPECT_EQ(h.audio().timesPlayed(art::kEgyptianMusic1), 0)
      << "not restarted, " << plays << " before";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StatsRoomWayBack,
    ::testing::Values(WayBack{"BackButton", [](Harness& h) { h.press<screens::StatsBackButton>(); },
                              1},
                      WayBack{"BackKey", [](Harness& h) { h.backKey(); }, 0},
                      WayBack{"HomeKey", [](Harness& h) { h.key(platform::GameKey::Home); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The button stands where the title had nothing: no text is drawn under it, and
// a touch on it reaches nothing else there.
TEST(StatsRoom, TheTitlesButtonCoversNothingOfTheTitle) {
  Harness h;
  h.boot();
  h.runSeconds(0.5);
  const screens::StatsButton* button = h.world().first<screens::StatsButton>();
  ASSERT_NE(button, nullptr);
  // Tests the anchor point of each text, not its full width.
  for (const auto& text : h.drawnTexts())
    EXPECT_FALSE(button->contains(text.x, text.y)) << text.text;
  // A copy, so it keeps the old values while the press acts on the live state.
  const state::GameState before = h.gs();
  h.press(*button);
  EXPECT_EQ(h.gs().denom, before.denom);
  EXPECT_EQ(h.gs().music, before.music);
  EXPECT_EQ(h.gs().comingfromhome, before.comingfromhome);
  EXPECT_FALSE(h.world().ended());
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
}

TEST(StatsRoom, ItsButtonsAreRefusedWhileAWipeOutRuns) {
  Harness h;
  h.boot();
  h.press<screens::StatsButton>();
  // Drops the click of the first press, so that the count below belongs to the refused one.
  h.audio().clear();
  h.press<screens::StatsButton>();
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0);
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
  ASSERT_TRUE(reach(h, screens::kStatsRoom));
  // The way back is started only after the wipe-in has had its time; otherwise the first press on
  // the back button might not be the one that opens the wipe-out.
  h.runSeconds(1);
  h.press<screens::StatsBackButton>();
  h.audio().clear();
  h.press<screens::StatsBackButton>();
  h.press<screens::StatsTab>();
  h.backKey();
  EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), 0);
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
}

// The figures on the screen are the cards played, read from the file at start-up.
TEST(StatsRoom, ShowsTheHistoryOnDiskAsItWasPlayed) {
  std::string onDisk;
  {
    // The first game lives only in this block. Its history is read into onDisk before it goes,
    // then put into the second game's save folder ahead of that game's boot.
    Harness first;
    first.bootToGameScreen();
    playCard(first, 2);  // pays 3 coins
    playCard(first, 0);
    std::ifstream in(first.saveFolder() / "cardhistory.txt", std::ios::binary);
    onDisk.assign(std::istreambuf_iterator<char>(in), {});
  }
  Harness h;
  put(h.saveFolder() / "cardhistory.txt", onDisk);
  h.boot();
  toStats(h);
  EXPECT_TRUE(h.showsText("OVER YOUR LAST 2 CARDS"));
  EXPECT_TRUE(h.showsText("CARDS PLAYED 2     WON 1     LOST 1"));
  // Two cards at one coin of a cent make $0.02 wagered, and one win of 3 coins makes $0.03. The
  // return is 3 / 2, or 150%.
  EXPECT_TRUE(h.showsText("WAGERED $0.02     WON $0.03"));
  EXPECT_TRUE(h.showsText("YOUR RETURN 150.00%"));
  h.press(*h.world().numbered(screens::StatsTab::kind(), 5));
  EXPECT_TRUE(h.showsText("THE ODDS"));
  EXPECT_FALSE(h.showsText("OVER YOUR LAST 2 CARDS"));
  // The odds open on the size played; the player's two catches stand beside the expected.
  EXPECT_EQ(h.game().statsOddsSpots, 3);
  h.press(*h.world().numbered(screens::OddsSpotsButton::kind(), 10));
  // The chance of catching all ten spots when 20 balls are drawn from 80.
  EXPECT_TRUE(h.showsText("1 in 8,911,711"));
  EXPECT_TRUE(h.showsText("2000X"));
}

// `cards` losing cards of `spots` spots at one coin of a dollar, straight into the history.
void loseCards(Harness& h, int cards, int spots) {
  state::PlayRecord r;
  r.bet = 1;
  r.denom = 100;
  for (int k = 1; k <= spots; ++k)
    r.marks[static_cast<std::size_t>(r.markCount++)] = static_cast<std::uint8_t>(k);
  for (int i = 0; i < 20; ++i)
    r.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(61 + i);
  for (int i = 0; i < cards; ++i) {
    r.card = i + 1;
    h.game().history.add(r);
  }
}

// 300 cards that won nothing: about 1 in 10^25 fair players do as badly.
TEST(StatsRoom, NothingWonOverThreeHundredCardsReadsAsVeryUnusual) {
  Harness h;
  h.boot();
  loseCards(h, 300, 8);
  toStats(h);
  h.runSeconds(1);
  EXPECT_TRUE(h.showsText("YOUR RETURN 0.00%"));
  EXPECT_TRUE(h.showsText("YOU ARE AT THE BOTTOM: NO FAIR PLAYER COULD HAVE DONE WORSE"));
  EXPECT_TRUE(h.showsText("VERY UNUSUAL: FEWER THAN 1 IN 1000 FAIR PLAYERS DO THIS BADLY"));
}

// A full history is counted over frames, the page saying so, then judged.
TEST(StatsRoom, AFullHistorysBandIsCountedWhileThePageSaysSo) {
  Harness h;
  h.boot();
  loseCards(h, 3000, 10);
  toStats(h);
  EXPECT_TRUE(h.showsText("COUNTING WHAT CHANCE ALONE GIVES THE CARDS YOU PLAYED..."));
  ASSERT_TRUE(h.runUntil(
      [&] {
        return h.showsText("YOUR RETURN 0.00%") &&
               !h.showsText("COUNTING WHAT CHANCE ALONE GIVES THE CARDS YOU PLAYED...");
      },
      30));
  EXPECT_TRUE(h.showsText("VERY UNUSUAL: FEWER THAN 1 IN 1000 FAIR PLAYERS DO THIS BADLY"));
}

// Unlocked, the random bonuses join the odds page's return.
TEST(StatsRoom, TheOddsGiveTheReturnWithRandomBonusesOnceUnlocked) {
  for (const int unlocked : {0, 1}) {
    Harness h;
    h.boot();
    h.gs().unlockrandombonuses = unlocked;
    toStats(h);
    h.press(*h.world().numbered(screens::StatsTab::kind(), 5));
    h.press(*h.world().numbered(screens::OddsSpotsButton::kind(), 5));
    const double total = keno::returnWithBonus(5) + keno::randomBonusReturn(5);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.2f%%", 100 * total);
    EXPECT_EQ(
        h.showsText("WITH RANDOM BONUSES UNLOCKED " + std::string(percent) + ": ONE FOLLOWS " +
                    keno::oddsText(1 / keno::randomBonusChance(5)) + " CARDS"),
        unlocked == 1);
  }
}

// Card 1 as docs/ARCHITECTURE.md's example draws it: the counting seed with
// the word KENO7, marks 1 2 3 that catch nothing.
state::PlayRecord verifiableCard() {
  state::PlayRecord r;
  r.card = 1;
  r.bet = 1;
  r.denom = 1;
  r.credit = 4999.99;
  r.markCount = 3;
  r.marks = {1, 2, 3};
  r.drawn = {41, 52, 53, 79, 19, 63, 29, 76, 40, 10, 54, 70, 74, 15, 13, 8, 17, 80, 28, 47};
  r.seed = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
  r.commitment = "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd";
  r.word = "KENO7";
  return r;
}

TEST(StatsRoom, TheFairPageSaysHowManyRecordedCardsVerifyAndATamperedOneIsSetAside) {
  state::PlayRecord swapped = verifiableCard();
  std::swap(swapped.drawn[0],
            swapped.drawn[1]);  // its first two balls swapped, the line's check made anew
  for (const auto& [card, line] :
       {std::pair{verifiableCard(),
                  "1 OF 1 RECORDED CARDS VERIFIED: BALLS RECOMPUTED FROM THEIR SEEDS"},
        // The history's reading already sets aside a record its seed does not give.
        std::pair{swapped, "DAMAGED CARDS OF YOUR HISTORY WERE SET ASIDE; THE REST IS KEPT"}}) {
    Harness h;
    put(h.saveFolder() / "cardhistory.txt", state::CardHistory::textOf({}, {card}));
    h.boot();
    toStats(h);
    h.press(*h.world().numbered(screens::StatsTab::kind(), 4));
    h.runFrames(2);
    EXPECT_TRUE(h.showsText(line)) << line;
  }
}

TEST(StatsRoom, SaysSoWhenADamagedHistoryWasSetAside) {
  Harness h;
  // Must be there before the boot, because the history is read at start-up.
  put(h.saveFolder() / "cardhistory.txt", "not a history\n");
  h.boot();
  toStats(h);
  EXPECT_TRUE(
      h.showsText("YOUR OLD CARD HISTORY WAS DAMAGED: IT WAS SET ASIDE AND A NEW ONE BEGAN"));
  EXPECT_TRUE(h.showsText("NO CARDS PLAYED YET: YOUR NUMBERS APPEAR HERE AS YOU PLAY."));
}

TEST(StatsRoom, TheStopsAreSetOnlyWithAutomaticRollingSwitchedOn) {
  for (const int unlocked : {0, 1}) {
    Harness h;
    h.boot();
    h.gs().unlockautoroll = unlocked;
    toStats(h);
    h.press(*h.world().numbered(screens::StatsTab::kind(), 7));
    // The press on the tab is not part of the count; only the two choices are.
    h.audio().clear();
    h.press(*h.world().numbered(screens::AutoStopChoice::kind(), 12));  // 10 cards
    h.press(*h.world().numbered(screens::AutoStopChoice::kind(), 32));  // a bonus round
    // While rolling is locked both presses are refused in silence: the card limit stays 0, the
    // bonus stop stays off and no click is heard. Unlocked, both take effect and click once each.
    EXPECT_EQ(h.game().autoStop.afterCards, unlocked ? 10 : 0);
    EXPECT_EQ(h.game().autoStop.onBonus, unlocked == 1);
    EXPECT_EQ(h.audio().timesPlayed(art::kMenuSelect), unlocked ? 2 : 0);
  }
}

}  // namespace

namespace {

// Each tab's name drawn in black, as a shadow: the chosen tab's dark word has
// none, which would read as a second, blurred copy of it.
TEST(StatsRoom, OnlyTheTabsNotChosenCastAShadow) {
  Harness h;
  h.boot();
  toStats(h);
  h.press(*h.world().numbered(screens::StatsTab::kind(), 3));
  h.runFrames(1);
  for (int page = 1; page <= 7; ++page) {
    const std::string name(screens::statsPageNames(page).tab);
    int copies = 0;
    for (const auto& t : h.drawnTexts()) copies += t.text == name ? 1 : 0;
    EXPECT_EQ(copies, page == 3 ? 1 : 2) << name;
  }
}

}  // namespace
