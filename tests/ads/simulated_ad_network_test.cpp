/*
 * Tests the simulated advertisement network, first by itself and then in a running game. Time
 * moves through tick alone, one frame at a time, so a test can stop one frame short of a limit and
 * then cross it. The network has to be initialised before it loads an interstitial, and also given
 * a unit before it makes a banner. An interstitial waits out its load, is used up by being shown,
 * and takes the touches while it is up. DrawLog keeps what was drawn, so that order and wording
 * can be checked.
 */
#include "ads/simulated_ad_network.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/ad_sprites.h"
#include "platform/frames.h"
#include "tests/ads/ad_game.h"

namespace {

using ads::NetworkSettings;
using ads::SimulatedAdNetwork;
using Banner = SimulatedAdNetwork::Banner;
using Interstitial = SimulatedAdNetwork::Interstitial;
using Outcome = SimulatedAdNetwork::LoadOutcome;
using T = platform::InputEvent::Type;

constexpr double kFrame = 1.0 / platform::kFramesPerSecond;

// Remembers the pictures and texts drawn, in order.
class DrawLog final : public platform::Canvas {
 public:
  struct Picture {
    platform::SpriteId sprite;
    int frame;
    double x, y;
  };
  void sprite(platform::SpriteId s, int frame, double x, double y, double, double,
              double) override {
    pictures.push_back({s, frame, x, y});
  }
  void text(std::string_view t, platform::FontId, platform::Color, double, double, platform::Align,
            double) override {
    // Copied into a string, since the view may not outlast the drawing call.
    texts.emplace_back(t);
  }
  // Shapes are accepted and dropped, so pictures.back() is the last picture even where a shape
  // follows it.
  void gauge(double, double, double, double, double, platform::Color, platform::Color,
             platform::Color, platform::Color) override {}
  void ellipse(double, double, double, double, platform::Color) override {}
  void rect(double, double, double, double, platform::Color) override {}

