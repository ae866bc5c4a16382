/*
 * Checks when the game creates, hides and shows its banner, first through the recording fake's
 * call log and then through the simulated network's own state. Each test boots a fresh AdGame,
 * plays cards from balls queued beforehand and looks at the banner at exact points of the bonus
 * round. The ads-off tests run on both networks and depend on the switch being read at entry to
 * the game screen, so they set unlocknoads and then leave and return before expecting a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_transparent.h"
#include "keno/bonus_doors.h"
#include "state/game_rules.h"
#include "tests/ads/ad_game.h"

namespace {

using ad_testing::AdGame;
using ad_testing::Network;
using Banner = ads::SimulatedAdNetwork::Banner;

// Keeps the calls whose text starts with "banner", in the order made, so interstitial calls in the
// same log cannot upset a comparison. It covers everything since the log was last cleared.
std::vector<std::string> bannerCalls(AdGame& g) {
  std::vector<std::string> out;
  for (const std::string& c : g.recording().calls())
    if (c.rfind("banner", 0) == 0) out.push_back(c);
  return out;
}

// Marks 1, 2 and 3 and queues a card won on its last ball with a bonus whose
// first play pays, so the start doors and then the win doors come.
void queueBonusThatPays(AdGame& g) {
  // Balls are drawn in the order queued, so the whole card must go in before the first bonus play.
  auto ball = [&](int k) { g.game().cardSeeds.queueBall(k); };
  g.gs().music = 2;  // no door voice, so the draws are the queued balls alone
  ball(1);
  // 41 to 58 are 18 misses; with ball 1 before them and ball 2 after them the card has its 20
  // balls.
  for (int k = 41; k <= 58; ++k) ball(k);
  ball(2);
  for (int play = 1; play <= state::kBonusPlays; ++play) {
    const int hits = play == 1 ? 2 : 0;
    for (int k = 1; k <= hits; ++k) ball(k);
    // Fills each play up to 20 balls: the first has 2 hits and 41 to 58, the others no hit and 41
    // to 60. A short play would shift the balls of all the plays after it.
    for (int k = 41; k < 41 + 20 - hits; ++k) ball(k);
  }
}

TEST(BannerCalls, StartUpSetsUpTheBannerAndEveryEntryToTheGameScreenCreatesIt) {
  AdGame g;
  g.bootToGameScreen();
  // Compares the whole log, so an interstitial request made during start-up would fail here too.
  EXPECT_EQ(g.recording().calls(),
            (std::vector<std::string>{"initialise", "bannerSetUp keno-house-banner-01",
                                      "bannerCreate 6 false"}));
  g.leaveAndReturn();
  EXPECT_EQ(g.recording().calls().back(), "bannerCreate 6 false");
  EXPECT_EQ(g.calls("bannerCreate 6 false"), 2);
}

TEST(BannerCalls, TheDoorsHideTheBannerAndEachPairShowsItAgainAFrameAfterItsPause) {
  AdGame g;
  g.bootToGameScreen();
  queueBonusThatPays(g);
  // Drops the set-up and create calls of the boot, which bannerCalls would otherwise list ahead of
  // the first hide.
  g.recording().clear();
  ASSERT_TRUE(g.script("press StartRoll"));
  ASSERT_TRUE(g.runUntil([&] { return g.world().exists<keno::BonusActivatedLeft>(); }));
  EXPECT_EQ(bannerCalls(g), (std::vector<std::string>{"bannerHide"}));
  ASSERT_TRUE(g.runUntil([&] { return !g.world().exists<keno::BonusActivatedLeft>(); }));
  EXPECT_EQ(bannerCalls(g).size(), 1u) << "not in the frame the doors open";
  g.runFrames(1);
  EXPECT_EQ(bannerCalls(g), (std::vector<std::string>{"bannerHide", "bannerShow"}));
  // The longer limit leaves time for the bonus plays, which run between the two pairs of doors.
  ASSERT_TRUE(g.runUntil([&] { return g.world().exists<keno::BonusWinLeft>(); }, 120));
  ASSERT_TRUE(g.runUntil([&] { return !g.world().exists<keno::BonusWinLeft>(); }));
  g.runFrames(1);
  EXPECT_EQ(bannerCalls(g),
            (std::vector<std::string>{"bannerHide", "bannerShow", "bannerHide", "bannerShow"}));
}

TEST(BannerSimulated, TheStripIsUpOnTheGameScreenAndHiddenOnlyWhileTheDoorsAreAcross) {
  AdGame g(Network::Simulated);
  g.bootToGameScreen();
  EXPECT_EQ(g.simulated().banner(), Banner::Shown);
  EXPECT_EQ(g.simulated().bannerAdUnit(), "keno-house-banner-01");
  queueBonusThatPays(g);
  ASSERT_TRUE(g.script("press StartRoll"));
  ASSERT_TRUE(g.runUntil([&] { return g.world().exists<keno::BonusActivatedLeft>(); }));
  EXPECT_EQ(g.simulated().banner(), Banner::Hidden);
  ASSERT_TRUE(g.runUntil([&] { return g.simulated().banner() == Banner::Shown; }, 20));
  ASSERT_TRUE(g.runUntil([&] { return g.world().exists<keno::BonusWinLeft>(); }, 120));
  EXPECT_EQ(g.simulated().banner(), Banner::Hidden);
  ASSERT_TRUE(g.runUntil([&] { return g.gs().ispicking == 0; }, 20));
  EXPECT_EQ(g.simulated().banner(), Banner::Shown);
  g.leaveAndReturn();
  EXPECT_EQ(g.simulated().banner(), Banner::Shown) << "the next entry creates it anew";
}

// --- the ads-off switch --------------------------------------------------------------

class AdsOffSwitch : public ::testing::TestWithParam<Network> {};

TEST_P(AdsOffSwitch, WithTheSwitchOnAtEntryThereIsNoBannerAndNoInterstitial) {
  AdGame g(GetParam());
  g.bootToGameScreen();
  // The boot was an entry with ads on, so the switch counts only after the return on the next
  // line.
  g.gs().unlocknoads = 1;
  g.leaveAndReturn();
  EXPECT_TRUE(g.game().adsOffThisVisit);
  EXPECT_FALSE(g.bannerUp());
  ASSERT_TRUE(g.playLosingCards(state::kLossesPerInterstitial));
  EXPECT_FALSE(g.loadRequested());
  EXPECT_EQ(g.calls("interstitialLoaded"), 0);
  EXPECT_EQ(g.gs().spincount, 0) << "the losing cards are still counted";
  EXPECT_EQ(g.gs().ispicking, 0) << "the twelfth ends as any losing card";
  // The overlay would come a frame after the twelfth card, so its absence means something only
  // once that frame has run.
  g.runFrames(2);
  EXPECT_FALSE(g.world().exists<ads::AdTransparent>());
}

TEST_P(AdsOffSwitch, SwitchingTakesEffectFromTheNextEntryToTheGameScreen) {
  AdGame g(GetParam());
  g.bootToGameScreen();
  // Stops one card short of the tenth, the one that asks for an interstitial, so that the request
  // falls after the switch is set.
  ASSERT_TRUE(g.playLosingCards(9));
  g.gs().unlocknoads = 1;  // during the visit: this visit keeps its ads
  ASSERT_TRUE(g.playLosingCards(1));
  EXPECT_FALSE(g.game().adsOffThisVisit);
  EXPECT_TRUE(g.bannerUp());
  EXPECT_TRUE(g.loadRequested());

  g.leaveAndReturn();  // off from here
  EXPECT_FALSE(g.bannerUp());
  // The count stands at 10 from the visit before, so these two cards reach the check at twelve,
  // with a load already asked for.
  ASSERT_TRUE(g.playLosingCards(2));
  EXPECT_EQ(g.calls("interstitialLoaded"), 0);
  EXPECT_EQ(g.gs().ispicking, 0);
  g.runFrames(2);
  EXPECT_FALSE(g.world().exists<ads::AdTransparent>());

  g.gs().unlocknoads = 0;
  g.leaveAndReturn();  // and on again
  EXPECT_FALSE(g.game().adsOffThisVisit);
  EXPECT_TRUE(g.bannerUp());
}

INSTANTIATE_TEST_SUITE_P(Ad, AdsOffSwitch,
                         ::testing::Values(Network::Recording, Network::Simulated),
                         [](const ::testing::TestParamInfo<Network>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // wording of PrintTo, which has spaces, cannot serve here.
                           return info.param == Network::Recording ? "RecordingFake"
                                                                   : "SimulatedNetwork";
                         });

}  // namespace
