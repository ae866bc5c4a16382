/*
 * Boots a whole game in a harness for each test and checks the title screen by what it draws,
 * plays, saves and leaves in the game state. Tests set fields of that state directly and read the
 * texts back at once, or run an exact number of frames where a timer decides. Values worked out as
 * the screen starts, such as the next unlock and the lock badges, need the state set first and
 * then a restart. The music tests build on the same fixture and follow one tune from preparation
 * through play to release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_transparent.h"
#include "art/sounds.h"
#include "keno/denomination_button.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/its_locked.h"
#include "screens/controller.h"
#include "screens/exit_android.h"
#include "screens/home_button.h"
#include "screens/music.h"
#include "screens/play.h"
#include "screens/screens.h"
#include "screens/unlockables.h"
#include "tests/harness.h"

namespace {

using platform::colors::kBlack;
using platform::colors::kWhite;
using platform::colors::kYellow;
using testing_support::Harness;
using Text = platform::RecordingCanvas::Text;

// Every drawing of one text, in the order drawn (a shadowed text twice).
std::vector<Text> drawingsOf(Harness& h, const std::string& text) {
  // The match is on the whole text, so "0%" does not find "100%". For a shadowed text the front is
  // the shadow and the back is the coloured drawing on top.
  std::vector<Text> found;
  for (const Text& t : h.drawnTexts())
    if (t.text == text) found.push_back(t);
  return found;
}

// The statistics line, whichever of the three is showing; empty when none is.
std::string statisticsLine(Harness& h) {
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves the amount after it free.
  for (const std::string& t : h.screenTexts())
    if (t.rfind("OVERALL W/L $", 0) == 0 || t.rfind("WIN PERCENT: ", 0) == 0 ||
        t.rfind("BEST CARD PAY $", 0) == 0)
      return t;
  return {};
}

// Records the gauges that a frame draws.
class GaugeCanvas final : public platform::Canvas {
 public:
  struct Gauge {
    double x1, y1, x2, y2, percent;
    platform::Color back, empty, full;
  };
  std::vector<Gauge> gauges;
  // The other drawing calls do nothing; they are here because a whole world is drawn onto this
  // canvas and only its gauges matter.
  void sprite(platform::SpriteId, int, double, double, double, double, double) override {}
  void text(std::string_view, platform::FontId, platform::Color, double, double, platform::Align,
            double) override {}
  void gauge(double x1, double y1, double x2, double y2, double percent, platform::Color back,
             platform::Color empty, platform::Color full, platform::Color) override {
    // The last colour passed to the call is not recorded, so no test can check it.
    gauges.push_back({x1, y1, x2, y2, percent, back, empty, full});
  }
  void ellipse(double, double, double, double, platform::Color) override {}
  void rect(double, double, double, double, platform::Color) override {}
};

class TitleScreen : public ::testing::Test {
 protected:
  // Booting runs here, so a test body begins with the title screen up and its timers still to
  // fire.
  TitleScreen() { h.boot(); }
  // The title screen started afresh with the state as the test left it.
  void restart() { h.world().startAt(screens::kGameStart); }
  int clicks() { return h.audio().timesPlayed(art::kMenuSelect); }
  Harness h;
};

TEST_F(TitleScreen, TheWinPercentageCountsSettledCardsOnly) {
  struct Case {
    int wins, losses;
    const char* line;
  };
  // Whole results carry no decimals and others carry two: 2 wins and 1 loss give 200 / 3, shown as
  // 66.67. With no settled card the line reads 0% instead of dividing by zero.
  const Case cases[] = {{3, 0, "WIN PERCENT: 100%"},
                        {2, 1, "WIN PERCENT: 66.67%"},
                        {0, 4, "WIN PERCENT: 0%"},
                        {0, 0, "WIN PERCENT: 0%"}};
  for (const Case& c : cases) {
    h.gs().wins = c.wins;
    h.gs().losses = c.losses;
    // 2 selects the win percentage; 1 is the overall result and 3 the best card. Setting it by
    // hand avoids waiting for the timer.
    h.gs().statsscroll = 2;
    EXPECT_EQ(statisticsLine(h), c.line) << c.wins << "/" << c.losses;
  }
}

TEST_F(TitleScreen, TheMoneyLinesUseTheScreensNumberForm) {
  h.gs().credit = 5000;
  // A negative amount keeps its sign after the dollar sign, and its single decimal is padded to
  // two.
  h.gs().overall = -12.5;
  h.gs().bestwin = 66.666;
  EXPECT_TRUE(h.showsText("CREDIT $5000"));
  h.gs().statsscroll = 1;
  EXPECT_EQ(statisticsLine(h), "OVERALL W/L $-12.50");
  h.gs().statsscroll = 3;
  EXPECT_EQ(statisticsLine(h), "BEST CARD PAY $66.67");
  h.gs().credit = 4999.95;
  EXPECT_TRUE(h.showsText("CREDIT $4999.95"));
}

TEST_F(TitleScreen, TheStatisticsLineTurnsOneFrameAfterStartThenEveryThreeSeconds) {
  EXPECT_EQ(statisticsLine(h), "") << "statsscroll is 0 until the first turn";
  h.runFrames(1);
  EXPECT_EQ(h.gs().statsscroll, 1);
  EXPECT_EQ(statisticsLine(h).rfind("OVERALL W/L $", 0), 0u);
  // The first frame has already brought the line to 1, so these are the next four turns: after 3
  // it wraps to 1, not to the blank 0.
  for (int expected : {2, 3, 1, 2}) {
    // Stopping one frame short and then running that frame pins the interval exactly; a turn that
    // came early or late would fail one of the two checks.
    h.runFrames(platform::frames(3.0) - 1);
    EXPECT_NE(h.gs().statsscroll, expected) << "not before three seconds";
    h.runFrames(1);
    EXPECT_EQ(h.gs().statsscroll, expected);
  }
}

TEST_F(TitleScreen, ANewVisitGoesOnFromTheLineTheLastOneShowed) {
  h.runFrames(1);
  h.runSeconds(3.0);
  ASSERT_EQ(statisticsLine(h).rfind("WIN PERCENT: ", 0), 0u);
  h.press<screens::Play>();
  ASSERT_EQ(h.world().screen(), &screens::kClassicRoom);
  h.runSeconds(5.0);  // the title's timer ended with its screen
  EXPECT_EQ(h.gs().statsscroll, 2);
  const platform::Object* home = h.world().first<screens::HomeButton>();
  ASSERT_NE(home, nullptr);
  // The touch is pushed by hand and a single frame run, so the new title is seen before its own
  // first turn, which comes one frame after its start.
  h.world().pushInput({platform::InputEvent::Type::Down, home->centreX(), home->centreY()});
  h.runFrames(1);
  ASSERT_EQ(h.world().screen(), &screens::kGameStart);
  EXPECT_EQ(statisticsLine(h).rfind("WIN PERCENT: ", 0), 0u) << "at the screen's start";
  h.runFrames(1);
  EXPECT_EQ(statisticsLine(h).rfind("BEST CARD PAY $", 0), 0u) << "one frame later";
}

TEST_F(TitleScreen, TheNextUnlockIsTheFirstRungAboveTheLevel) {
  struct Case {
    int level, next;
  };
  // The rung must lie strictly above the level: 9 gives 10, but 10 already gives 20. The cases
  // also cover the change of step at 100, where the next rung is 125, and the last rung, 999.
  const Case cases[] = {{1, 10},    {9, 10},    {10, 20},   {90, 100}, {99, 100},
                        {100, 125}, {174, 175}, {749, 750}, {998, 999}};
  for (const Case& c : cases) {
    h.gs().level = c.level;
    restart();
    EXPECT_EQ(h.gs().nextunlockable, c.next) << c.level;
    EXPECT_TRUE(h.showsText("NEXT UNLOCKABLE AT LEVEL: " + std::to_string(c.next))) << c.level;
  }
}

TEST_F(TitleScreen, FromLevel999TheNextUnlockIsLeftAsItWasAndReadsNone) {
  // Starting at 998 puts 999 into the variable, so the loop can tell a value left alone from one
  // cleared or worked out again.
  h.gs().level = 998;
  restart();
  for (int level : {999, 1000}) {
    h.gs().level = level;
    restart();
    EXPECT_EQ(h.gs().nextunlockable, 999) << "as level 998 left it";
    EXPECT_TRUE(h.showsText("NEXT UNLOCKABLE AT LEVEL: NONE")) << level;
  }
  // A game that starts at the top of the ladder never had the variable set.
  Harness top("[prefs]\nfirstlaunch=1\n[achievements]\nlevel=999\n");
  top.boot();
  EXPECT_EQ(top.gs().nextunlockable, 0);
  EXPECT_TRUE(top.showsText("NEXT UNLOCKABLE AT LEVEL: NONE"));
}

TEST_F(TitleScreen, LockBadgesMarkTheCoinValuesNotYetEarned) {
  // A badge is tied to its button only by position, 4 right and 27 down from the button's own.
  // Counting the matches also catches two badges on one button.
  auto badgedAt = [&](const platform::Object& button) {
    int n = 0;
    h.world().forEach<progression::ItsLocked>([&](const progression::ItsLocked& b) {
      if (b.x == button.x + 4 && b.y == button.y + 27) ++n;
    });
    return n;
  };
  struct Case {
    int level, hiddenBet;
    int badges;  // in all
    bool dollarBadged, hundredBadged;
  };
  // Each pair sits on either side of a threshold: the dollar's badge goes at 50, taking the total
  // from 5 to 4, and the last one goes at 300. At 750 the hundred brings a badge of its own, which
  // stays until the hidden bet is unlocked.
  const Case cases[] = {{49, 0, 5, true, false},   {50, 0, 4, false, false},
                        {299, 0, 1, false, false}, {300, 0, 0, false, false},
                        {750, 0, 1, false, true},  {750, 1, 0, false, false}};
  for (const Case& c : cases) {
    h.gs().level = c.level;
    h.gs().unlockhiddenbet = c.hiddenBet;
    restart();
    EXPECT_EQ(h.world().count<progression::ItsLocked>(), c.badges) << c.level;
    EXPECT_EQ(badgedAt(*h.world().first<keno::De100>()), c.dollarBadged ? 1 : 0) << c.level;
    // This button may be absent from the screen; its badge is then not checked here, and the total
    // above still catches a stray one.
    if (const keno::De10000* hundred = h.world().first<keno::De10000>()) {
      EXPECT_EQ(badgedAt(*hundred), c.hundredBadged ? 1 : 0) << c.level;
    }
  }
}

TEST_F(TitleScreen, TheShadowedTextsAreDrawnBlackFirstTwoPixelsOff) {
  // Level 12 makes both level lines predictable: the current level reads 12 and the next rung is
  // 20.
  h.gs().level = 12;
  restart();
  struct Case {
    std::string text;
    platform::Color color;
    double dx, dy, rotation;
  };
  // The offsets are shadow minus text, so 2, 2 puts the black copy to the lower right. The turned
  // heading has its shadow on the opposite side, at -2, -2.
  const Case cases[] = {{"CREDIT $5000", kYellow, 2, 2, 0},
                        {"CHOOSE DENOMINATION", kYellow, -2, -2, 298},
                        {"NESKA", kWhite, 2, 2, 0},
                        {"AVATAR", kWhite, 2, 2, 0},
                        {"CURRENT LEVEL: 12", kYellow, 2, 2, 0},
                        {"NEXT UNLOCKABLE AT LEVEL: 20", kWhite, 2, 2, 0}};
  for (const Case& c : cases) {
    const std::vector<Text> found = drawingsOf(h, c.text);
    // This has to stop the test on failure, because the lines below index both drawings.
    ASSERT_EQ(found.size(), 2u) << c.text;
    EXPECT_EQ(found[0].color, kBlack) << c.text;
    EXPECT_EQ(found[1].color, c.color) << c.text;
    EXPECT_EQ(found[0].x - found[1].x, c.dx) << c.text;
    EXPECT_EQ(found[0].y - found[1].y, c.dy) << c.text;
    EXPECT_EQ(found[1].rotation, c.rotation) << c.text;
  }
  const Text* avatar = h.findText("AVATAR");
  const Text* neska = h.findText("NESKA");
  // y grows downwards, so the larger value is the lower text.
  EXPECT_GT(avatar->y, neska->y) << "NESKA over AVATAR";
  h.gs().statsscroll = 1;
  const std::vector<Text> statistics = drawingsOf(h, "OVERALL W/L $0");
  ASSERT_EQ(statistics.size(), 1u) << "not shadowed";
  EXPECT_EQ(statistics[0].color, kWhite);
  EXPECT_GT(statistics[0].y, h.findText("CREDIT $5000")->y) << "under the credit line";
}

TEST_F(TitleScreen, TheGaugeFillsOliveToOrangeBetweenTheLevelLines) {
  // A fraction shows the two uses apart: the gauge receives 57.8 unrounded, while the label cuts
  // it to 57% where rounding would give 58%.
  h.gs().levelhealth = 57.8;
  GaugeCanvas canvas;
  h.world().draw(canvas);
  ASSERT_EQ(canvas.gauges.size(), 1u);
  const GaugeCanvas::Gauge& g = canvas.gauges[0];
  EXPECT_EQ(g.percent, 57.8);
  EXPECT_EQ(g.empty, (platform::Color{128, 128, 0}));
  EXPECT_EQ(g.full, (platform::Color{255, 165, 0}));
  EXPECT_EQ(g.back, (platform::Color{211, 211, 211}));

  // The last drawing is the coloured one; the shadow's x is 2 pixels off and would not equal the
  // gauge's left edge.
  const Text current = drawingsOf(h, "CURRENT LEVEL: 1").back();
  const Text next = drawingsOf(h, "NEXT UNLOCKABLE AT LEVEL: 10").back();
  EXPECT_EQ(g.x1, current.x) << "left-aligned with the level lines";
  EXPECT_EQ(g.x1, next.x);
  EXPECT_GT(g.y1, current.y) << "between them";
  EXPECT_LT(g.y2, next.y);

  const std::vector<Text> percent = drawingsOf(h, "57%");
  ASSERT_EQ(percent.size(), 1u);
  EXPECT_EQ(percent[0].color, kBlack);
  EXPECT_EQ(percent[0].align, platform::Align::Center);
  EXPECT_EQ(percent[0].x, (g.x1 + g.x2) / 2);
  h.gs().levelhealth = 0;
  EXPECT_TRUE(h.showsText("0%"));
}

TEST_F(TitleScreen, TheSoundSwitchTogglesSavesAndClicksOnlyWhenTurnedOn) {
  // Forgets sounds played so far, so the click counts below start from zero.
  h.audio().clear();
  h.press<screens::Music>();
  // 1 is sound on and 2 is sound off.
  EXPECT_EQ(h.gs().music, 2);
  EXPECT_EQ(h.savedValue("prefs", "music"), 2);
  EXPECT_EQ(clicks(), 0);
  // The button's picture follows the setting only after a frame has run, frame 1 for off and frame
  // 0 for on.
  h.runFrames(1);
  EXPECT_EQ(h.world().first<screens::Music>()->frame, 1);
  h.press<screens::Music>();
  EXPECT_EQ(h.gs().music, 1);
  EXPECT_EQ(h.savedValue("prefs", "music"), 1);
  EXPECT_EQ(clicks(), 1);
  h.runFrames(1);
  EXPECT_EQ(h.world().first<screens::Music>()->frame, 0);
}

TEST_F(TitleScreen, TheSoundSwitchIsRefusedUnderTheOneOverlayOnly) {
  h.world().create<ads::AdTransparent>(0, 0);
  // Comparing the number of commits shows that a refused press writes nothing, which the unchanged
  // setting alone would not prove.
  const int commits = h.game().save.commits();
  h.press<screens::Music>();
  EXPECT_EQ(h.gs().music, 1);
  EXPECT_EQ(h.game().save.commits(), commits);
  h.world().create<ads::AdTransparent>(0, 0);
  h.press<screens::Music>();
  EXPECT_EQ(h.gs().music, 2) << "two overlays are not the one that blocks";
}

TEST_F(TitleScreen, ExitEndsTheGameClickingOnlyWithSoundOn) {
  for (int music : {1, 2}) {
    // Each pass needs its own game, since the press ends the one it is made in.
    Harness fresh;
    fresh.boot();
    fresh.gs().music = music;
    fresh.audio().clear();
    fresh.press<screens::ExitAndroid>();
    EXPECT_TRUE(fresh.world().ended()) << music;
    EXPECT_EQ(fresh.audio().timesPlayed(art::kMenuSelect), music == 1 ? 1 : 0);
  }
}

// The title music with the recording audio: plays are counted, stops show as
// isPlaying false.
class TitleMusic : public TitleScreen {
 protected:
  bool playing() { return h.audio().isPlaying(art::kEgyptianMusic1); }
  int plays() { return h.audio().timesPlayed(art::kEgyptianMusic1); }
};

TEST_F(TitleMusic, StartsATenthOfASecondAfterTheScreenAtHalfGain) {
  EXPECT_FALSE(playing());
  // One frame short of the delay nothing has played; the next frame starts the tune.
  h.runFrames(platform::frames(0.1) - 1);
  EXPECT_EQ(plays(), 0);
  h.runFrames(1);
  EXPECT_EQ(plays(), 1);
  EXPECT_TRUE(playing());
  EXPECT_EQ(h.audio().gain(art::kEgyptianMusic1), 0.5);
}

TEST_F(TitleMusic, APlainReturnStopsItAndStartsItAgain) {
  h.runSeconds(1);
  h.press<screens::Play>();
  EXPECT_EQ(h.audio().fadeTarget(art::kEgyptianMusic1), 0);
  // Played again by hand so that there is something for the title's start to stop; otherwise the
  // silence checked below could come from the earlier fade.
  h.audio().play(art::kEgyptianMusic1, false);  // still sounding when Home is pressed
  h.press<screens::HomeButton>();
  ASSERT_EQ(h.world().screen(), &screens::kGameStart);
  EXPECT_FALSE(playing());
  // Taken after the play made by hand, so the one extra play can only be the title's own.
  const int before = plays();
  h.runSeconds(0.1);
  EXPECT_EQ(plays(), before + 1);
  EXPECT_TRUE(playing());
}

TEST_F(TitleMusic, SwitchedOffItPlaysOnAndPlayNeitherFadesNorClicks) {
  h.runSeconds(1);
  ASSERT_TRUE(playing());
  h.press<screens::Music>();
  EXPECT_TRUE(playing());
  h.audio().clear();
  h.press<screens::Play>();
  // -1 is what the recorder gives when no fade has been asked for, unlike the 0 of a fade to
  // silence.
  EXPECT_EQ(h.audio().fadeTarget(art::kEgyptianMusic1), -1);
  EXPECT_EQ(clicks(), 0);
  h.runSeconds(4);
  EXPECT_TRUE(playing()) << "the game screen stops it only with sound on";
}

TEST_F(TitleMusic, SwitchingSoundBackOnDoesNotStartIt) {
  h.gs().music = 2;
  // Restarting before any frame has run means the start made with sound on never reaches its tenth
  // of a second, so the count stays at 0.
  restart();
  h.runSeconds(1);
  EXPECT_EQ(plays(), 0);
  h.press<screens::Music>();
  h.runSeconds(1);
  EXPECT_EQ(plays(), 0) << "only the next start of the title screen starts it";
  restart();
  h.runSeconds(0.1);
  EXPECT_EQ(plays(), 1);
}

// Its 3 MB of samples are held only from a start that plays it until it has
// played: the title prepares it before its tenth of a second, and lets it go
// once it has started, when the screen starts without it and when the screen
// is left before it started.
TEST_F(TitleMusic, IsHeldFromTheStartThatPlaysItUntilItHasStarted) {
  const auto tune = art::kEgyptianMusic1;
  EXPECT_EQ(h.audio().timesPrepared(tune), 1);
  EXPECT_FALSE(h.audio().released(tune));
  h.runSeconds(0.1);
  ASSERT_EQ(plays(), 1);
  // Released is already true while the tune is sounding: letting go marks the samples to be freed
  // and does not cut off the play.
  EXPECT_TRUE(h.audio().released(tune)) << "it goes when it ends or is stopped";
  h.press<screens::Play>();
  h.press<screens::HomeButton>();
  ASSERT_EQ(h.world().screen(), &screens::kGameStart);
  EXPECT_EQ(h.audio().timesPrepared(tune), 2) << "a plain return makes it again";
  EXPECT_FALSE(h.audio().released(tune));
}

TEST_F(TitleMusic, LeavingBeforeItStartedLetsItGo) {
  // Pressed before any frame of the delay has been run, so the screen is left with the tune
  // prepared but not yet started.
  h.press<screens::Play>();
  EXPECT_EQ(plays(), 0);
  EXPECT_TRUE(h.audio().released(art::kEgyptianMusic1));
  restart();
  EXPECT_FALSE(h.audio().released(art::kEgyptianMusic1));
  // Unlike the press above, this exit takes time, so the title's timer still fires on the way out
  // and the tune is let go after starting.
  h.press<screens::Unlockables>();
  ASSERT_TRUE(h.runUntil([&] { return h.world().screen() == &screens::kUnlockablesRoom; }, 5));
  EXPECT_EQ(plays(), 1) << "the wipe takes longer than its tenth of a second";
  EXPECT_TRUE(h.audio().released(art::kEgyptianMusic1));
}

TEST_F(TitleMusic, AStartThatDoesNotPlayItLetsItGo) {
  h.gs().music = 2;
  restart();
  // The boot, with sound on, prepared it once; the silent restart adds no second preparation and
  // gives up the samples the first one left.
  EXPECT_EQ(h.audio().timesPrepared(art::kEgyptianMusic1), 1) << "only the first start's";
  EXPECT_TRUE(h.audio().released(art::kEgyptianMusic1));
}

}  // namespace
