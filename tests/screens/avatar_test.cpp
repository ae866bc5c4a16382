/*
 * Runs the game through a harness and checks which avatar stands on the screen. With the animation
 * switch off she is a body with separate look objects on it; with it on, the body is put aside and
 * clips take its place: good luck or idle on entry, watching while ispicking is 1, a reaction when
 * it turns 0, then idle again. The tests queue random draws before the step that takes them, run a
 * counted number of frames, and then look at the world's objects, the sounds played or the sprites
 * and gauges a recording canvas kept. Queued draws are used up in order, so one left over or taken
 * too early changes the clip that follows.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "ads/ad_continue.h"
#include "art/avatar_sprites.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/card_sequences.h"
#include "keno/start_roll.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/avatar_looks.h"
#include "progression/its_locked.h"
#include "progression/unlock_levels.h"
#include "progression/unlock_preview.h"
#include "screens/avatar_clips.h"
#include "screens/neska_avatar_template.h"
#include "screens/neska_clips.h"
#include "screens/neska_looking.h"
#include "screens/neska_nuetral.h"
#include "screens/neska_talk_good_luck.h"
#include "screens/screens.h"
#include "tests/harness.h"

namespace {

using platform::KindId;
using platform::Object;
using progression::AllEyes;
using progression::AllMouths;
using progression::AllPendants;
using progression::Face1;
using progression::Face2;
using progression::Face3;
using progression::Face4;
using progression::Face5;
using progression::Hair1;
using progression::Hair2;
using progression::Hair3;
using progression::Hair4;
using progression::Hair5;
using progression::UnlockPreview;
using screens::avatarWatchesTheDraw;
using screens::kClipLayer;
using screens::kClipX;
using screens::kClipY;
using screens::NeskaAvatarTemplate;
using screens::NeskaBummer;
using screens::NeskaDarn;
using screens::NeskaFrowning;
using screens::NeskaLooking;
using screens::NeskaNice;
using screens::NeskaNuetral;
using screens::NeskaSweet;
using screens::NeskaTalkGoodLuck;
using screens::NeskaWaiting;
using screens::NeskaWink;
using testing_support::Harness;

// One number for each look, where 0 means nothing is worn. For faces and hairs, choice n stands
// for the n-th kind; for eyes, mouths and pendants it is the frame shown by a single kind.
struct Choices {
  int faces = 0, eyes = 0, mouths = 0, pendants = 0, hairs = 0;
};

// Indexed by choice minus one, since choice 0 builds no object: face 3 is kFaces[2]. The order
// here must therefore follow the numbering of the choices.
const std::array<KindId, 5> kFaces{Face1::kind(), Face2::kind(), Face3::kind(), Face4::kind(),
                                   Face5::kind()};
const std::array<KindId, 5> kHairs{Hair1::kind(), Hair2::kind(), Hair3::kind(), Hair4::kind(),
                                   Hair5::kind()};

// Five faces, five hairs and one kind each for eyes, mouths and pendants. A new kind of look has
// to be added here, or the tests that count the parts would overlook it.
std::vector<KindId> allParts() {
  std::vector<KindId> kinds(kFaces.begin(), kFaces.end());
  kinds.insert(kinds.end(), {AllEyes::kind(), AllMouths::kind(), AllPendants::kind()});
  kinds.insert(kinds.end(), kHairs.begin(), kHairs.end());
  return kinds;
}

// The checks that exactly one clip, or none, is present count over this list. A clip kind left out
// of it could stand beside another without failing them.
std::vector<KindId> allClips() {
  return {NeskaNuetral::kind(), NeskaWaiting::kind(), NeskaTalkGoodLuck::kind(),
          NeskaLooking::kind(), NeskaSweet::kind(),   NeskaNice::kind(),
          NeskaWink::kind(),    NeskaBummer::kind(),  NeskaDarn::kind(),
          NeskaFrowning::kind()};
}

int countOf(const platform::World& w, const std::vector<KindId>& kinds) {
  int n = 0;
  for (KindId k : kinds) n += w.count(k);
  return n;
}

// Remembers every sprite drawn, with its place and scale, and every gauge.
class SpriteLog final : public platform::Canvas {
 public:
  struct Drawn {
    platform::SpriteId sprite;
    int frame;
    double x, y, scale;
  };
  struct Gauge {
    double x1, y1, x2, y2, percent;
    platform::Color back, empty, full;
  };
  // Keeps the horizontal scale as the one scale and drops the vertical one, so a test that uses it
  // for heights relies on both being equal.
  void sprite(platform::SpriteId s, int frame, double x, double y, double, double xscale,
              double) override {
    drawn.push_back({s, frame, x, y, xscale});
  }
  void text(std::string_view, platform::FontId, platform::Color, double, double, platform::Align,
            double) override {}
  void gauge(double x1, double y1, double x2, double y2, double percent, platform::Color back,
             platform::Color empty, platform::Color full, platform::Color) override {
    gauges.push_back({x1, y1, x2, y2, percent, back, empty, full});
  }
  void ellipse(double, double, double, double, platform::Color) override {}
  void rect(double, double, double, double, platform::Color) override {}
  // Gives the first match in drawing order, or null if the sprite was not drawn. The pointer leads
  // into the vector, so it must not be kept across another draw or a clear.
  const Drawn* find(platform::SpriteId s) const {
    for (const Drawn& d : drawn)
      if (d.sprite == s) return &d;
    return nullptr;
  }
  // Successive draws append here. A test that draws twice and wants only the second picture must
  // clear the list between them.
  std::vector<Drawn> drawn;
  std::vector<Gauge> gauges;
};

// Gives the creation of any clip type the same plain signature, so that a table of cases can hold
// it as a function pointer.
template <class Clip>
void createClip(platform::World& w) {
  w.create<Clip>(kClipX, kClipY);
}

// One game, with the steps the tests take on it.
struct AvatarGame {
  // Boots, makes the choices and enters the game screen, as Play does.
  void enterGameScreen(int animated, Choices c = {}, int music = 1) {
    h.boot();
    choose(c);
    // The looks, the switch and the sound setting are written before goTo, because the game screen
    // builds its avatar from them on entry. Setting them afterwards would test the wrong avatar.
    h.gs().unlockanimatedneska = animated;
    h.gs().music = music;
    h.world().goTo(screens::kClassicRoom);
    h.runFrames(1);
  }
  // The game screen with the animated avatar standing idle.
  void enterWithIdleAvatar(int music = 1) {
    // Entering with the animation on takes one random draw, and 1 opens with the good luck clip.
    // Queuing 0 first makes the idle clip certain and leaves the queue empty for the test's own
    // draws.
    h.game().random.queue(0);
    enterGameScreen(1, {}, music);
    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    ASSERT_TRUE(h.world().exists<NeskaNuetral>());
  }
  // Choices a player could have made: every look is unlocked.
  void choose(const Choices& c) {
    state::GameState& s = h.gs();
    s.level = progression::kHairsLevel;
    s.unlockfaces = c.faces;
    s.unlockeyes = c.eyes;
    s.unlockmouths = c.mouths;
    s.unlockpendants = c.pendants;
    s.unlockhairs = c.hairs;
  }
  // She is watching a card in play.
  void watchACard(int music) {
    enterWithIdleAvatar(music);
    // No real card is running, so ispicking stays 1 until the test clears it. It has to be set
    // before the next frame runs, because the watching clip gives way to a reaction as soon as it
    // finds 0.
    h.gs().ispicking = 1;
    avatarWatchesTheDraw(h.world(), true);
    h.runFrames(1);
    ASSERT_TRUE(standsAtTheClipPlace<NeskaLooking>());
    ASSERT_EQ(h.world().first<NeskaLooking>()->animationSpeed, 0.3);
  }
  // A card of three marks and a bet of one, started with START; `firstBalls`
  // open the draw and `afterwards` are the next random draws.
  void playCard(std::initializer_list<int> firstBalls, std::initializer_list<int> afterwards) {
    h.gs().bet = 1;
    // The marks go straight into the state instead of through a drag, so numberspicked has to be
    // set by hand to agree with them.
    for (int k : {1, 2, 3}) h.gs().n[k] = state::Spot::Marked;
    h.gs().numberspicked = 3;
    for (int k : firstBalls) h.game().cardSeeds.queueBall(k);
    // Fills the draw up to twenty balls with numbers from 41 on, which cannot hit the marks 1, 2
    // and 3. With {1, 2} first, the balls are 1, 2 and 41 to 58, giving two hits; with nothing
    // first they are 41 to 60, giving none.
    for (int next = 41; h.game().cardSeeds.queued() < 20; ++next)
      h.game().cardSeeds.queueBall(next);
    // Queued before START is pressed, so they are in place when the end of the card asks for them.
    for (int v : afterwards) h.game().random.queue(v);
    h.press<keno::StartRoll>();
  }
  // Needs a screen that has built the body, as there is no null check. It also works with the
  // animation on, since the body is then moved aside and not removed.
  NeskaAvatarTemplate& avatar() { return *h.world().first<NeskaAvatarTemplate>(); }
  template <class T>
  bool standsAtTheClipPlace() {
    // Looks at the first clip of the type only, and gives false when there is none.
    const T* clip = h.world().first<T>();
    return clip && clip->x == kClipX && clip->y == kClipY && clip->layer() == kClipLayer;
  }
  Harness h;
};

// --- the static avatar -------------------------------------------------------------

TEST(Avatar, TheStaticAvatarIsTheBodyWithEachChosenLookOnItInLayers) {
  // Between them the cases leave out each look at least once and wear each at least once. {3, 5,
  // 2, 1, 4} expects five parts: the third face, the fourth hair, and eyes, mouth and pendant at
  // frames 5, 2 and 1.
  const std::vector<Choices> cases{
      {0, 0, 0, 0, 0}, {3, 5, 2, 1, 4}, {1, 0, 0, 0, 5}, {5, 1, 4, 3, 0}, {0, 2, 0, 0, 2}};
  for (const Choices& c : cases) {
    AvatarGame g;
    g.enterGameScreen(0, c);
    const platform::World& w = g.h.world();
    const std::string which = "choices " + std::to_string(c.faces) + std::to_string(c.eyes) +
                              std::to_string(c.mouths) + std::to_string(c.pendants) +
                              std::to_string(c.hairs);
    // Each comparison adds 0 or 1, so {0, 2, 0, 0, 2} expects two parts.
    const int expected =
        (c.faces > 0) + (c.eyes > 0) + (c.mouths > 0) + (c.pendants > 0) + (c.hairs > 0);
    EXPECT_EQ(countOf(w, allParts()), expected) << which;
    EXPECT_EQ(countOf(w, allClips()), 0) << which;
    // The cast is unchecked and holds because the kinds passed in are all looks built on
    // UnlockPreview. The ASSERT leaves just the lambda, so the remaining looks of the case are
    // still checked.
    auto check = [&](KindId kind, int layer, int frame) {
      const auto* part = static_cast<const UnlockPreview*>(w.first(kind));
      ASSERT_NE(part, nullptr) << which;
      EXPECT_EQ(part->layer(), layer) << which;
      EXPECT_EQ(static_cast<int>(part->frame), frame) << which;
      EXPECT_EQ(part->x, g.avatar().x) << which;
      EXPECT_EQ(part->y, g.avatar().y) << which;
      EXPECT_EQ(part->scale(), g.avatar().scale()) << which;
    };
    // A smaller layer number lies further in front: the body at 0, the face at -1, eyes, mouth and
    // pendant at -2, the hair at -3. Face and hair are told apart by kind and keep frame 0.
    if (c.faces > 0) check(kFaces[c.faces - 1], -1, 0);
    if (c.eyes > 0) check(AllEyes::kind(), -2, c.eyes);
    if (c.mouths > 0) check(AllMouths::kind(), -2, c.mouths);
    if (c.pendants > 0) check(AllPendants::kind(), -2, c.pendants);
    if (c.hairs > 0) check(kHairs[c.hairs - 1], -3, 0);
    EXPECT_EQ(g.avatar().layer(), 0) << "the body lies behind every look";
    EXPECT_EQ(w.count<progression::ItsLocked>(), 0) << "a chosen look is unlocked; " << which;
  }
}

TEST(Avatar, OnTheGameScreenTheStaticAvatarStandsSmallInTheBottomLeftCorner) {
  AvatarGame g;
  g.enterGameScreen(0, {2, 2, 2, 2, 2});
  SpriteLog log;
  g.h.world().draw(log);
  for (const platform::SpriteId s : std::initializer_list<platform::SpriteId>{
           art::kAvatarBody, art::kAvatarFace2, art::kAvatarEyes, art::kAvatarHair2}) {
    const SpriteLog::Drawn* d = log.find(s);
    ASSERT_NE(d, nullptr) << s;
    EXPECT_EQ(d->x, g.avatar().x);
    EXPECT_EQ(d->y, g.avatar().y);
    EXPECT_LT(d->scale, 1.0);
    EXPECT_GE(d->y, 530) << "below the MARKED/HIT box";
    // The horizontal scale serves for the height here. The point 200 unscaled units below the
    // sprite's origin must still be on the screen, with half a unit allowed for rounding.
    EXPECT_LE(d->y + 200 * d->scale, platform::World::kHeight + 0.5);
  }
  // The loop has already ended the test if this sprite was missing, so the pointer is not null.
  // Frame 2 is the chosen eyes.
  EXPECT_EQ(log.find(art::kAvatarEyes)->frame, 2);
  EXPECT_TRUE(g.h.showsText("LEVEL"));
}

// The same gauge as the title's, shorter, under the level number.
TEST(Avatar, TheLevelPanelsGaugeIsTheTitleGaugeWithItsPercentInTheMiddle) {
  AvatarGame g;
  g.enterGameScreen(0);
  // The fraction shows that the gauge gets the exact value while the text cuts it off: 57.8 must
  // read 57%, where rounding would give 58%.
  g.h.gs().levelhealth = 57.8;
  SpriteLog log;
  g.h.world().draw(log);
  // An ASSERT, because the next line takes the first element.
  ASSERT_EQ(log.gauges.size(), 1u);
  const SpriteLog::Gauge& gauge = log.gauges[0];
  EXPECT_EQ(gauge.percent, 57.8);
  EXPECT_EQ(gauge.back, (platform::Color{211, 211, 211}));
  EXPECT_EQ(gauge.empty, (platform::Color{128, 128, 0}));
  EXPECT_EQ(gauge.full, (platform::Color{255, 165, 0}));
  EXPECT_LT(gauge.x2 - gauge.x1, 290) << "shorter than the title's";

  const std::vector<platform::RecordingCanvas::Text> texts = g.h.drawnTexts();
  // Matches the colour as well as the text, so that the same characters drawn elsewhere in another
  // colour are not taken by mistake. When nothing matches it records a failure and returns an
  // empty text, which lets the later checks run.
  auto drawn = [&](const std::string& text, platform::Color color) {
    for (const auto& t : texts)
      if (t.text == text && t.color == color) return t;
    ADD_FAILURE() << "no " << text;
    return platform::RecordingCanvas::Text{};
  };
  const auto caption = drawn("LEVEL", platform::colors::kYellow);
  const auto level = drawn(std::to_string(g.h.gs().level), platform::colors::kWhite);
  const auto percent = drawn("57%", platform::colors::kBlack);
  EXPECT_EQ((gauge.x1 + gauge.x2) / 2, caption.x) << "on the panel's line";
  EXPECT_GT(gauge.y1, level.y) << "under the level number";
  EXPECT_EQ(percent.x, caption.x);
  EXPECT_EQ(percent.align, platform::Align::Center);
  EXPECT_GE(percent.y, gauge.y1);
  EXPECT_LT(percent.y, gauge.y2);
}

// Any screen but the game screen shows the static avatar, whatever the switch
// says, and no level panel.
TEST(Avatar, TheTitleScreenBuildsTheStaticAvatarEvenWithAnimationUnlocked) {
  // The save names a face, eyes and a hair but no mouth or pendant, hence the three parts expected
  // below.
  Harness title(
      "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=500\nunlockanimatedneska=1\nunlockfaces=4\n"
      "unlockeyes=3\nunlockhairs=1\n");
  title.boot();
  title.runFrames(1);
  const NeskaAvatarTemplate* body = title.world().first<NeskaAvatarTemplate>();
  ASSERT_NE(body, nullptr);
  EXPECT_NE(body->x, NeskaAvatarTemplate::kAsideX);
  EXPECT_EQ(countOf(title.world(), allClips()), 0);
  EXPECT_TRUE(title.world().exists<Face4>());
  EXPECT_TRUE(title.world().exists<AllEyes>());
  EXPECT_TRUE(title.world().exists<Hair1>());
  EXPECT_EQ(countOf(title.world(), allParts()), 3);
  EXPECT_FALSE(title.showsText("LEVEL"));
}

// --- the animated avatar --------------------------------------------------------------

TEST(Avatar, TheAnimatedAvatarOpensWithGoodLuckOneTimeInThreeAndSaysItWithSoundOn) {
  // The second number is the sound setting: 1 is on, 2 is off. Draw 2 is there to show that 1
  // alone brings the greeting, not just any draw other than 0. With sound off the good luck clip
  // still plays, but silently.
  struct Case {
    int draw, music;
    bool goodLuck;
  };
  for (const Case c : {Case{0, 1, false}, Case{1, 1, true}, Case{2, 1, false}, Case{1, 2, true},
                       Case{0, 2, false}}) {
    AvatarGame g;
    g.h.game().random.queue(c.draw);
    g.enterGameScreen(1, {1, 1, 1, 1, 1}, c.music);
    const std::string which =
        "draw " + std::to_string(c.draw) + " music " + std::to_string(c.music);
    // The body stays in the world at this place, out of the clip's way, so avatar() still finds
    // it.
    EXPECT_EQ(g.avatar().x, -200) << which;
    EXPECT_EQ(g.avatar().y, 0) << which;
    EXPECT_EQ(countOf(g.h.world(), allParts()), 0) << "nothing else is built; " << which;
    EXPECT_EQ(countOf(g.h.world(), allClips()), 1) << which;
    if (c.goodLuck) {
      EXPECT_TRUE(g.standsAtTheClipPlace<NeskaTalkGoodLuck>()) << which;
      EXPECT_EQ(g.h.world().first<NeskaTalkGoodLuck>()->animationSpeed, 1.15);
    } else {
      EXPECT_TRUE(g.standsAtTheClipPlace<NeskaNuetral>()) << which;
      EXPECT_EQ(g.h.world().first<NeskaNuetral>()->animationSpeed, 0.5);
    }
    EXPECT_EQ(g.h.audio().timesPlayed(art::kGoodLuck), c.goodLuck && c.music == 1 ? 1 : 0) << which;
    EXPECT_TRUE(g.h.showsText("LEVEL")) << "the level panel stays; " << which;
  }
}

TEST(Avatar, GoodLuckTakesOneSecondThenSheStandsIdle) {
  AvatarGame g;
  g.h.game().random.queue(1);
  g.enterGameScreen(1);
  // The frame already run on entry has not shortened the timer. One frame less than a second must
  // therefore leave the clip in place, and the very next frame must swap it for the idle one.
  ASSERT_EQ(g.h.world().first<NeskaTalkGoodLuck>()->timerLeft(0), platform::frames(1.0));
  g.h.runFrames(platform::frames(1.0) - 1);
  EXPECT_TRUE(g.h.world().exists<NeskaTalkGoodLuck>());
  EXPECT_FALSE(g.h.world().exists<NeskaNuetral>());
  g.h.runFrames(1);
  EXPECT_FALSE(g.h.world().exists<NeskaTalkGoodLuck>());
  EXPECT_TRUE(g.standsAtTheClipPlace<NeskaNuetral>());
  EXPECT_EQ(g.h.world().first<NeskaNuetral>()->timerLeft(0), platform::frames(30.0));
}

TEST(Avatar, AfterThirtyIdleSecondsSheLooksAroundOnlyWhileNoCardIsInPlay) {
  struct Case {
    int ispicking, music;
  };
  for (const Case c : {Case{0, 1}, Case{0, 2}, Case{1, 1}}) {
    AvatarGame g;
    g.enterWithIdleAvatar(c.music);
    const std::string which =
        "ispicking " + std::to_string(c.ispicking) + " music " + std::to_string(c.music);
    NeskaNuetral& idle = *g.h.world().first<NeskaNuetral>();
    const int wait = idle.timerLeft(0);
    EXPECT_EQ(wait, platform::frames(30.0)) << which;
    g.h.runFrames(wait - 1);
    // Changed just before the frame in which the wait ends, so the result depends on the value at
    // that moment and not on the time before it.
    g.h.gs().ispicking = c.ispicking;
    g.h.audio().clear();
    g.h.runFrames(1);
    if (c.ispicking == 0) {
      EXPECT_FALSE(g.h.world().exists<NeskaNuetral>()) << which;
      EXPECT_TRUE(g.standsAtTheClipPlace<NeskaWaiting>()) << which;
      EXPECT_EQ(g.h.audio().timesPlayed(art::kWaiting), c.music == 1 ? 1 : 0) << which;
    } else {
      // the wait is over for good: she stays idle until a card starter removes her
      EXPECT_FALSE(g.h.world().exists<NeskaWaiting>()) << which;
      EXPECT_FALSE(g.h.world().first<NeskaNuetral>()->timerRunning(0)) << which;
      g.h.gs().ispicking = 0;
      // Longer than the thirty-second wait, so a timer that had been started again would have run
      // out and shown the waiting clip.
      g.h.runSeconds(40);
      EXPECT_TRUE(g.h.world().exists<NeskaNuetral>()) << which;
      EXPECT_FALSE(g.h.world().exists<NeskaWaiting>()) << which;
      EXPECT_EQ(g.h.audio().timesPlayed(art::kWaiting), 0) << which;
    }
  }
}

// Every clip that plays once ends by itself and hands over to a fresh idle clip.
TEST(Avatar, EachOneShotClipPlaysItsEightFramesOnceThenSheStandsIdle) {
  // One game serves all the cases. Each clip leaves an idle one behind, which the next round
  // removes before it starts.
  AvatarGame g;
  struct Case {
    const char* name;
    KindId kind;
    void (*create)(platform::World&);
    double speed;
  };
  const std::vector<Case> cases{
      {"Waiting", NeskaWaiting::kind(), createClip<NeskaWaiting>, 0.33},
      {"Sweet", NeskaSweet::kind(), createClip<NeskaSweet>, 0.4},
      {"Bummer", NeskaBummer::kind(), createClip<NeskaBummer>, 0.45},
      {"Frowning", NeskaFrowning::kind(), createClip<NeskaFrowning>, 0.3},
      {"Nice", NeskaNice::kind(), createClip<NeskaNice>, 0.4},
      {"Darn", NeskaDarn::kind(), createClip<NeskaDarn>, 0.45},
      {"Wink", NeskaWink::kind(), createClip<NeskaWink>, 0.35},
  };
  g.enterWithIdleAvatar();
  for (const Case& c : cases) {
    // With no idle clip left, the one found at the end can only have come from the clip under
    // test.
    g.h.world().removeAll<NeskaNuetral>();
    c.create(g.h.world());
    const Object* clip = g.h.world().first(c.kind);
    ASSERT_NE(clip, nullptr) << c.name;
    EXPECT_EQ(clip->animationSpeed, c.speed) << c.name;
    EXPECT_EQ(clip->layer(), kClipLayer) << c.name;
    EXPECT_EQ(clip->frameCount(), 8) << c.name;
    // Eight frames at 0.45 a screen frame take 17.8 frames, cut to 17: the clip must still be
    // there after 16 and be gone after 18. At 0.33 the length is 24, checked after 23 and 25.
    const int length = static_cast<int>(8 / c.speed);  // screen frames, give or take one
    g.h.runFrames(length - 1);
    EXPECT_EQ(g.h.world().count(c.kind), 1) << c.name << " ends too soon";
    EXPECT_FALSE(g.h.world().exists<NeskaNuetral>()) << c.name;
    g.h.runFrames(2);
    EXPECT_EQ(g.h.world().count(c.kind), 0) << c.name << " plays on";
    EXPECT_TRUE(g.standsAtTheClipPlace<NeskaNuetral>()) << c.name;
    EXPECT_EQ(g.h.world().count<NeskaNuetral>(), 1) << c.name;
    // The exact frame of the handover may differ by one, so this asks for nearly the full thirty
    // seconds and not for an exact count.
    EXPECT_GT(g.h.world().first<NeskaNuetral>()->timerLeft(0), platform::frames(29.0)) << c.name;
  }
}

// --- watching the draw and the reaction ------------------------------------------------------

TEST(AvatarReaction, SheKeepsWatchingWhileTheCardAndAllThatFollowsItRuns) {
  AvatarGame g;
  g.watchACard(1);
  // Nothing clears ispicking here, so the clip must neither end by itself nor hand over, however
  // long the card takes.
  g.h.runSeconds(20);
  EXPECT_TRUE(g.h.world().exists<NeskaLooking>());
  EXPECT_EQ(countOf(g.h.world(), allClips()), 1);
}

// The first draw decides whether she speaks: 1 does, if the sound is on. Only then is a second
// draw taken to choose the line, 1 for Nice or Bummer and 0 for Sweet or Darn. A silent reaction,
// Wink or Frowning, thus leaves one of the two draws in the queue, which drawsLeft checks.
TEST(AvatarReaction, TheResultAndTheDrawsChooseTheClipAndTheSoundOnlyPlaysWithSoundOn) {
  struct Case {
    long long paid;
    int music;
    std::vector<int> draws;
    KindId clip;
    int voice;  // -1 for none
    std::size_t drawsLeft;
  };
  const std::vector<Case> cases{
      {3, 1, {1, 1}, NeskaNice::kind(), art::kNice, 0},
      {3, 1, {1, 0}, NeskaSweet::kind(), art::kSweet, 0},
      {1, 1, {0, 1}, NeskaWink::kind(), -1, 1},  // one coin is a win
      {50, 1, {2, 1}, NeskaWink::kind(), -1, 1},
      {3, 2, {1, 1}, NeskaWink::kind(), -1, 1},  // sound off: always silent
      {0, 1, {1, 1}, NeskaBummer::kind(), art::kBummer, 0},
      {0, 1, {1, 0}, NeskaDarn::kind(), art::kDarn, 0},
      {0, 1, {0, 1}, NeskaFrowning::kind(), -1, 1},
      {0, 1, {2, 1}, NeskaFrowning::kind(), -1, 1},
      {0, 2, {1, 1}, NeskaFrowning::kind(), -1, 1},
  };
  for (const Case& c : cases) {
    AvatarGame g;
    g.watchACard(c.music);
    const std::string which = "paid " + std::to_string(c.paid) + " music " +
                              std::to_string(c.music) + " first draw " +
                              std::to_string(c.draws[0]) + " second " + std::to_string(c.draws[1]);
    g.h.gs().paid = c.paid;
    for (int d : c.draws) g.h.game().random.queue(d);
    // Forgets sounds made on the way here, since the list of sounds played is compared as a whole
    // below.
    g.h.audio().clear();
    // The payment and the draws must be in place before this, as the reaction is chosen in the one
    // frame that follows.
    g.h.gs().ispicking = 0;
    g.h.runFrames(1);
    EXPECT_FALSE(g.h.world().exists<NeskaLooking>()) << which;
    EXPECT_EQ(countOf(g.h.world(), allClips()), 1) << which;
    const Object* clip = g.h.world().first(c.clip);
    ASSERT_NE(clip, nullptr) << which;
    EXPECT_EQ(clip->x, kClipX) << which;
    EXPECT_EQ(clip->y, kClipY) << which;
    if (c.voice < 0) {
      EXPECT_TRUE(g.h.audio().played().empty()) << which;
    } else {
      EXPECT_EQ(g.h.audio().played(), std::vector<platform::SoundId>{c.voice}) << which;
    }
    EXPECT_EQ(g.h.game().random.queued(), c.drawsLeft) << which;
  }
}

// --- the card starters ---------------------------------------------------------------------

TEST(AvatarReaction, EachCardStarterRemovesItsIdleClipsAndLetsReactionsPlayOn) {
  // The three ways to start a card differ here in one point: the next automatic card lets a frown
  // play on, while the other two remove it.
  struct Case {
    const char* name;
    keno::CardStarter starter;
    bool frownStays;
  };
  for (const Case& c : {Case{"START", keno::CardStarter::StartPress, false},
                        Case{"auto roll on", keno::CardStarter::AutoRollSwitchOn, false},
                        Case{"next automatic card", keno::CardStarter::NextAutomaticCard, true}}) {
    AvatarGame g;
    g.enterWithIdleAvatar();
    platform::World& w = g.h.world();
    // Puts several clips on the screen at once, beside the idle one from entry, so that a single
    // start shows which are removed and which are left to finish.
    w.create<NeskaTalkGoodLuck>(kClipX, kClipY);
    w.create<NeskaFrowning>(kClipX, kClipY);
    w.create<NeskaSweet>(kClipX, kClipY);
    w.create<NeskaWaiting>(kClipX, kClipY);
    g.h.gs().bet = 1;
    // Calls the starter directly instead of pressing a button, so all three ways run from the same
    // state. It needs the game screen, where the START object exists.
    keno::cardStart(g.h.game(), *w.first<keno::StartRoll>(), c.starter);
    EXPECT_EQ(w.count<NeskaLooking>(), 1) << c.name;
    EXPECT_TRUE(g.standsAtTheClipPlace<NeskaLooking>()) << c.name;
    EXPECT_EQ(w.count<NeskaNuetral>(), 0) << c.name;
    EXPECT_EQ(w.count<NeskaTalkGoodLuck>(), 0) << c.name;
    EXPECT_EQ(w.count<NeskaFrowning>(), c.frownStays ? 1 : 0) << c.name;
    EXPECT_EQ(w.count<NeskaSweet>(), 1) << c.name;
    EXPECT_EQ(w.count<NeskaWaiting>(), 1) << c.name;
  }
}

TEST(AvatarReaction, WithoutTheAnimatedAvatarACardStartsNoClip) {
  AvatarGame g;
  g.enterGameScreen(0);
  g.h.gs().bet = 1;
  keno::cardStart(g.h.game(), *g.h.world().first<keno::StartRoll>(), keno::CardStarter::StartPress);
  EXPECT_EQ(countOf(g.h.world(), allClips()), 0);
}

// A reaction that ends during a later card leaves an idle clip behind; it must
// not cover her watching the draw.
TEST(AvatarReaction, AnIdleClipLeftBehindStaysOutOfSightWhileSheWatches) {
  AvatarGame g;
  g.watchACard(1);
  // Created second at the same place, so without a rule against it this clip could be drawn over
  // the watching one.
  g.h.world().create<NeskaNuetral>(kClipX, kClipY);
  SpriteLog log;
  g.h.world().draw(log);
  EXPECT_NE(log.find(art::kNeskaLookingClip), nullptr);
  EXPECT_EQ(log.find(art::kNeskaNuetralClip), nullptr);
  g.h.world().removeAll<NeskaLooking>();
  // Without this, find would still meet sprites from the first draw.
  log.drawn.clear();
  g.h.world().draw(log);
  EXPECT_NE(log.find(art::kNeskaNuetralClip), nullptr);
}

// --- whole cards ------------------------------------------------------------------------------

TEST(AvatarCard, SheWatchesFromStartAndReactsToAWinTheFrameTheCardEnds) {
  AvatarGame g;
  g.enterWithIdleAvatar();
  // Two of the three marks are hit. Of the later draws, 1 makes her speak and 0 picks Sweet.
  g.playCard({1, 2}, {1, 0});  // a win of 3 coins, then "Sweet!"
  EXPECT_TRUE(g.h.world().exists<NeskaLooking>());
  EXPECT_FALSE(g.h.world().exists<NeskaNuetral>());
  ASSERT_TRUE(g.h.runUntil([&] { return g.h.gs().ispicking == 0; }, 30));
  EXPECT_GT(g.h.gs().paid, 0);
  EXPECT_FALSE(g.h.world().exists<NeskaLooking>());
  EXPECT_TRUE(g.h.world().exists<NeskaSweet>());
  EXPECT_EQ(g.h.audio().timesPlayed(art::kSweet), 1);
  // Sweet runs for 8 / 0.4 = 20 screen frames before the idle clip follows, and the limit leaves
  // room for that.
  ASSERT_TRUE(g.h.runUntil([&] { return g.h.world().exists<NeskaNuetral>(); }, 2));
  EXPECT_EQ(countOf(g.h.world(), allClips()), 1);
}

// The twelfth losing card is followed by the interstitial; she reacts only once
// the player has come back from it.
TEST(AvatarCard, ALostCardFollowedByAnAdvertisementGetsItsReactionAfterIt) {
  AvatarGame g;
  g.enterWithIdleAvatar();
  // The card played here brings the count to twelve, and the advertisement must be loaded for the
  // interstitial to appear.
  g.h.gs().spincount = 11;
  g.h.ads().loaded = true;
  g.playCard({}, {1, 0});  // a loss, then "Darn!"
  ASSERT_TRUE(g.h.runUntil([&] { return g.h.world().exists<ads::AdContinue>(); }, 30));
  // Time passes while the interstitial is up. ispicking must stay 1 through it, because turning 0
  // is what sets off her reaction.
  g.h.runSeconds(5);
  EXPECT_EQ(g.h.gs().paid, 0);
  EXPECT_EQ(g.h.gs().ispicking, 1);
  EXPECT_TRUE(g.h.world().exists<NeskaLooking>());
  EXPECT_EQ(countOf(g.h.world(), allClips()), 1);
  g.h.press<ads::AdContinue>();
  ASSERT_TRUE(g.h.runUntil([&] { return g.h.gs().ispicking == 0; }, 30));
  EXPECT_FALSE(g.h.world().exists<NeskaLooking>());
  EXPECT_TRUE(g.h.world().exists<NeskaDarn>());
  EXPECT_EQ(g.h.audio().timesPlayed(art::kDarn), 1);
}

}  // namespace
