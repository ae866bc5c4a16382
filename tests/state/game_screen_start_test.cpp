/*
 * Enters the classic room and checks what its start works out afresh and what it leaves alone.
 * Tests change the game state in memory, go to the room and let frames run before reading results,
 * so the values come from the room's own start. Going to the room a second time counts as a new
 * visit, which two tests use to show state being reset or picked up again.
 */
#include <gtest/gtest.h>

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/crown.h"
#include "keno/normal.h"
#include "screens/controller_game.h"
#include "screens/screens.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// `denom` counts cents and `credit` dollars; `denom2` is the coin in dollars and `credits` the
// balance in whole coins.
struct CoinCase {
  int denom;
  double credit;
  double denom2;
  long long credits;
};

class GameScreenStartCoins : public ::testing::TestWithParam<CoinCase> {};

TEST_P(GameScreenStartCoins, DerivesTheCoinValueAndTheCreditInCoins) {
  const CoinCase& c = GetParam();
  Harness h;
  h.boot();
  h.gs().denom = c.denom;
  h.gs().credit = c.credit;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  EXPECT_EQ(h.gs().denom2, c.denom2);
  EXPECT_EQ(h.gs().credits, c.credits);
}

// 4999.6 dollars in dollar coins gives 5000, so the count rounds to nearest. 4999.95 and 0.05 have
// no exact binary form, so cutting off their quotient could lose a coin.
INSTANTIATE_TEST_SUITE_P(Table, GameScreenStartCoins,
                         ::testing::Values(CoinCase{25, 5000, 0.25, 20000},
                                           CoinCase{100, 4999.6, 1, 5000},
                                           CoinCase{5, 4999.95, 0.05, 99999},
                                           CoinCase{1, 0.01, 0.01, 1},
                                           CoinCase{10000, 5000, 100, 50}));

TEST(GameScreenStart, EveryVisitBeginsWithAnEmptyCardAndArmsTheControllerTimers) {
  Harness h;
  h.bootToGameScreen();
  h.gs().n[5] = state::Spot::Hit;
  h.gs().z[1] = 5;
  h.gs().numberspicked = 4;
  h.gs().session = 3;
  h.gs().bet = 4;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  EXPECT_EQ(h.gs().n[5], state::Spot::Plain);
  EXPECT_EQ(h.gs().z[1], 0);
  EXPECT_EQ(h.gs().numberspicked, 0);
  EXPECT_EQ(h.gs().session, 0);
  EXPECT_EQ(h.gs().bet, 4) << "the bet is the leaving's business, not the start's";
  EXPECT_EQ(h.world().count<keno::Normal>(), 80);
  auto* controller = h.world().first<screens::ControllerGame>();
  ASSERT_NE(controller, nullptr);
  // One frame has run, and both timers must still hold their full counts.
  EXPECT_EQ(controller->timerLeft(0), 60);
  EXPECT_EQ(controller->timerLeft(10), 180);
  EXPECT_EQ(h.ads().calls().back(), "bannerCreate 6 false");
}

TEST(GameScreenStart, TheTitleMusicStopsThreeSecondsInOnlyWithSoundOn) {
  for (int music : {1, 2}) {
    Harness h;
    h.boot();
    h.gs().music = music;
    h.audio().play(art::kEgyptianMusic1, false);
    // The track was started directly on the audio, so it also plays with `music` at 2, where the
    // room must leave it running.
    h.world().goTo(screens::kClassicRoom);
    h.runSeconds(3.1);
    EXPECT_EQ(h.audio().isPlaying(art::kEgyptianMusic1), music == 2);
  }
}

TEST(GameScreenStart, TheFlasherFlipsEverySecond) {
  Harness h;
  h.bootToGameScreen();
  const int start = h.gs().colorchange;
  h.runSeconds(1);
  EXPECT_EQ(h.gs().colorchange, 1 - start);
  h.runSeconds(1);
  EXPECT_EQ(h.gs().colorchange, start);
}

TEST(GameScreenStart, TheMarkerLookOfTheVisitFollowsTheChoiceMadeBeforeIt) {
  Harness h;
  h.boot();
  h.gs().unlockscarab = 3;
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  h.gs().unlockscarab = 1;  // a later choice waits for the next visit
  // The crown still takes the look for 3, stored when the visit began.
  EXPECT_EQ(h.world().create<keno::Crown>(0, 0).sprite(), art::kMarkerLion);
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  EXPECT_EQ(h.world().create<keno::Crown>(0, 0).sprite(), art::kMarkerSun);
}

TEST(GameScreenStart, AReleaseAnywhereClearsTheSwipe) {
  Harness h;
  h.bootToGameScreen();
  h.gs().swipe[12] = 1;
  h.tap(5, 5);
  EXPECT_EQ(h.gs().swipe[12], 0);
}

}  // namespace