  bool drew(platform::SpriteId s) const {
    for (const Picture& p : pictures)
      if (p.sprite == s) return true;
    return false;
  }
  bool wrote(std::string_view t) const {
    for (const std::string& w : texts)
      if (w == t) return true;
    return false;
  }
  std::vector<Picture> pictures;
  std::vector<std::string> texts;
};

// By default a load takes 4 seconds and fills, and the advertisement waits to be closed by hand
// once its 5 seconds are over.
NetworkSettings settings(double loadSeconds = 4, double failChance = 0, bool closesItself = false) {
  NetworkSettings s;
  s.loadSeconds = loadSeconds;
  s.failChance = failChance;
  s.closeAfterSeconds = 5;
  s.closesItself = closesItself;
  return s;
}

// A network started as the game's start-up starts it.
struct Started {
  explicit Started(const NetworkSettings& s = settings()) : net(s) {
    net.initialise();
    net.bannerSetUp("unit");
  }
  void run(double seconds) {
    for (int i = 0; i < platform::frames(seconds); ++i) net.tick(kFrame);
  }
  // Loads an interstitial and shows it.
  void showOne() {
    net.interstitialLoad();
    // Works with load times of up to 4 seconds and a request that fills. No tick follows the show,
    // so the countdown starts at its full length.
    run(4);
    ASSERT_TRUE(net.interstitialLoaded());
    net.interstitialShow();
    ASSERT_TRUE(net.fullScreenUp());
  }
  DrawLog draw() {
    DrawLog log;
    net.draw(log);
    return log;
  }
  bool touch(T type, double x = 100, double y = 300) { return net.takesTouch({type, x, y}); }
  SimulatedAdNetwork net;
};

constexpr double kCloseX =
    SimulatedAdNetwork::kCloseBox.x + SimulatedAdNetwork::kCloseBox.width / 2;
constexpr double kCloseY =
    SimulatedAdNetwork::kCloseBox.y + SimulatedAdNetwork::kCloseBox.height / 2;

// --- the banner ---------------------------------------------------------------------

TEST(AdNetworkBanner, CreatePutsItOnShowHideAndShowSwitchItAndOnlyACreateBringsItBackAfterRemove) {
  Started s;
  struct Step {
    void (SimulatedAdNetwork::*op)();
    Banner after;
  };
  s.net.bannerShow();
  EXPECT_EQ(s.net.banner(), Banner::None) << "show makes no banner";
  s.net.bannerCreate(6, false);
  EXPECT_EQ(s.net.banner(), Banner::Shown);
  // The steps build on one another: each starts from the state the one before it left. A second
  // hide changes nothing, and after the remove neither show nor hide brings the banner back.
  for (const Step& step : {Step{&SimulatedAdNetwork::bannerHide, Banner::Hidden},
                           Step{&SimulatedAdNetwork::bannerHide, Banner::Hidden},
                           Step{&SimulatedAdNetwork::bannerShow, Banner::Shown},
                           Step{&SimulatedAdNetwork::bannerRemove, Banner::None},
                           Step{&SimulatedAdNetwork::bannerShow, Banner::None},
                           Step{&SimulatedAdNetwork::bannerHide, Banner::None}}) {
    (s.net.*step.op)();
    EXPECT_EQ(s.net.banner(), step.after);
  }
  s.net.bannerCreate(6, false);
  EXPECT_EQ(s.net.banner(), Banner::Shown);
}

TEST(AdNetworkBanner, ABannerNeedsTheNetworkStartedAndAnAdUnit) {
  // One network has a unit but was not started, the other was started but has no unit; both must
  // refuse.
  SimulatedAdNetwork notStarted;
  notStarted.bannerSetUp("unit");
  notStarted.bannerCreate(6, false);
  EXPECT_EQ(notStarted.banner(), Banner::None);
  SimulatedAdNetwork noUnit;
  noUnit.initialise();
  noUnit.bannerCreate(6, false);
  EXPECT_EQ(noUnit.banner(), Banner::None);
}

TEST(AdNetworkBanner, DrawsTheStripCentredAtTheTopOnlyWhileOnShow) {
  Started s;
  s.net.bannerCreate(6, false);
  const DrawLog shown = s.draw();
  ASSERT_FALSE(shown.pictures.empty());
  EXPECT_EQ(shown.pictures[0].sprite, art::kAdBanner);
  // A strip 468 wide on a screen 960 wide starts at 492 / 2 = 246.
  EXPECT_EQ(shown.pictures[0].x, (960 - 468) / 2);
  EXPECT_EQ(shown.pictures[0].y, 0);
  EXPECT_FALSE(shown.texts.empty()) << "its lines are drawn as text";
  s.net.bannerHide();
  EXPECT_TRUE(s.draw().pictures.empty());
}

TEST(AdNetworkBanner, TurnsToTheNextHouseBannerOnlyWhileOnShowAndEachCreateStartsOnTheNext) {
  NetworkSettings cfg = settings();
  cfg.bannerTurnSeconds = 10;
  Started s(cfg);
  s.net.bannerCreate(6, false);
  const int first = s.net.bannerPicture();
  s.run(10 - kFrame);
  EXPECT_EQ(s.net.bannerPicture(), first);
  s.run(kFrame);
  EXPECT_EQ(s.net.bannerPicture(), (first + 1) % 3);
  s.net.bannerHide();
  s.run(30);
  EXPECT_EQ(s.net.bannerPicture(), (first + 1) % 3) << "a hidden banner stands still";
  s.net.bannerRemove();
  s.net.bannerCreate(6, false);
  // The second create counts on from where the first one started, not from the picture it had
  // turned to: with first at 0 the banner turned to 1, and the new one starts at 1, not 2.
  EXPECT_EQ(s.net.bannerPicture(), (first + 1) % 3);
}

// --- loading an interstitial ----------------------------------------------------------

TEST(AdNetworkInterstitial, LoadsInTheBackgroundAndIsReadyAfterItsDelay) {
  Started s(settings(4));
  s.net.interstitialLoad();
  EXPECT_EQ(s.net.interstitial(), Interstitial::Loading);
  EXPECT_FALSE(s.net.interstitialLoaded());
  s.run(4 - kFrame);
  EXPECT_FALSE(s.net.interstitialLoaded());
  s.net.interstitialLoad();  // a second request does not start the wait again
  // This last frame completes the 4 seconds of the first request; a wait begun again would need
  // almost 4 more.
  s.run(kFrame);
  EXPECT_TRUE(s.net.interstitialLoaded());
  EXPECT_TRUE(s.net.interstitialLoaded()) << "asking uses nothing up";
}

TEST(AdNetworkInterstitial, ALoadThatFailsLeavesNothingAndTheNextRequestMayFill) {
  Started s(settings(2));
  // Outcomes are taken one per request in this order; the fail chance is 0 here, so the failure
  // comes from the script.
  s.net.scriptLoads({Outcome::Fails, Outcome::Fills});
  s.net.interstitialLoad();
  s.run(2);
  EXPECT_EQ(s.net.interstitial(), Interstitial::None);
  EXPECT_FALSE(s.net.interstitialLoaded());
  s.net.interstitialShow();
  EXPECT_FALSE(s.net.fullScreenUp()) << "nothing to show";
  s.net.interstitialLoad();
  s.run(2);
  EXPECT_TRUE(s.net.interstitialLoaded());
}

TEST(AdNetworkInterstitial, TheFailChanceDecidesUnscriptedRequests) {
  struct Case {
    double chance;
    int fewestFilled, mostFilled;
  };
  // With a chance of 0.5 about 100 of 200 fill, with a standard deviation near 7, so 70 to 130
  // leaves more than four deviations on either side.
  for (const Case c : {Case{0, 200, 200}, Case{1, 0, 0}, Case{0.5, 70, 130}}) {
    Started s(settings(0.5, c.chance));
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
      s.net.interstitialLoad();
      s.run(0.5);
      // A filled advertisement is shown and closed before the next round; left in place it would
      // be counted again.
      if (s.net.interstitialLoaded()) {
        ++filled;
        s.net.interstitialShow();
        s.run(5);
        s.touch(T::Down, kCloseX, kCloseY);
        s.touch(T::Up, kCloseX, kCloseY);
        ASSERT_FALSE(s.net.fullScreenUp());
      }
    }
    EXPECT_GE(filled, c.fewestFilled) << c.chance;
    EXPECT_LE(filled, c.mostFilled) << c.chance;
  }
}

