/*
 * Checks how spots become marked and plain again through touches, drags, Quick Pick and Erase, and
 * when the card refuses them. The fixture places a bet first, since a card without one is closed.
 * Most tests send input through the harness, run frames, and then compare the spots in n with the
 * running count numberspicked, which have to agree. Quick Pick works over several frames, so its
 * tests either wait for it to finish or count its frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/sounds.h"
#include "keno/card_layout.h"
#include "keno/crown.h"
#include "keno/erase.h"
#include "keno/normal.h"
#include "keno/quick_pick.h"
#include "keno/start_roll.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

class Card : public ::testing::Test {
 protected:
  Card() {
    h.bootToGameScreen();
    h.gs().bet = 1;
  }
  // Recounts the board itself and does not rely on numberspicked, so a test can show that the two
  // have drifted apart.
  int marks() const {
    int count = 0;
    for (int k = 1; k <= 80; ++k) count += state::isMarked(gsc().n[k]);
    return count;
  }
  // Lets the const marks() read the state through the harness. The cast is well defined because
  // the fixture object is not const.
  const state::GameState& gsc() const { return const_cast<Harness&>(h).gs(); }
  // Counts since the last audio().clear(), so a test clears the sounds before the presses it wants
  // to count.
  int clicks() { return h.audio().timesPlayed(art::kMenuSelect); }
  void touchSpot(int k) {
    const keno::Point p = keno::spotCentre(k);
    h.tap(p.x, p.y);
  }
  Harness h;
};

TEST_F(Card, ADragMarksEachSpotItReachesOnceAndStopsAtTen) {
  h.audio().clear();
  h.drag({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  EXPECT_EQ(h.gs().numberspicked, 10);
  EXPECT_EQ(marks(), 10);
  EXPECT_EQ(h.gs().n[11], state::Spot::Plain);
  EXPECT_EQ(h.gs().n[12], state::Spot::Plain);
  EXPECT_EQ(clicks(), 12) << "the refused spots click too";
}

TEST_F(Card, AFingerRestingOnASpotTogglesItOnceAndANewTouchTogglesItBack) {
  const keno::Point p = keno::spotCentre(33);
  h.world().pushInput({platform::InputEvent::Type::Down, p.x, p.y});
  // Only the one Down event is sent. If each frame toggled the spot under the finger, it would
  // flip many times in these three seconds.
  h.runSeconds(3);
  EXPECT_EQ(h.gs().n[33], state::Spot::Marked);
  h.world().pushInput({platform::InputEvent::Type::Up, p.x, p.y});
  h.runFrames(1);
  touchSpot(33);
  EXPECT_EQ(h.gs().n[33], state::Spot::Plain);
  EXPECT_EQ(h.gs().numberspicked, 0);
}

TEST_F(Card, DraggingBackOverASpotInTheSameTouchLeavesIt) {
  // Spot 40 is reached twice. Toggling it on the second visit would leave only 41 marked.
  h.drag({40, 41, 40});
  EXPECT_EQ(h.gs().n[40], state::Spot::Marked);
  EXPECT_EQ(h.gs().n[41], state::Spot::Marked);
  EXPECT_EQ(h.gs().numberspicked, 2);
}

TEST_F(Card, AFingerSweptFastAcrossARowInOneFrameMarksEverySpotOnTheWay) {
  const keno::Point a = keno::spotCentre(1), b = keno::spotCentre(6);
  h.world().pushInput({platform::InputEvent::Type::Down, a.x, a.y});
  // All three events wait for the same frame, so the game sees one jump from spot 1 to spot 6 and
  // has to fill in 2 to 5 along the line between them.
  h.world().pushInput({platform::InputEvent::Type::Move, b.x, b.y});
  h.world().pushInput({platform::InputEvent::Type::Up, b.x, b.y});
  h.runFrames(1);
  EXPECT_EQ(h.gs().numberspicked, 6);
}

TEST_F(Card, HitsAndMissesOfTheLastCardToggleLikeTheirMarks) {
  h.gs().n[7] = state::Spot::Hit;
  h.gs().n[8] = state::Spot::Drawn;
  // The hit was one of the player's marks and the other drawn number was not, so the count starts
  // at 1. Touching 7 brings it to 0 and touching 8 back to 1.
  h.gs().numberspicked = 1;
  touchSpot(7);
  touchSpot(8);
  EXPECT_EQ(h.gs().n[7], state::Spot::Plain);
  EXPECT_EQ(h.gs().n[8], state::Spot::Marked);
  EXPECT_EQ(h.gs().numberspicked, 1);
}

TEST_F(Card, TheCardIsClosedWithoutABetDuringACardAndWithAFinishedCardOnShow) {
  struct Closed {
    int bet, ispicking, gameover;
  };
  // The three cases close the card by a missing bet, a card in play and a finished card, one
  // reason at a time.
  for (const Closed c : {Closed{0, 0, 0}, Closed{1, 1, 0}, Closed{1, 0, 1}}) {
    h.gs().bet = c.bet;
    h.gs().ispicking = c.ispicking;
    h.gs().gameover = c.gameover;
    h.audio().clear();
    touchSpot(20);
    h.press<keno::QuickPick>();
    h.runFrames(12);
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(clicks(), 0);
  }
}

TEST_F(Card, QuickPickKeepsTheCountOfMarksOrMarksTenWhenFewerThanThree) {
  struct Case {
    int marked, picked;
  };
  for (const Case c :
       {Case{0, 10}, Case{1, 10}, Case{2, 10}, Case{3, 3}, Case{5, 5}, Case{10, 10}}) {
    // The cases share one game, so the board and its count are cleared together before each.
    h.gs().n.fill(state::Spot::Plain);
    h.gs().numberspicked = 0;
    for (int k = 1; k <= c.marked; ++k) touchSpot(60 + k);
    h.press<keno::QuickPick>();
    h.runFrames(40);
    EXPECT_EQ(h.gs().numberspicked, c.picked);
    EXPECT_EQ(marks(), c.picked) << c.marked << " marked";
    EXPECT_EQ(h.gs().shuffleup, 0);
  }
}

TEST_F(Card, QuickPickDrawsARepeatedCandidateAgainOneFrameLater) {
  h.world().removeAll<keno::Crown>();
  // 5, 5 (repeat), 9, 5 (repeat), 12, ...: ten picks with two repeats.
  for (int v : {4, 4, 8, 4, 11, 20, 30, 40, 50, 60, 70, 79}) h.game().random.queue(v);
  h.press<keno::QuickPick>();  // the press runs two frames: the first pick is made
  h.runUntil([&] { return !keno::QuickPick::running(h.world()); }, 1);
  const std::set<int> expected = {5, 9, 12, 21, 31, 41, 51, 61, 71, 80};
  std::set<int> picked;
  for (int k = 1; k <= 80; ++k)
    if (h.gs().n[k] == state::Spot::Marked) picked.insert(k);
  EXPECT_EQ(picked, expected);
  EXPECT_EQ(h.gs().z[1], 0) << "the draw list is untouched";
}

TEST_F(Card, QuickPickTakesOneFramePerPickPlusOnePerRepeat) {
  for (int v : {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) h.game().random.queue(v);
  // press() would already use up the frame of the first pick, so a single touch and one frame keep
  // the count exact.
  h.world().pushInput({platform::InputEvent::Type::Down, 506, 612});
  h.runFrames(1);  // the press arms the first pick for the next frame
  int frames = 0;
  // The bound ends the test with a failed count if the pick never finishes.
  while (keno::QuickPick::running(h.world()) && frames < 100) {
    h.runFrames(1);
    ++frames;
  }
  EXPECT_EQ(frames, 10 + 1 + 1) << "ten picks, one repeat, one frame to finish";
}

TEST_F(Card, PressesThatWouldSpoilARunningQuickPickAreRefused) {
  touchSpot(1);
  touchSpot(2);
  touchSpot(3);
  h.press<keno::QuickPick>();  // three picks, still running after the press's frames
  ASSERT_TRUE(keno::QuickPick::running(h.world()));
  h.audio().clear();
  // Each button gets a single frame. After the press two picks and the finishing frame remain at
  // least, so all three buttons are tried while the pick is still running.
  h.world().pushInput({platform::InputEvent::Type::Down, 506, 612});  // Quick Pick again
  h.world().pushInput({platform::InputEvent::Type::Up, 506, 612});
  h.runFrames(1);
  h.world().pushInput({platform::InputEvent::Type::Down, 785, 612});  // START
  h.world().pushInput({platform::InputEvent::Type::Up, 785, 612});
  h.runFrames(1);
  h.world().pushInput({platform::InputEvent::Type::Down, 634, 612});  // Erase
  h.world().pushInput({platform::InputEvent::Type::Up, 634, 612});
  h.runFrames(1);
  EXPECT_EQ(clicks(), 0);
  h.runFrames(10);
  // Three marks show that Erase was refused, and ispicking at 0 below shows that START was too.
  EXPECT_EQ(marks(), 3);
  EXPECT_EQ(h.gs().ispicking, 0);
}

TEST_F(Card, QuickPickAndEraseTakeTheMarkersAway) {
  h.world().create<keno::Crown>(60, 395);
  h.world().create<keno::Crown>(249, 130);
  h.press<keno::QuickPick>();
  EXPECT_EQ(h.world().count<keno::Crown>(), 0);
  // Lets the pick finish first, since a running pick refuses Erase.
  h.runFrames(20);
  h.world().create<keno::Crown>(60, 395);
  h.press<keno::Erase>();
  EXPECT_EQ(h.world().count<keno::Crown>(), 0);
  EXPECT_EQ(h.gs().numberspicked, 0);
  EXPECT_EQ(marks(), 0);
}

TEST_F(Card, EraseWithNothingMarkedIsInertAndShowsItself) {
  h.audio().clear();
  h.press<keno::Erase>();
  EXPECT_EQ(clicks(), 0);
  // Frame 1 is the look of the button with nothing to erase; frame 0 returns once a spot is
  // marked.
  EXPECT_EQ(h.world().first<keno::Erase>()->frame, 1);
  touchSpot(4);
  h.runFrames(1);
  EXPECT_EQ(h.world().first<keno::Erase>()->frame, 0);
}

TEST_F(Card, EachSpotShowsItsState) {
  h.gs().n[1] = state::Spot::Marked;
  h.gs().n[2] = state::Spot::Hit;
  h.gs().n[3] = state::Spot::Drawn;
  h.runFrames(1);
  for (int k = 1; k <= 4; ++k) {
    auto* spot = h.world().numbered(keno::Normal::kind(), k);
    ASSERT_NE(spot, nullptr);
    // Marked, Hit and Drawn show frames 1, 2 and 3, matching the spot numbers chosen above. Spot 4
    // was left plain and shows frame 0.
    EXPECT_EQ(spot->frame, k == 4 ? 0 : k);
  }
}

}  // namespace
