/*
 * Runs a World frame by frame and checks in which order, and how often, its objects hear their
 * handlers. A test creates objects, arms timers or queues input, then calls runFrame, and the
 * handlers of Probe write a line each into a log that the test compares. The log belongs to the
 * fixture but is reached through a global pointer, so a Probe can run its handlers only while a
 * WorldTest is alive. The log grows over the whole test, which is why tests that count calls for
 * one step clear it first.
 */
#include "platform/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/frames.h"
#include "platform/headless/recording_canvas.h"

namespace {

using platform::InputEvent;
using platform::World;

// The only sprite has index 0, the number both test classes pass to setSprite. It has 4 frames and
// is 20 by 20 with its origin in the top left corner, so an object at (40, 0) covers x from 40 to
// 60.
const platform::SpriteInfo kSprites[] = {{"Box", "box", 4, 20, 20, 0, 0}};

// Null except during a WorldTest; note() uses it unchecked.
std::vector<std::string>* gLog = nullptr;
void note(const std::string& s) { gLog->push_back(s); }

// Writes down every handler it hears, so a test can read the frame order.
class Probe : public platform::Object {
  KENO_KIND(Probe)

 public:
  explicit Probe(std::string name = "p") : name_(std::move(name)) {}
  void onCreate() override { setSprite(0); }
  void onStep() override { note(name_ + ":step"); }
  void onTimer(int t) override {
    // The note comes before the hook, so whatever the hook causes to be logged stands after the
    // timer itself.
    note(name_ + ":timer" + std::to_string(t));
    if (onTimerDo) onTimerDo(t);
  }
  void onPress() override { note(name_ + ":press"); }
  void onHeld() override { note(name_ + ":held"); }
  void onRelease() override { note(name_ + ":release"); }
  void onBackKey() override { note(name_ + ":back"); }
  void onAnimationEnd() override { note(name_ + ":animend"); }
  void onCollision(Object&) override { note(name_ + ":collide"); }
  void onLeaveScreen() override { note(name_ + ":leave"); }
  void onDraw(platform::Canvas& c) override {
    note(name_ + ":draw");
    // Drawing the name lets a test read the drawing order from the recorded texts.
    c.text(name_, 0, {}, x, y, platform::Align::Left);
  }
  // Empty unless a test sets it. It runs inside the timer phase, which lets a test change the
  // world in the middle of a frame.
  std::function<void(int)> onTimerDo;

 private:
  std::string name_;
};

// A second kind that logs nothing: tests can count it or collide with it without adding lines to
// the expected order.
class Other : public platform::Object {
  KENO_KIND(Other)