TEST(AdNetworkInterstitial, NothingLoadsBeforeTheNetworkStarts) {
  SimulatedAdNetwork net(settings(1));
  net.interstitialLoad();
  for (int i = 0; i < 120; ++i) net.tick(kFrame);
  EXPECT_FALSE(net.interstitialLoaded());
}

// --- the full-screen advertisement ----------------------------------------------------

TEST(AdNetworkFullScreen, IsShownOnceAndTheNextNeedsANewLoad) {
  Started s;
  s.showOne();
  EXPECT_FALSE(s.net.interstitialLoaded());
  s.net.interstitialShow();  // already up: ignored
  s.run(5);
  ASSERT_TRUE(s.touch(T::Down, kCloseX, kCloseY));
  EXPECT_FALSE(s.net.fullScreenUp());
  s.net.interstitialShow();
  EXPECT_FALSE(s.net.fullScreenUp());
}

TEST(AdNetworkFullScreen, TakesEveryTouchWhileUpAndTheWindowsQuitNever) {
  struct Case {
    const char* what;
    platform::InputEvent event;
    bool taken;
  };
  const Case cases[] = {
      {"a press on the game", {T::Down, 250, 612}, true},
      {"a press on the close button counting down", {T::Down, kCloseX, kCloseY}, true},
      {"a move", {T::Move, 300, 300}, true},
      {"a release", {T::Up, 300, 300}, true},
      {"the back key", {T::Back}, true},
      {"quit", {T::Quit}, false},
  };
  for (const Case& c : cases) {
    Started s;
    EXPECT_FALSE(s.net.takesTouch(c.event)) << c.what << ", before the advertisement";
    // Ends a press the event may have begun. Left held, it would count as the game's own touch,
    // and its release would be let through even with the advertisement up.
    s.net.takesTouch({T::Up});
    s.showOne();
    EXPECT_EQ(s.net.takesTouch(c.event), c.taken) << c.what;
    EXPECT_TRUE(s.net.fullScreenUp()) << c.what << ": nothing closes it before its countdown";
  }
}

