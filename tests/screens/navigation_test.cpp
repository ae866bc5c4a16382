/*
 * Follows the player between the title, game and unlockables screens and checks when a move is
 * made, refused or wiped. From the title to the unlockables and back, a wipe-out runs on the old
 * screen, the move comes as it ends, and a wipe-in runs on the new one; between the game and the
 * unlockables the move is immediate. The field comingfromhome carries the route: 1 on the way out
 * from the title, 2 on the way back, and 0 once the title's wipe-in has ended. On the unlockables
 * screen, 1 leads back to the title and 0 to the game. The tests take these routes by button and
 * by back key, some in the middle of a wipe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_transparent.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "screens/controller.h"
#include "screens/controller_game.h"
#include "screens/controller_unlockables.h"
#include "screens/home_button.h"
#include "screens/play.h"
#include "screens/return_to_whatever.h"
#include "screens/screens.h"
#include "screens/transitions_in.h"
#include "screens/transitions_out.h"
#include "screens/unlockables.h"
#include "screens/unlockables_key.h"
#include "tests/harness.h"

namespace {

using screens::TransitionsIn;
using screens::TransitionsOut;
using testing_support::Harness;

// Every test starts on the title screen with the harness h; tests that need a fresh game for each
// case make their own.
class Navigation : public ::testing::Test {
 protected:
  Navigation() { h.boot(); }
  const platform::Screen* screen() { return h.world().screen(); }
  // The menu sound marks an accepted button press. The back key makes none, so this count tells
  // the two apart.
  int clicks() { return h.audio().timesPlayed(art::kMenuSelect); }
  // Runs until the wipe of kind T has ended; false if it never does.
  template <class T>
  bool wipeEnds() {
    // Gives up after 5 seconds of play. It is also true when there was no wipe to begin with, so
    // check for the wipe first where that matters.
    return h.runUntil([&] { return !h.world().exists<T>(); }, 5);
  }
  // Returns with the wipe-in still ahead, for tests that act during it. It must return void for
  // ASSERT_ to compile, and a failure there leaves only this helper, not the test that called it.
  void toUnlockablesThroughTheWipe() {
    h.press<screens::Unlockables>();
    ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kUnlockablesRoom; }, 5));
  }
  void toGameScreen() {
    h.press<screens::Play>();
    // The move from the title to the game has no wipe, so the screen has changed by the time the
    // press is over.
    ASSERT_EQ(screen(), &screens::kClassicRoom);
  }
  Harness h;
};

TEST_F(Navigation, TitleToUnlockablesAndBackRunsBothWipes) {
  h.audio().clear();
  h.press<screens::Unlockables>();
  EXPECT_EQ(clicks(), 1);
  EXPECT_EQ(h.gs().comingfromhome, 1);
  ASSERT_EQ(h.world().count<TransitionsOut>(), 1);
  EXPECT_EQ(h.world().first<TransitionsOut>()->layer(), -10);
  EXPECT_EQ(screen(), &screens::kGameStart) << "the move waits for the wipe-out";

  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kUnlockablesRoom; }, 5));
  ASSERT_EQ(h.world().count<TransitionsIn>(), 1);
  EXPECT_EQ(h.world().first<TransitionsIn>()->layer(), -10);
  // The back button shows which way it leads: frame 0 to the title, frame 1 to the game.
  EXPECT_EQ(h.world().first<screens::ReturnToWhatever>()->frame, 0);
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  EXPECT_EQ(h.gs().comingfromhome, 1) << "which leads the way back to the title screen";

  // Opens two info panels by hand, to see that they stay open during the wipe-out and close with
  // the move.
  h.gs().showinginfo = 1;
  h.gs().showinginfo2 = 1;
  h.press<screens::ReturnToWhatever>();
  EXPECT_EQ(h.gs().comingfromhome, 2);
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
  EXPECT_EQ(h.gs().showinginfo, 1) << "the panels close as the wipe ends";
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kGameStart; }, 5));
  EXPECT_EQ(h.gs().showinginfo, 0);
  EXPECT_EQ(h.gs().showinginfo2, 0);
  // Still 2 on arrival; it is the end of the wipe-in, not the move, that puts it back to 0.
  EXPECT_EQ(h.gs().comingfromhome, 2);
  ASSERT_EQ(h.world().count<TransitionsIn>(), 1);
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  EXPECT_EQ(h.gs().comingfromhome, 0);
}

// Records which picture of the wipes each drawn frame showed, and how many
// pictures of the wipe-in had been drawn each time it was told that what was
// drawn before may go.
class WipeCanvas final : public platform::Canvas {
 public:
  // Picture numbers in the order drawn, one for each time a wipe is drawn, so a picture held for
  // several frames appears several times.
  std::vector<int> out, in;
  std::vector<std::size_t> changesAfterIn;
  // A 0 in the list means the call came before any picture of the wipe-in; a number equal to the
  // final size of in means it came after the last one.
  void screenChanged() override { changesAfterIn.push_back(in.size()); }
  void sprite(platform::SpriteId sprite, int frame, double, double, double, double,
              double) override {
    if (sprite == art::kWipeOut) out.push_back(frame);
    if (sprite == art::kWipeIn) in.push_back(frame);
  }
  void text(std::string_view, platform::FontId, platform::Color, double, double, platform::Align,
            double) override {}
  void gauge(double, double, double, double, double, platform::Color, platform::Color,
             platform::Color, platform::Color) override {}
  void ellipse(double, double, double, double, platform::Color) override {}
  void rect(double, double, double, double, platform::Color) override {}
};

TEST_F(Navigation, TheCurtainClosesOverTheOldScreenAndOpensOverTheNewWithoutAFlash) {
  WipeCanvas canvas;
  h.press<screens::Unlockables>();
  // Frames are run through the game itself so that each is drawn on this canvas. Three seconds
  // must cover both wipes; the checks of the screen and of the ended wipe-in confirm that they
  // did.
  for (int frame = 0; frame < platform::frames(3.0); ++frame) h.game().frame(&canvas);
  ASSERT_EQ(screen(), &screens::kUnlockablesRoom);
  ASSERT_FALSE(canvas.out.empty());
  ASSERT_FALSE(canvas.in.empty());
  // Repeats are allowed, steps back are not: 8, 9, 9 passes, while 8, 9, 0 would be a flash of the
  // old screen.
  EXPECT_TRUE(std::is_sorted(canvas.out.begin(), canvas.out.end()))
      << "the wipe-out never falls back to an open frame, not even on the frame of the move";
  // The wipe-out must end on picture 9 and the wipe-in start on picture 0, so that neither skips
  // its end of the move.
  EXPECT_EQ(canvas.out.back(), 9);
  EXPECT_EQ(canvas.in.front(), 0);
  EXPECT_TRUE(std::is_sorted(canvas.in.begin(), canvas.in.end()));
  EXPECT_FALSE(h.world().exists<TransitionsIn>());
}

// The open curtain is not drawn again on that screen: the canvas hears so on
// the first frame without it, and can let its picture go at once.
TEST_F(Navigation, TheFrameAfterTheCurtainOpensLetsWhatWasDrawnBeforeGo) {
  WipeCanvas canvas;
  h.press<screens::Unlockables>();
  for (int frame = 0; frame < platform::frames(3.0); ++frame) h.game().frame(&canvas);
  ASSERT_FALSE(h.world().exists<TransitionsIn>());
  ASSERT_FALSE(canvas.in.empty());
  // The first frame this canvas draws is a change of its own.
  ASSERT_GE(canvas.changesAfterIn.size(), 2u);
  const std::vector<std::size_t> last(canvas.changesAfterIn.end() - 2, canvas.changesAfterIn.end());
  // If the wipe-in was drawn 30 times, the last two entries must be 0 and 30. A call in the middle
  // of the wipe would leave a number between them and fail.
  EXPECT_EQ(last, (std::vector<std::size_t>{0, canvas.in.size()}))
      << "once as the screen changes, before the wipe-in shows, and once as it has ended";
}

TEST_F(Navigation, TheBackKeyOnTheUnlockablesScreenGoesTheButtonsWay) {
  toUnlockablesThroughTheWipe();
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  // Forgets the click of the button that led here, so that only the back key is counted.
  h.audio().clear();
  // The third panel; the trip by button covers the other two.
  h.gs().showinginfo3 = 1;
  h.backKey();
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(h.gs().comingfromhome, 2);
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kGameStart; }, 5));
  EXPECT_EQ(h.gs().showinginfo3, 0);
  EXPECT_TRUE(h.world().exists<TransitionsIn>());
}

TEST_F(Navigation, GameToUnlockablesAndBackIsImmediateWithoutWipes) {
  toGameScreen();
  // Both rounds start on the game screen, because the first one ends there: once back by the
  // button, once by the back key.
  for (bool backKey : {false, true}) {
    h.press<screens::UnlockablesKey>();
    ASSERT_EQ(screen(), &screens::kUnlockablesRoom);
    EXPECT_FALSE(h.world().exists<TransitionsIn>());
    EXPECT_EQ(h.world().first<screens::ReturnToWhatever>()->frame, 1);
    h.gs().showinginfo = 1;
    h.gs().showinginfo2 = 1;
    h.gs().showinginfo3 = 1;
    // Taken after the click on the way in, and anew each round, so that only the way back is
    // measured.
    const int before = clicks();
    if (backKey) {
      h.backKey();
    } else {
      h.press<screens::ReturnToWhatever>();
    }
    EXPECT_EQ(clicks(), before + (backKey ? 0 : 1));
    ASSERT_EQ(screen(), &screens::kClassicRoom) << backKey;
    EXPECT_FALSE(h.world().exists<TransitionsOut>());
    // Each panel was set to 1, so the sum is 0 only if all three were closed.
    EXPECT_EQ(h.gs().showinginfo + h.gs().showinginfo2 + h.gs().showinginfo3, 0);
    // The trip began in the game, so the field never leaves 0 and the title is not involved.
    EXPECT_EQ(h.gs().comingfromhome, 0);
  }
}

TEST_F(Navigation, TheGameScreensWaysOffResetTheCardAndRemoveTheBanner) {
  struct Way {
    const char* name;
    std::function<void(Harness&)> take;
    const platform::Screen* to;
    int clicks;
  };
  const Way ways[] = {
      {"Home", [](Harness& g) { g.press<screens::HomeButton>(); }, &screens::kGameStart, 1},
      {"UnlockablesKey", [](Harness& g) { g.press<screens::UnlockablesKey>(); },
       &screens::kUnlockablesRoom, 1},
      {"back key", [](Harness& g) { g.backKey(); }, &screens::kGameStart, 0},
  };
  for (const Way& way : ways) {
    // A new game for each way, since taking one leaves the game screen.
    Harness g;
    g.bootToGameScreen();
    // A reference to the live state, so the checks after the move read what the move left there.
    state::GameState& s = g.gs();
    // Every field gets a value other than 0, or the reset could not be seen. Together they make 22
    // before the move and must make 0 after it.
    s.hit = 4;
    s.bet = 3;
    s.paid = 12;
    s.gameover = 1;
    s.levelflasher = 1;
    s.autorollisactive = 1;
    s.comingfromhome = 0;
    g.audio().clear();
    // Drops the calls made while the game screen was opened; only those of leaving it are counted.
    g.ads().clear();
    way.take(g);
    EXPECT_EQ(g.world().screen(), way.to) << way.name;
    EXPECT_EQ(s.hit + s.bet + s.paid + s.gameover + s.levelflasher + s.autorollisactive, 0)
        << way.name;
    const auto& calls = g.ads().calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "bannerRemove"), 1) << way.name;
    EXPECT_EQ(g.audio().timesPlayed(art::kMenuSelect), way.clicks) << way.name;
    EXPECT_EQ(s.comingfromhome, 0) << way.name;
  }
}

TEST_F(Navigation, TheGameScreensWaysOffAreRefusedDuringACardOrUnderTheOverlay) {
  struct Hold {
    const char* what;
    std::function<void(Harness&)> apply;
  };
  const Hold holds[] = {
      {"a card in play", [](Harness& g) { g.gs().ispicking = 1; }},
      {"the overlay", [](Harness& g) { g.world().create<ads::AdTransparent>(0, 0); }},
  };
  const std::function<void(Harness&)> ways[] = {
      [](Harness& g) { g.press<screens::HomeButton>(); },
      [](Harness& g) { g.press<screens::UnlockablesKey>(); },
      [](Harness& g) { g.backKey(); },
  };
  for (const Hold& hold : holds) {
    Harness g;
    g.bootToGameScreen();
    // Serves as a tell-tale: leaving the screen resets the bet to 0, so a bet still at 3 shows
    // that no way off was taken.
    g.gs().bet = 3;
    hold.apply(g);
    g.audio().clear();
    g.ads().clear();
    // All three ways are tried on the same game. The checks that follow look at the screen, bet,
    // ad calls and clicks, so a single one getting through would show.
    for (const auto& way : ways) way(g);
    EXPECT_EQ(g.world().screen(), &screens::kClassicRoom) << hold.what;
    EXPECT_EQ(g.gs().bet, 3) << hold.what;
    EXPECT_TRUE(g.ads().calls().empty()) << hold.what;
    EXPECT_EQ(g.audio().timesPlayed(art::kMenuSelect), 0) << hold.what;
  }
  // Once the card is over (or with two overlays, not the one that blocks) they leave at once.
  Harness g;
  g.bootToGameScreen();
  g.world().create<ads::AdTransparent>(0, 0);
  g.world().create<ads::AdTransparent>(0, 0);
  g.backKey();
  EXPECT_EQ(g.world().screen(), &screens::kGameStart);
}

TEST_F(Navigation, TitleButtonsAreRefusedWhileAWipeOutRunsButTheBackKeyIsNot) {
  h.press<screens::Unlockables>();
  h.audio().clear();
  h.press<screens::Unlockables>();
  // A second press must not start a second wipe-out on top of the first.
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
  h.press<screens::Play>();
  EXPECT_EQ(clicks(), 0);
  // -1 is the reading while nobody has asked the title music to fade, so the refused Play has not
  // touched it either.
  EXPECT_EQ(h.audio().fadeTarget(art::kEgyptianMusic1), -1);
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kUnlockablesRoom; }, 5))
      << "Play did not take the player to the game screen";
  // Needs a game of its own, because the back key on the title ends the world.
  Harness g;
  g.boot();
  g.press<screens::Unlockables>();
  g.backKey();
  EXPECT_TRUE(g.world().ended());
}

TEST_F(Navigation, TheUnlockablesBackButtonAndKeyAreRefusedWhileAWipeOutRuns) {
  toUnlockablesThroughTheWipe();
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  h.press<screens::ReturnToWhatever>();
  ASSERT_EQ(h.world().count<TransitionsOut>(), 1);
  h.gs().comingfromhome = 0;  // were the refusals to slip, this would send them to the game
  h.audio().clear();
  h.press<screens::ReturnToWhatever>();
  h.backKey();
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(h.world().count<TransitionsOut>(), 1);
  // Waits for any other screen, not for the title, so that a wrong destination is reported by the
  // next check and not as a timeout. The title is reached although the field was set to 0: the
  // running wipe-out keeps the destination it began with.
  ASSERT_TRUE(h.runUntil([&] { return screen() != &screens::kUnlockablesRoom; }, 5));
  EXPECT_EQ(screen(), &screens::kGameStart);
}

TEST_F(Navigation, PlayDuringTheTitlesWipeInCarriesTheWayBackToTheNextArrival) {
  toUnlockablesThroughTheWipe();
  h.press<screens::ReturnToWhatever>();
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kGameStart; }, 5));
  ASSERT_TRUE(h.world().exists<TransitionsIn>());
  // Only a wipe-out makes the title refuse Play; during the wipe-in it is accepted. Leaving this
  // early means the wipe-in never ends, so the 2 is not cleared and goes along into the game.
  h.press<screens::Play>();
  ASSERT_EQ(screen(), &screens::kClassicRoom);
  EXPECT_EQ(h.gs().comingfromhome, 2);

  // Starts the title music by hand, so that the arrival below has something it could stop or
  // restart. The count is taken after this, so it includes this start.
  h.audio().play(art::kEgyptianMusic1, false);
  const int plays = h.audio().timesPlayed(art::kEgyptianMusic1);
  h.backKey();
  ASSERT_EQ(screen(), &screens::kGameStart);
  // The 2 carried through the game is what brings a wipe-in on this arrival, and its end finally
  // clears the field.
  EXPECT_TRUE(h.world().exists<TransitionsIn>());
  EXPECT_TRUE(h.audio().isPlaying(art::kEgyptianMusic1)) << "not stopped";
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  EXPECT_EQ(h.audio().timesPlayed(art::kEgyptianMusic1), plays) << "nor restarted";
  EXPECT_EQ(h.gs().comingfromhome, 0);
}

TEST_F(Navigation, ATitleWipeInEndingUnderAWipeOutSendsTheUnlockablesBackToTheGame) {
  toUnlockablesThroughTheWipe();
  h.press<screens::ReturnToWhatever>();
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kGameStart; }, 5));
  ASSERT_TRUE(h.world().exists<TransitionsIn>());
  // Pressed while the title's wipe-in still runs, so both wipes are present for a while. The press
  // sets the field to 1, but the older wipe-in ends first and clears it to 0 under the running
  // wipe-out.
  h.press<screens::Unlockables>();
  ASSERT_TRUE(h.world().exists<TransitionsOut>());
  ASSERT_TRUE(wipeEnds<TransitionsIn>());
  EXPECT_EQ(h.gs().comingfromhome, 0);
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kUnlockablesRoom; }, 5));
  // Arriving with 0 looks like coming from the game: no wipe-in, the back button on frame 1, and
  // an immediate move to the game, although the player came from the title.
  EXPECT_FALSE(h.world().exists<TransitionsIn>());
  EXPECT_EQ(h.world().first<screens::ReturnToWhatever>()->frame, 1);
  h.press<screens::ReturnToWhatever>();
  EXPECT_EQ(screen(), &screens::kClassicRoom);
}

TEST_F(Navigation, TheUnlockablesScreenLeavesTheTitleMusicAlone) {
  // Gives the title music time to be playing before its starts are counted.
  h.runSeconds(1);
  ASSERT_TRUE(h.audio().isPlaying(art::kEgyptianMusic1));
  const int plays = h.audio().timesPlayed(art::kEgyptianMusic1);
  toUnlockablesThroughTheWipe();
  h.press<screens::ReturnToWhatever>();
  ASSERT_TRUE(h.runUntil([&] { return screen() == &screens::kGameStart; }, 5));
  h.runSeconds(1);
  EXPECT_TRUE(h.audio().isPlaying(art::kEgyptianMusic1));
  // Playing at the end is not enough, since a restart would look the same; the unchanged count
  // rules that out, and the -1 below rules out a fade.
  EXPECT_EQ(h.audio().timesPlayed(art::kEgyptianMusic1), plays);
  EXPECT_EQ(h.audio().fadeTarget(art::kEgyptianMusic1), -1);
}

}  // namespace
