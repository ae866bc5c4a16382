/*
 * Checks the interstitial's whole course: losing cards are counted, the tenth asks for a load, the
 * twelfth opens an overlay with the session's figures, and Continue leads to the advertisement and
 * the end of the card. The state passes through spincount, adisready and ispicking in the game
 * state and through the timers of StartRoll, which the tests read to the frame. Most behaviour is
 * checked on both networks; where only the game's own logic matters the recording fake is enough.
 * Cards come from queued balls, so each must be queued before it is started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ads/ad_continue.h"
#include "ads/ad_spinner.h"
#include "ads/ad_transparent.h"
#include "art/sounds.h"
#include "keno/banners.h"
#include "keno/bonus_doors.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "state/game_rules.h"
#include "tests/ads/ad_game.h"

namespace {

using ad_testing::AdGame;
using ad_testing::Network;
using keno::StartRoll;

// Gives both parameterised suites the same readable test names, within the letters, digits and
// underscores that the test library accepts.
std::string networkName(const ::testing::TestParamInfo<Network>& info) {
  return info.param == Network::Recording ? "RecordingFake" : "SimulatedNetwork";
}

// Dereferences without a check, so it may be called only while a StartRoll exists, as it does once
// the game screen is up.
StartRoll& start(AdGame& g) { return *g.world().first<StartRoll>(); }

// The game at the overlay: eleven losing cards counted, the twelfth played,
// and the frame after its post-loss step run.
void upToTheOverlay(AdGame& g) {
  // Setting the count skips the tenth card and with it the game's own request for a load.
  g.gs().spincount = 11;
  if (g.isSimulated()) {
    // The simulated network therefore has to be asked by hand and given the second it takes to
    // fill. The recording fake reports an interstitial loaded without being asked.
    g.game().ads.interstitialLoad();
    g.runSeconds(1);
  }
  ASSERT_TRUE(g.playLosingCards(1));
  g.runFrames(1);
  ASSERT_EQ(g.world().count<ads::AdTransparent>(), 1);
}

class InterstitialPacing : public ::testing::TestWithParam<Network> {};

TEST_P(InterstitialPacing, TheTenthLosingCardAsksForALoadAndTheTwelfthBringsTheOverlayAFrameLater) {
  AdGame g(GetParam());
  g.bootToGameScreen();
  for (int loss = 1; loss <= 9; ++loss) {
    ASSERT_TRUE(g.playLosingCards(1));
    // Puts a win after the third, sixth and ninth loss; the count must still be 9 at the end.
    if (loss % 3 == 0) {
      g.queueWinningCard();
      ASSERT_TRUE(g.playCard());
      ASSERT_GT(g.gs().paid, 0);
    }
  }
  EXPECT_EQ(g.gs().spincount, 9) << "wins neither count nor reset";
  EXPECT_FALSE(g.loadRequested());
  ASSERT_TRUE(g.playLosingCards(1));
  EXPECT_TRUE(g.loadRequested());
  EXPECT_EQ(g.calls("interstitialLoaded"), 0);
  g.queueWinningCard();
  ASSERT_TRUE(g.playCard());
  // The eleventh and twelfth losses. The win just before them must not have moved the count from
  // 10.
  ASSERT_TRUE(g.playLosingCards(2));

  EXPECT_EQ(g.gs().spincount, 0);
  // The twelfth card only raises this flag; the next frame turns it into the overlay and lowers it
  // again.
  EXPECT_EQ(g.gs().adisready, 1);
  EXPECT_FALSE(g.world().exists<ads::AdTransparent>()) << "not before the next frame";
  // The fake logs the game's question whether an interstitial is loaded. With the simulated
  // network that question goes elsewhere and the fake's log stays without it.
  EXPECT_EQ(g.calls("interstitialLoaded"), g.isSimulated() ? 0 : 1);
  // Kept from before the overlay to show that opening it neither settles the credits nor empties
  // the draw list; both wait for the end of the chain.
  const long long credits = g.gs().credits;
  const int lastBall = g.gs().z[20];

  g.runFrames(1);
  ASSERT_EQ(g.world().count<ads::AdTransparent>(), 1);
  const ads::AdContinue* button = g.world().first<ads::AdContinue>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->x, 400);
  EXPECT_EQ(button->y, 370);
  EXPECT_EQ(g.gs().adisready, 0);
  EXPECT_EQ(g.gs().ispicking, 1) << "the card stays open under the overlay";
  EXPECT_EQ(g.gs().credits, credits);
  EXPECT_EQ(g.gs().z[20], lastBall);
  // With this timer running, a random bonus or an automatic card could start beneath the overlay.
  EXPECT_FALSE(start(g).timerRunning(StartRoll::kRandomBonusOrNextCard));
}

TEST_P(InterstitialPacing, SpincountGoesOnAcrossVisitsToTheGameScreen) {
  AdGame g(GetParam());
  g.bootToGameScreen();
  ASSERT_TRUE(g.playLosingCards(5));
  g.leaveAndReturn();
  EXPECT_EQ(g.gs().spincount, 5);
  // Five from the first visit and four from this one make nine, one short of the request.
  ASSERT_TRUE(g.playLosingCards(4));
  EXPECT_FALSE(g.loadRequested());
  ASSERT_TRUE(g.playLosingCards(1));
  EXPECT_TRUE(g.loadRequested());
}

TEST_P(InterstitialPacing, OverlayFiguresAfterTwelveLosingCardsOfFiveCoinsAtAQuarter) {
  AdGame g(GetParam());
  g.bootToGameScreen(25);
  g.gs().bet = 5;
  // Twelve cards of 5 coins at 25 cents are 12 x 5 x 0.25 = 15 dollars wagered, the sum the
  // overlay must show.
  ASSERT_TRUE(g.playLosingCards(state::kLossesPerInterstitial));
  g.runFrames(1);
  ASSERT_TRUE(g.world().exists<ads::AdTransparent>());

  const auto* heading = g.findText("CURRENT SESSION");
  ASSERT_NE(heading, nullptr);
  const platform::FontId face = heading->face;
  EXPECT_EQ(heading->color, (platform::Color{255, 165, 0}));
  EXPECT_EQ(heading->y, 230);
  struct Expected {
    const char* text;
    platform::Color color;
    double y;
  };
  for (const Expected& e : {Expected{"WAGERED: $15     WON: $0", platform::colors::kWhite, 280},
                            Expected{"PAYBACK PERCENTAGE: 0%", platform::colors::kYellow, 310}}) {
    const auto* t = g.findText(e.text);
    ASSERT_NE(t, nullptr) << e.text;
    EXPECT_EQ(t->color, e.color) << e.text;
    EXPECT_EQ(t->y, e.y) << e.text;
    EXPECT_EQ(t->face, face) << "one type face";
    EXPECT_EQ(t->x, 480);
    EXPECT_EQ(t->align, platform::Align::Center);
  }
  EXPECT_EQ(g.gs().sessionpercent, 0);
}

INSTANTIATE_TEST_SUITE_P(Interstitial, InterstitialPacing,
                         ::testing::Values(Network::Recording, Network::Simulated), networkName);

// --- nothing to show at the check -------------------------------------------------

TEST(InterstitialMissing, NothingLoadedAtTheCheckEndsTheCardAsAnyLosingCard) {
  // One way of having no interstitial at the twelfth card; tune changes the network settings
  // before the game is built on them.
  struct Case {
    const char* why;
    Network network;
    std::function<void(ads::NetworkSettings&)> tune;
  };
  const Case cases[] = {
      {"the fake reports nothing", Network::Recording, [](ads::NetworkSettings&) {}},
      {"the load failed", Network::Simulated, [](ads::NetworkSettings& s) { s.failChance = 1; }},
      {"still loading", Network::Simulated, [](ads::NetworkSettings& s) { s.loadSeconds = 600; }},
  };
  for (const Case& c : cases) {
    // Taken afresh for each case, so that one case's tuning does not carry over into the next.
    ads::NetworkSettings settings = ad_testing::quickNetwork();
    c.tune(settings);
    AdGame g(c.network, settings);
    // Matters only to the fake, which would otherwise report an interstitial loaded.
    g.recording().loaded = false;
    g.bootToGameScreen();
    ASSERT_TRUE(g.playLosingCards(state::kLossesPerInterstitial)) << c.why;
    EXPECT_EQ(g.gs().ispicking, 0) << c.why;
    EXPECT_EQ(g.gs().spincount, 0) << c.why;
    EXPECT_EQ(g.gs().adisready, 0) << c.why;
    EXPECT_EQ(g.gs().z[1], 0) << c.why << ": the draw list is emptied";
    // A settled card shows the money as whole coins of denom2, rounded to the nearest.
    EXPECT_EQ(g.gs().credits, std::llround(g.gs().credit / g.gs().denom2)) << c.why;
    g.runFrames(2);
    EXPECT_FALSE(g.world().exists<ads::AdTransparent>()) << c.why;
    if (c.network == Network::Recording) {
      // The count began again at 0, so these nine cards must add no request to the one from the
      // first cycle.
      ASSERT_TRUE(g.playLosingCards(9));
      EXPECT_EQ(g.calls("interstitialLoad"), 1) << "the next cycle asks again at its tenth";
      ASSERT_TRUE(g.playLosingCards(1));
      EXPECT_EQ(g.calls("interstitialLoad"), 2);
    }
  }
}

// --- the random bonus ----------------------------------------------------------------

TEST(InterstitialPacingRandomBonus, TheEleventhLosingCardCanOpenARandomBonusButTheTwelfthCannot) {
  struct Case {
    int counted;  // losing cards before this one
    bool bonus;
  };
  // With 10 counted the card played is the eleventh, with 11 it is the twelfth.
  for (const Case c : {Case{state::kLossesPerInterstitial - 2, true},
                       Case{state::kLossesPerInterstitial - 1, false}}) {
    AdGame g;
    g.bootToGameScreen();
    g.gs().unlockrandombonuses = 1;
    g.gs().spincount = c.counted;
    g.queueLosingCard();
    g.game().random.queue(1);  // the one chance in 50, if it is asked
    ASSERT_TRUE(g.script("press StartRoll"));
    // Waits for any change of the count, since it goes from 10 to 11 in one case but from 11 back
    // to 0 in the other.
    ASSERT_TRUE(g.runUntil([&] { return g.gs().spincount != c.counted; }, 10));
    g.runFrames(1);
    EXPECT_EQ(g.world().exists<keno::RandomBonusText>(), c.bonus) << c.counted + 1;
    // An unused queued number is the proof that no chance was drawn: it is still there after the
    // twelfth card and gone after the eleventh.
    EXPECT_EQ(g.game().random.queued(), c.bonus ? 0u : 1u) << "the twelfth never asks";
    EXPECT_EQ(g.world().exists<ads::AdTransparent>(), !c.bonus);
  }
}

// --- the overlay's figures ------------------------------------------------------------

TEST(InterstitialOverlay, ThePercentageIsWorkedOutAfreshFromTheSessionFigures) {
  // Figures put straight into the session, with the texts and the stored percentage they must
  // give: 10 won on 15 is 66.666..., shown rounded as 66.67%, and 5 won on 2 is 250%, so there is
  // no cap at 100.
  struct Case {
    double wagered, won;
    const char* money;
    const char* percent;
    double sessionpercent;
  };
  AdGame g;
  g.bootToGameScreen();
  upToTheOverlay(g);
  for (const Case& c :
       {Case{15, 10, "WAGERED: $15     WON: $10", "PAYBACK PERCENTAGE: 66.67%", 66.666},
        Case{2, 5, "WAGERED: $2     WON: $5", "PAYBACK PERCENTAGE: 250%", 250},
        Case{0.12, 0.03, "WAGERED: $0.12     WON: $0.03", "PAYBACK PERCENTAGE: 25%", 25}}) {
    g.gs().sessionwagered = c.wagered;
    g.gs().sessionmoney = c.won;
    // The texts are looked for before this loop runs a frame, the stored sessionpercent only after
    // one.
    EXPECT_TRUE(g.showsText(c.money)) << c.money;
    EXPECT_TRUE(g.showsText(c.percent)) << c.percent;
    g.runFrames(1);
    EXPECT_NEAR(g.gs().sessionpercent, c.sessionpercent, 0.001);
  }
}

TEST(InterstitialOverlay, ABonusOfFortyCoinsAddsFortyAsItsDoorsAppearAndTheCardsOwnPayAsItEnds) {
  AdGame g;
  // At 100 a coin is worth a dollar, so the coins paid and the session money can be compared as
  // the same numbers.
  g.bootToGameScreen(100);
  g.gs().music = 2;
  g.gs().n[4] = state::Spot::Marked;
  // The spot is marked directly in the state, so the number of marked spots has to be raised from
  // 3 to 4 with it.
  g.gs().numberspicked = 4;
  auto ball = [&](int k) { g.game().cardSeeds.queueBall(k); };
  // The card: two hits with the last ball one of them, one coin of its own.
  ball(1);
  for (int k = 41; k <= 58; ++k) ball(k);
  ball(2);
  // Twelve plays: four with three hits (5 coins, doubled), eight with none.
  for (int play = 1; play <= state::kBonusPlays; ++play) {
    // Four plays of 5 coins doubled make 4 x 5 x 2 = 40. Each play still has 20 balls, here 3 hits
    // and 17 misses.
    const int hits = play <= 4 ? 3 : 0;
    for (int k = 1; k <= hits; ++k) ball(k);
    for (int k = 41; k < 41 + 20 - hits; ++k) ball(k);
  }
  const double creditBefore = g.gs().credit;
  ASSERT_TRUE(g.script("press StartRoll"));
  ASSERT_TRUE(g.runUntil([&] { return g.world().exists<keno::BonusWinLeft>(); }, 120));
  EXPECT_EQ(g.gs().paid2, 1);
  EXPECT_EQ(g.gs().bonuspaid, 40);
  EXPECT_DOUBLE_EQ(g.gs().sessionmoney, 40) << "the round's total counts as its doors appear";
  ASSERT_TRUE(g.runUntil([&] { return g.gs().ispicking == 0; }, 60));
  EXPECT_DOUBLE_EQ(g.gs().sessionmoney, 41) << "and the card's own pay when the round ends";
  // One dollar was wagered and 41 came back, so the credit is up by 40, and 40 + 1 gives the 41
  // shown as won.
  EXPECT_DOUBLE_EQ(g.gs().sessionmoney, g.gs().credit - creditBefore + g.gs().sessionwagered)
      << "WON is what the credit gained plus what was wagered";
}

// --- continue, show, end ------------------------------------------------------------

class InterstitialChain : public ::testing::TestWithParam<Network> {};

TEST_P(InterstitialChain,
       ContinueThenTheInterstitialAfterOneAndAHalfSecondsThenTheEndHalfASecondLater) {
  AdGame g(GetParam());
  g.bootToGameScreen();
  upToTheOverlay(g);
  EXPECT_TRUE(g.showsText("CURRENT SESSION"));
  // Forgets the sounds of the cards before, so that the count below is of this touch alone.
  g.audio().clear();
  // Only the finger going down is sent: the button acts on that, and the checks below come before
  // the release.
  ASSERT_TRUE(g.script("down 480 400"));

  EXPECT_FALSE(g.world().exists<ads::AdContinue>());
  const ads::AdSpinner* spinner = g.world().first<ads::AdSpinner>();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->x, 480);
  EXPECT_EQ(spinner->y, 320);
  EXPECT_EQ(g.audio().timesPlayed(art::kMenuSelect), 1);
  EXPECT_EQ(start(g).timerLeft(StartRoll::kInterstitialShow), platform::frames(1.5));
  ASSERT_TRUE(g.script("up"));
  EXPECT_TRUE(g.world().exists<ads::AdTransparent>());
  EXPECT_FALSE(g.showsText("CURRENT SESSION")) << "the image only, under the spinner";
  EXPECT_FALSE(g.showsText("PAYBACK PERCENTAGE: 0%"));

  auto shown = [&] {
    return g.isSimulated() ? g.simulated().fullScreenUp() : g.calls("interstitialShow") == 1;
  };
  // The timer stood at 90 frames and the release above used one. These 88 leave a single frame,
  // and the one after them shows the interstitial.
  g.runFrames(platform::frames(1.5) - 2);
  EXPECT_FALSE(shown());
  g.runFrames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(start(g).timerLeft(StartRoll::kInterstitialEnd), platform::frames(0.5));

  // Half a second is 30 frames: after 29 the overlay still stands, and the thirtieth ends the
  // card. The timer does not wait for the simulated advertisement, which stays up for three
  // seconds.
  g.runFrames(platform::frames(0.5) - 1);
  EXPECT_TRUE(g.world().exists<ads::AdTransparent>());
  EXPECT_EQ(g.gs().ispicking, 1);
  g.runFrames(1);
  EXPECT_FALSE(g.world().exists<ads::AdTransparent>());
  EXPECT_FALSE(g.world().exists<ads::AdSpinner>());
  EXPECT_EQ(g.gs().ispicking, 0);
  EXPECT_EQ(g.gs().runthru, 0);
  EXPECT_EQ(g.gs().z[20], 0);
  EXPECT_EQ(g.gs().credits, std::llround(g.gs().credit / g.gs().denom2));
  EXPECT_FALSE(start(g).timerRunning(StartRoll::kRandomBonusOrNextCard));

  // Once the advertisement is closed the card can be changed and played again.
  if (g.isSimulated()) {
    // Touches reach the network before the game, so a press made while the advertisement is up
    // would not get to the bet button.
    ASSERT_TRUE(g.runUntil([&] { return !g.simulated().fullScreenUp(); }, 10));
  }
  ASSERT_TRUE(g.script("press BetOne"));
  EXPECT_EQ(g.gs().runthru, 1) << "the first bet press opens a new card";
  g.queueLosingCard();
  ASSERT_TRUE(g.playCard());
  // The twelfth card set the count back to 0, so this card is the first of a new cycle.
  EXPECT_EQ(g.gs().spincount, 1);
}

INSTANTIATE_TEST_SUITE_P(Interstitial, InterstitialChain,
                         ::testing::Values(Network::Recording, Network::Simulated), networkName);

// --- automatic rolling ----------------------------------------------------------------

TEST(InterstitialAutoRoll, NoCardRunsUnderTheOverlayAndTheEndStartsTheNextWhileRollingIsOn) {
  // Both runs are the same up to the overlay; the second turns rolling off there, which must keep
  // the next card from starting.
  for (const bool keepRolling : {true, false}) {
    AdGame g;
    g.bootToGameScreen();
    g.gs().unlockautoroll = 1;
    g.leaveAndReturn();  // the auto-roll button comes with the feature
    g.gs().spincount = 11;
    g.queueLosingCard();
    ASSERT_TRUE(g.script("press AutoRollButton"));
    ASSERT_EQ(g.gs().autorollisactive, 1);
    ASSERT_TRUE(g.runUntil([&] { return start(g).timerRunning(StartRoll::kOverlayShow); }));
    EXPECT_FALSE(start(g).timerRunning(StartRoll::kRandomBonusOrNextCard));
    // A card takes its stake as it starts, so this sum growing is the sign that another card has
    // begun.
    const double wagered = g.gs().sessionwagered;
    g.runSeconds(10);
    EXPECT_EQ(g.gs().sessionwagered, wagered) << "no automatic card under the overlay";
    EXPECT_EQ(g.gs().ispicking, 1);

    if (!keepRolling) {
      ASSERT_TRUE(g.script("press AutoRollButton"));
    }
    ASSERT_TRUE(g.script("press AdContinue"));
    // The interstitial comes after 1.5 seconds and the end 0.5 later, so 3 seconds cover both.
    ASSERT_TRUE(g.runUntil([&] { return g.gs().ispicking == 0; }, 3));
    // timerLeft gives -1 for a timer that is not running.
    EXPECT_EQ(start(g).timerLeft(StartRoll::kRandomBonusOrNextCard),
              keepRolling ? platform::frames(2.0) : -1)
        << keepRolling;
    g.queueLosingCard();
    // Exactly the pause before an automatic card, long enough for its stake to be taken but not
    // for it to be played out.
    g.runSeconds(2);
    EXPECT_EQ(g.gs().sessionwagered > wagered, keepRolling) << keepRolling;
  }
}

}  // namespace