TEST(AdNetworkFullScreen, TheCloseButtonWorksOnceCountedDownAndKeepsTheRestOfItsTouch) {
  Started s;
  s.showOne();
  EXPECT_DOUBLE_EQ(s.net.closeCountdown(), 5);
  // One frame short of the 5 seconds, a tap on the button is taken but closes nothing.
  s.run(5 - kFrame);
  EXPECT_FALSE(s.net.closable());
  EXPECT_TRUE(s.touch(T::Down, kCloseX, kCloseY));
  EXPECT_TRUE(s.touch(T::Up, kCloseX, kCloseY));
  EXPECT_TRUE(s.net.fullScreenUp());
  s.run(kFrame);
  EXPECT_TRUE(s.net.closable());
  EXPECT_TRUE(s.touch(T::Down, 100, 300)) << "away from the button";
  EXPECT_TRUE(s.touch(T::Up, 100, 300));
  EXPECT_TRUE(s.net.fullScreenUp());
  // The press closes it, yet the network keeps this touch until its release, so the game does not
  // get a move or release without the press that began it.
  EXPECT_TRUE(s.touch(T::Down, kCloseX, kCloseY));
  EXPECT_FALSE(s.net.fullScreenUp());
  EXPECT_TRUE(s.touch(T::Move, 500, 300)) << "the closing touch stays with the advertisement";
  EXPECT_TRUE(s.touch(T::Up, 500, 300));
  EXPECT_FALSE(s.touch(T::Down, 500, 300)) << "the next touch is the game's";
}

TEST(AdNetworkFullScreen, TheBackKeyClosesItOnceCountedDown) {
  Started s;
  s.showOne();
  s.run(5);
  // A key press has no release to wait for, so the very next one goes to the game.
  EXPECT_TRUE(s.touch(T::Back));
  EXPECT_FALSE(s.net.fullScreenUp());
  EXPECT_FALSE(s.touch(T::Back)) << "then the key is the game's again";
}

TEST(AdNetworkFullScreen, ATouchTheGameHeldWhenItCameUpMayStillBeReleased) {
  Started s;
  // The press went to the game, so its release must too, or the game would hold a touch that does
  // not end. Its moves are kept back, and a new press belongs to the advertisement.
  EXPECT_FALSE(s.touch(T::Down, 250, 130));
  s.showOne();
  EXPECT_TRUE(s.touch(T::Move, 260, 130));
  EXPECT_FALSE(s.touch(T::Up, 260, 130));
  EXPECT_TRUE(s.touch(T::Down, 260, 130));
}

TEST(AdNetworkFullScreen, HeadlessItClosesItselfWhenCountedDownOtherwiseItWaitsForThePlayer) {
  for (const bool headless : {true, false}) {
    Started s(settings(4, 0, headless));
    s.showOne();
    s.run(5 - kFrame);
    EXPECT_TRUE(s.net.fullScreenUp()) << headless;
    // The frame that completes the 5 seconds closes it when closesItself is set; otherwise even
    // another minute leaves it up.
    s.run(kFrame);
    EXPECT_EQ(s.net.fullScreenUp(), !headless) << headless;
    s.run(60);
    EXPECT_EQ(s.net.fullScreenUp(), !headless) << headless;
  }
}