 public:
  void onCreate() override { setSprite(0); }
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() { gLog = &log; }
  ~WorldTest() override { gLog = nullptr; }
  bool logged(const std::string& s) const {
    return std::find(log.begin(), log.end(), s) != log.end();
  }
  // An absent entry gives -1, which compares as earlier than any real one, so an order check needs
  // a count check on the earlier entry beside it.
  int indexOf(const std::string& s) const {
    auto it = std::find(log.begin(), log.end(), s);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
  }
  World world{kSprites};
  std::vector<std::string> log;
};

TEST(Frames, SecondsBecomeRoundedFrames) {
  // At 60 frames a second 0.15 is 9 frames exactly, while 0.08 gives 4.8 and is rounded up to 5.
  EXPECT_EQ(platform::frames(0.15), 9);
  EXPECT_EQ(platform::frames(0.5), 30);
  EXPECT_EQ(platform::frames(1.0), 60);
  EXPECT_EQ(platform::frames(0.08), 5);
  EXPECT_EQ(platform::frames(0), 0);
}

TEST_F(WorldTest, OneFrameRunsItsPhasesInTheWrittenOrder) {
  Probe& p = world.create<Probe>(0, 0);
  p.setTimer(3, 1);
  p.animationSpeed = 4;  // four frames a frame: ends every frame
  p.speed = 100;         // off the 960-wide screen in one frame
  // Other stands exactly where a speed of 100 takes p in one frame. The boxes are 20 wide and do
  // not touch at the start, so a collision proves that motion ran first.
  world.create<Other>(100, 0);
  world.watchCollisions(p, Other::kind());
  world.pushInput({InputEvent::Type::Down, 5, 5});
  world.pushInput({InputEvent::Type::Back});
  platform::RecordingCanvas canvas;
  log.clear();
  world.runFrame(&canvas);
  const std::vector<std::string> expected = {"p:press", "p:held",    "p:back",    "p:timer3",
                                             "p:step",  "p:collide", "p:animend", "p:draw"};
  // Motion moved it onto Other (collision), but not yet off screen.
  EXPECT_EQ(log, expected);
}

TEST_F(WorldTest, TimerSetToOneFrameFiresOnTheNextFrameAndCanReArmItself) {
  Probe& p = world.create<Probe>(0, 0);
  int fired = 0;
  p.onTimerDo = [&](int t) {
    // Re-arms on the first and second firing only. The third leaves the timer off, and the fourth
    // frame shows that nothing more fires.
    if (++fired < 3) p.setTimer(t, 1);
  };
  p.setTimer(0, 1);
  EXPECT_EQ(p.timerLeft(0), 1);
  world.runFrame();
  EXPECT_EQ(fired, 1);
  world.runFrame();
  world.runFrame();
  world.runFrame();
  EXPECT_EQ(fired, 3);
  EXPECT_FALSE(p.timerRunning(0));
}

TEST_F(WorldTest, TimerSetDuringTheTimerPhaseDoesNotFireInTheSameFrame) {
  Probe& a = world.create<Probe>(0, 0, "a");
  Probe& b = world.create<Probe>(0, 0, "b");
  // A timer of 1 would be due at once if the phase that arms it also counted it down; it has to
  // wait for the next frame.
  a.onTimerDo = [&](int) { b.setTimer(1, 1); };
  a.setTimer(0, 1);
  world.runFrame();
  EXPECT_FALSE(logged("b:timer1"));
  world.runFrame();
  EXPECT_TRUE(logged("b:timer1"));
}

TEST_F(WorldTest, TimersFireAfterTheirFramesAndStopWhenSetToZero) {
  Probe& p = world.create<Probe>(0, 0);
  p.setTimer(11, platform::frames(0.5));
  p.setTimer(2, 5);
  p.setTimer(2, 0);
  // Half a second is 30 frames, so 29 stay silent and the next one fires. Timer 2 was set to 5 and
  // then to 0, and stays silent well past its five frames.
  for (int i = 0; i < 29; ++i) world.runFrame();
  EXPECT_FALSE(logged("p:timer11"));
  world.runFrame();
  EXPECT_TRUE(logged("p:timer11"));
  EXPECT_FALSE(logged("p:timer2"));
}

TEST_F(WorldTest, KindsAreCountedRemovedAndCreatedAtAPosition) {
  EXPECT_EQ(world.count<Other>(), 0);
  EXPECT_FALSE(world.exists<Other>());
  Other& o = world.create<Other>(12, 34);
  world.create<Other>(0, 0);
  world.create<Probe>(0, 0);
  EXPECT_EQ(o.x, 12);
  EXPECT_EQ(o.y, 34);
  EXPECT_EQ(world.count<Other>(), 2);
  EXPECT_EQ(world.first<Other>(), &o);
  world.removeAll<Other>();
  EXPECT_EQ(world.count<Other>(), 0) << "a removal counts at once";
  EXPECT_EQ(world.count<Probe>(), 1);
  world.runFrame();
  EXPECT_EQ(world.objectCount(), 1u) << "and is freed at the end of the frame";
}

TEST_F(WorldTest, ARemovedObjectHearsNothingMoreThatFrame) {
  Probe& a = world.create<Probe>(0, 0, "a");
  Probe& b = world.create<Probe>(0, 0, "b");
  // The timer of b is due in this same frame, so the removal must silence b for the rest of the
  // running phase as well as for the later ones.
  a.onTimerDo = [&](int) { b.remove(); };
  a.setTimer(0, 1);
  b.setTimer(0, 1);
  world.runFrame();
  EXPECT_TRUE(logged("a:step"));
  EXPECT_FALSE(logged("b:timer0"));
  EXPECT_FALSE(logged("b:step"));
}

TEST_F(WorldTest, ObjectsCreatedDuringAPhaseJoinFromTheNextPhase) {
  Probe& a = world.create<Probe>(0, 0, "a");
  a.onTimerDo = [&](int) { world.create<Probe>(0, 0, "late"); };
  a.setTimer(0, 1);
  world.runFrame();
  EXPECT_TRUE(logged("late:step"));
}

TEST_F(WorldTest, APressReachesEveryObjectUnderThePointAndAReleaseReachesAll) {
  world.create<Probe>(0, 0, "under1");
  world.create<Probe>(10, 10, "under2");
  world.create<Probe>(200, 200, "away");
  // The point (15, 15) lies in both boxes, 0 to 20 and 10 to 30, so the press is not used up by
  // the first object it finds.
  world.pushInput({InputEvent::Type::Down, 15, 15});
  world.runFrame();
  EXPECT_TRUE(logged("under1:press"));
  EXPECT_TRUE(logged("under2:press"));
  EXPECT_FALSE(logged("away:press"));
  world.pushInput({InputEvent::Type::Up, 15, 15});
  world.runFrame();
  EXPECT_TRUE(logged("away:release"));
}

TEST_F(WorldTest, AHeldTouchReachesWhatItRestsOnEveryFrameAndWhatItSweepsOnce) {
  world.create<Probe>(0, 0, "a");
  world.create<Probe>(40, 0, "b");
  world.create<Probe>(80, 0, "c");
  world.pushInput({InputEvent::Type::Down, 5, 5});
  world.runFrame();
  world.runFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:held"), 2);
  log.clear();
  // One fast move from a to c in a single frame passes over b.
  world.pushInput({InputEvent::Type::Move, 85, 5});
  world.runFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:held"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:held"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:held"), 1);
  log.clear();
  // The last value marks the move as a jump, which tests no points between start and end.
  world.pushInput({InputEvent::Type::Move, 5, 5, true});  // a jump skips b
  world.runFrame();
  EXPECT_FALSE(logged("b:held"));
}

TEST_F(WorldTest, APressAndReleaseInOneFrameStillHoldsOnce) {
  world.create<Probe>(0, 0, "a");
  world.pushInput({InputEvent::Type::Down, 5, 5});
  world.pushInput({InputEvent::Type::Up, 5, 5});
  // A second touch in the same frame is kept back, so that the first one gets its whole press,
  // held and release.
  world.pushInput({InputEvent::Type::Down, 5, 5});
  world.runFrame();
  EXPECT_LT(indexOf("a:press"), indexOf("a:held"));
  EXPECT_LT(indexOf("a:held"), indexOf("a:release"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:press"), 1) << "the next touch waits a frame";
  world.runFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "a:press"), 2);
}

TEST_F(WorldTest, MovingOffTheScreenIsNoticedOnce) {
  Probe& p = world.create<Probe>(930, 0);
  // From 930 the object reaches 950 and then 970; only the second is past the right edge at 960.
  // In the third frame it is still outside, but that is no new leaving.
  p.speed = 20;
  world.runFrame();
  EXPECT_FALSE(logged("p:leave"));
  world.runFrame();
  EXPECT_TRUE(logged("p:leave"));
  world.runFrame();
  EXPECT_EQ(std::count(log.begin(), log.end(), "p:leave"), 1);
}

TEST_F(WorldTest, MotionFollowsDirectionCounterClockwiseFromRight) {
  Probe& p = world.create<Probe>(100, 100);
  p.speed = 10;
  p.direction = 90;
  world.runFrame();
  // Direction 90 is up, and y grows downwards, so y falls from 100 to 90. The tolerance is for x,
  // because the cosine of 90 degrees does not come out as exactly 0 in floating point.
  EXPECT_NEAR(p.x, 100, 1e-9);
  EXPECT_NEAR(p.y, 90, 1e-9);
}

TEST_F(WorldTest, AnimationWrapsWithAnEndNotice) {
  Probe& p = world.create<Probe>(0, 0);
  // Seven frames reach 3.5, and the eighth reaches 4, the frame count, and wraps to 0. Steps of
  // 0.5 are exact in binary, so no rounding shifts the wrap.
  p.animationSpeed = 0.5;  // the sprite has 4 frames
  for (int i = 0; i < 7; ++i) world.runFrame();
  EXPECT_FALSE(logged("p:animend"));
  world.runFrame();
  EXPECT_TRUE(logged("p:animend"));
  EXPECT_DOUBLE_EQ(p.frame, 0);
}

TEST_F(WorldTest, LowerLayersAreDrawnLaterInFront) {
  world.create<Probe>(0, 0, "back").setLayer(5);
  world.create<Probe>(0, 0, "front").setLayer(-10);
  // Keeps the default layer, which must fall between 5 and -10.
  world.create<Probe>(0, 0, "middle");
  platform::RecordingCanvas canvas;
  world.runFrame(&canvas);
  ASSERT_EQ(canvas.texts().size(), 3u);
  EXPECT_EQ(canvas.texts()[0].text, "back");
  EXPECT_EQ(canvas.texts()[1].text, "middle");
  EXPECT_EQ(canvas.texts()[2].text, "front");
}

void layOutTwo(World& w) {
  w.create<Probe>(0, 0, "new1");
  w.create<Probe>(0, 0, "new2");
}
// The world hands back the address of this object as its current screen, so it has to outlive
// every world that goes to it.
const platform::Screen kNext{"Next", platform::kNoSprite, layOutTwo};

TEST_F(WorldTest, MovingToAScreenEndsEveryObjectAtTheEndOfTheFrame) {
  Probe& old = world.create<Probe>(0, 0, "old");
  old.setTimer(0, 2);
  old.onTimerDo = [&](int) { world.goTo(kNext); };
  // The first frame only counts the timer down. The second fires it and asks for the move, and the
  // new objects are in place when that call returns.
  world.runFrame();
  world.runFrame();
  EXPECT_TRUE(logged("old:step")) << "the frame of the move runs to its end";
  EXPECT_EQ(world.screen(), &kNext);
  EXPECT_EQ(world.count<Probe>(), 2);
  log.clear();
  world.runFrame();
  EXPECT_FALSE(logged("old:step"));
  EXPECT_TRUE(logged("new1:step"));
}

}  // namespace