TEST(AdNetworkFullScreen, DrawsAHouseAdvertisementOverTheBannerWithTheSecondsLeftThenAClose) {
  Started s;
  s.net.bannerCreate(6, false);
  s.showOne();
  DrawLog log = s.draw();
  ASSERT_GE(log.pictures.size(), 3u);
  EXPECT_EQ(log.pictures[0].sprite, art::kAdBanner);
  EXPECT_EQ(log.pictures[1].sprite, art::kAdHouse);
  EXPECT_EQ(log.pictures[1].frame, s.net.houseAd());
  EXPECT_EQ(log.pictures.back().sprite, art::kAdClose);
  EXPECT_EQ(log.pictures.back().frame, 0);
  EXPECT_TRUE(log.wrote("5"));
  s.run(1.5);
  // After 1.5 of 5 seconds 3.5 are left, rounded up to 4. Another 3.5 bring it to 0, where the
  // button changes to frame 1 and the number goes.
  EXPECT_TRUE(s.draw().wrote("4"));
  s.run(3.5);
  log = s.draw();
  EXPECT_EQ(log.pictures.back().frame, 1);
  EXPECT_FALSE(log.wrote("1"));
}

TEST(AdNetworkFullScreen, EachFilledRequestBringsTheNextHouseAdvertisement) {
  Started s;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    s.showOne();
    seen.push_back(s.net.houseAd());
    s.run(5);
    s.touch(T::Down, kCloseX, kCloseY);
    s.touch(T::Up, kCloseX, kCloseY);
  }
  // Three house advertisements take turns, so the fourth showing is back at 0.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
}

// --- in the game ------------------------------------------------------------------------

TEST(AdNetworkInGame, TheGameBeneathTheAdvertisementGetsNoTouchAndItsTimersRunOn) {
  ads::NetworkSettings cfg = ad_testing::quickNetwork();
  // Longer than the usual 3 seconds, so there is time for the presses while it is up; the card
  // ends half a second after the show.
  cfg.closeAfterSeconds = 5;
  ad_testing::AdGame g(ad_testing::Network::Simulated, cfg);
  g.bootToGameScreen();
  // Counting from 9, the first of the three losses asks for the load and the third brings the
  // overlay.
  g.gs().spincount = 9;
  ASSERT_TRUE(g.playLosingCards(3));
  g.runFrames(1);
  ASSERT_TRUE(g.script("press AdContinue"));
  ASSERT_TRUE(g.runUntil([&] { return g.simulated().fullScreenUp(); }, 2));
  ASSERT_TRUE(g.runUntil([&] { return g.gs().ispicking == 0; }, 1)) << "timer 9 under the ad";
  const int bet = g.gs().bet;
  // The script lines succeed because the touches are sent; that the game did not get them shows in
  // its unchanged state.
  ASSERT_TRUE(g.script("press BetOne"));
  ASSERT_TRUE(g.script("press StartRoll"));
  EXPECT_EQ(g.gs().bet, bet);
  EXPECT_EQ(g.gs().runthru, 0);
  EXPECT_EQ(g.gs().ispicking, 0);
  ASSERT_TRUE(g.runUntil([&] { return !g.simulated().fullScreenUp(); }, 6));
  ASSERT_TRUE(g.script("press BetOne"));
  EXPECT_EQ(g.gs().runthru, 1) << "the game has its touches back";
}

TEST(AdNetworkInGame, TheNetworkDrawsAfterTheGamesFrame) {
  ad_testing::AdGame g(ad_testing::Network::Simulated);
  g.bootToGameScreen();
  DrawLog log;
  // No full-screen advertisement is up, so the banner strip is the last picture if the network
  // draws after the game.
  g.game().frame(&log);
  ASSERT_GT(log.pictures.size(), 1u);
  EXPECT_EQ(log.pictures.back().sprite, art::kAdBanner);
  EXPECT_TRUE(log.drew(art::kGameBoard)) << "the game's own frame came first";
}

}  // namespace
