/*
 * Drives the unlockables screen at chosen levels and checks what its buttons, previews, help
 * panels and captions do to the game state, the saved values and the click sounds. The fixture
 * starts the screen afresh for a level, finds objects by the name of their kind and presses them.
 * Three tables feed parameterized tests for the three sorts of button, each entering one level too
 * low and then exactly high enough. Game state outlives a new entry, so a choice made earlier in a
 * test is still there, while commits and clicks keep adding up and are compared with an earlier
 * count. A button's picture is read after a further frame has run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "art/avatar_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "platform/kind.h"
#include "progression/its_locked.h"
#include "screens/controller_unlockables.h"
#include "screens/return_to_whatever.h"
#include "screens/screens.h"
#include "screens/unlockables_key.h"
#include "state/state_fields.h"
#include "tests/harness.h"

namespace {

using platform::colors::kBlack;
using platform::colors::kWhite;
using platform::colors::kYellow;
using testing_support::Harness;
using Text = platform::RecordingCanvas::Text;

// The headings of the panels must have exactly this colour.
constexpr platform::Color kOrange{255, 165, 0};

// The unlockables screen, entered straight (comingfromhome 0) at a chosen level.
class UnlockablesScreen : public ::testing::Test {
 protected:
  UnlockablesScreen() { h.boot(); }
  void enterAt(int level) {
    // The level is set before the screen starts, so the objects see it from their creation on. The
    // frame that follows lets them settle on their pictures.
    h.gs().level = level;
    h.world().startAt(screens::kUnlockablesRoom);
    h.runFrames(1);
  }
  // Finds the first object of a kind by name. An unknown name gives a negative id and an absent
  // object a null pointer; both are reported as a failure. The function must still return a
  // reference, so it falls back on the controller and the test runs on. Use countOf for objects
  // that are meant to be absent.
  platform::Object& object(const std::string& kind) {
    const int id = platform::findKind(kind);
    platform::Object* o = id < 0 ? nullptr : h.world().first(static_cast<platform::KindId>(id));
    if (!o) ADD_FAILURE() << "no " << kind << " on the screen";
    return o ? *o : *h.world().first<screens::ControllerUnlockables>();
  }
  void press(const std::string& kind) { h.press(object(kind)); }
  double frameOf(const std::string& kind) { return object(kind).frame; }
  // An unknown name counts as 0 and reports nothing, which suits checks that a panel is closed.
  int countOf(const std::string& kind) {
    const int id = platform::findKind(kind);
    return id < 0 ? 0 : h.world().count(static_cast<platform::KindId>(id));
  }
  // Reaches a state field by its name, so that a table row can say which one it means. The name
  // must belong to an int field, as std::get throws on a field held as another type. The result is
  // a reference into the live state.
  int& variable(const std::string& name) {
    return h.gs().*std::get<int state::GameState::*>(state::findStateField(name)->member);
  }
  // Counts from the start of the test, because the tests here do not clear the audio record.
  int clicks() { return h.audio().timesPlayed(art::kMenuSelect); }
  int commits() { return h.game().save.commits(); }
  double saved(const std::string& key) { return h.savedValue("achievements", key); }
  // Compares positions exactly, so a badge one pixel off its place is not counted.
  int badgesAt(double x, double y) {
    int n = 0;
    h.world().forEach<progression::ItsLocked>([&](const progression::ItsLocked& b) {
      if (b.x == x && b.y == y) ++n;
    });
    return n;
  }
  // The texts drawn over a panel: centred on its line, from its top down.
  std::vector<Text> panelTexts(double centreX, double top, double bottom) {
    // Keeps the drawing order, so a test can index the lines from the heading down. The two small
    // panels share one centre line and are told apart by their range of y alone.
    std::vector<Text> found;
    for (const Text& t : h.drawnTexts())
      if (t.x == centreX && t.y >= top && t.y < bottom) found.push_back(t);
    return found;
  }
  Harness h;
};

// One row for a button that picks a fixed look: the field it writes, the value it writes there and
// the first level at which it may.
struct Chooser {
  const char* kind;
  const char* variable;
  int value, level;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class Choosers : public UnlockablesScreen, public ::testing::WithParamInterface<Chooser> {};

TEST_P(Choosers, AreLockedBelowTheirLevelAndChooseTheirValueOnceFromIt) {
  const Chooser& c = GetParam();
  enterAt(c.level - 1);
  // On these buttons frame 2 means locked, 0 free to choose and 1 chosen.
  EXPECT_EQ(frameOf(c.kind), 2);
  const int before = commits();
  press(c.kind);
  EXPECT_EQ(variable(c.variable), 0);
  EXPECT_EQ(clicks(), 0);
  // A press on a locked button must not even write an unchanged save.
  EXPECT_EQ(commits(), before);

  enterAt(c.level);
  EXPECT_EQ(frameOf(c.kind), 0);
  press(c.kind);
  EXPECT_EQ(variable(c.variable), c.value);
  EXPECT_EQ(saved(c.variable), c.value);
  EXPECT_EQ(clicks(), 1);
  // The value is written and saved by the press itself, but the button is given one more frame
  // before its picture is read.
  h.runFrames(1);
  EXPECT_EQ(frameOf(c.kind), 1);
  const int after = commits();
  // Choosing the same look again must be silent and must not save, so both counts stay where they
  // were.
  press(c.kind);
  EXPECT_EQ(clicks(), 1) << "the chosen look ignores presses";
  EXPECT_EQ(commits(), after);
}

// Faces and hairs unlock as a set at one level, while each scarab has its own. The kind names the
// test, so each row needs a different one, made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Table, Choosers,
                         ::testing::Values(Chooser{"UnlockFaces1", "unlockfaces", 1, 10},
                                           Chooser{"UnlockFaces2", "unlockfaces", 2, 10},
                                           Chooser{"UnlockFaces3", "unlockfaces", 3, 10},
                                           Chooser{"UnlockFaces4", "unlockfaces", 4, 10},
                                           Chooser{"UnlockFaces5", "unlockfaces", 5, 10},
                                           Chooser{"UnlockHairs1", "unlockhairs", 1, 175},
                                           Chooser{"UnlockHairs2", "unlockhairs", 2, 175},
                                           Chooser{"UnlockHairs3", "unlockhairs", 3, 175},
                                           Chooser{"UnlockHairs4", "unlockhairs", 4, 175},
                                           Chooser{"UnlockHairs5", "unlockhairs", 5, 175},
                                           Chooser{"UnlockScarabs1", "unlockscarab", 1, 20},
                                           Chooser{"UnlockScarabs2", "unlockscarab", 2, 40},
                                           Chooser{"UnlockScarabs3", "unlockscarab", 3, 60},
                                           Chooser{"UnlockScarabs4", "unlockscarab", 4, 80},
                                           Chooser{"UnlockScarabs5", "unlockscarab", 5, 125}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(UnlockablesScreen, ALookCanBeChangedButTheOthersFollowTheChoice) {
  enterAt(175);
  // The second press replaces the first choice, as the five buttons share one field. Only button 4
  // may show frame 1 afterwards; the others return to 0, not to the locked 2.
  press("UnlockHairs2");
  press("UnlockHairs4");
  EXPECT_EQ(h.gs().unlockhairs, 4);
  EXPECT_EQ(saved("unlockhairs"), 4);
  h.runFrames(1);
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(frameOf("UnlockHairs" + std::to_string(k)), k == 4 ? 1 : 0) << k;
}

// The face and hair previews draw the look chosen, from the first press on.
TEST_F(UnlockablesScreen, ThePreviewsShowTheChosenFaceAndHair) {
  // High enough for both groups, since faces need 10 and hairs 175.
  enterAt(175);
  auto drawn = [&](platform::SpriteId look) {
    for (const auto& s : h.drawnSprites())
      if (s.id == look) return true;
    return false;
  };
  EXPECT_TRUE(drawn(art::kAvatarFace1)) << "look 1 while none is chosen";
  press("UnlockFaces3");
  press("UnlockHairs5");
  EXPECT_TRUE(drawn(art::kAvatarFace3));
  // The chosen look has to take the place of look 1, not be drawn on top of it.
  EXPECT_FALSE(drawn(art::kAvatarFace1));
  EXPECT_TRUE(drawn(art::kAvatarHair5));
  EXPECT_FALSE(drawn(art::kAvatarHair1));
}

TEST_F(UnlockablesScreen, AtLevelOneOnlyTheDefaultMarkerIsUsable) {
  enterAt(1);
  EXPECT_EQ(frameOf("UnlockScarabsDefault"), 1) << "chosen while unlockscarab is 0";
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(frameOf("UnlockScarabs" + std::to_string(k)), 2) << k;
  // The default is already chosen, so this press is ignored like one on any chosen look.
  press("UnlockScarabsDefault");
  EXPECT_EQ(clicks(), 0);

  // Set by hand, as if chosen on an earlier visit. At level 60 marker 3 is allowed, so the default
  // starts out free to choose.
  h.gs().unlockscarab = 3;
  enterAt(60);
  EXPECT_EQ(frameOf("UnlockScarabsDefault"), 0);
  EXPECT_EQ(frameOf("UnlockScarabs3"), 1);
  press("UnlockScarabsDefault");
  // Choosing the default stores 0, the same value as when no marker was ever picked.
  EXPECT_EQ(h.gs().unlockscarab, 0);
  EXPECT_EQ(saved("unlockscarab"), 0);
  EXPECT_EQ(clicks(), 1);
}

// One row for a button that steps through five looks; preview names the object that shows the
// current one.
struct Cycler {
  const char* kind;
  const char* variable;
  int level;
  const char* preview;
};

class Cyclers : public UnlockablesScreen, public ::testing::WithParamInterface<Cycler> {};

TEST_P(Cyclers, StepThroughTheFiveLooksFromTheirLevelAndThePreviewFollows) {
  const Cycler& c = GetParam();
  enterAt(c.level - 1);
  // These buttons have only two pictures, so 1 means locked here, where the choosers use 2.
  EXPECT_EQ(frameOf(c.kind), 1);
  press(c.kind);
  EXPECT_EQ(variable(c.variable), 0);
  EXPECT_EQ(clicks(), 0);

  enterAt(c.level);
  EXPECT_EQ(frameOf(c.kind), 0);
  // The field is still 0, so the preview is running. Its frame is noted to show that it differs
  // four frames later.
  const double browsing = frameOf(c.preview);
  h.runFrames(4);
  EXPECT_NE(frameOf(c.preview), browsing) << "runs through the looks while none is chosen";
  int expectedClicks = 0;
  // After 5 comes 1 again and not 0, so pressing on cannot lead back to no choice.
  for (int look : {1, 2, 3, 4, 5, 1}) {
    press(c.kind);
    EXPECT_EQ(variable(c.variable), look);
    EXPECT_EQ(saved(c.variable), look);
    EXPECT_EQ(clicks(), ++expectedClicks);
    // Extra frames show that the preview has stopped: a running one would have moved on from the
    // look.
    h.runFrames(3);
    EXPECT_EQ(frameOf(c.preview), look) << "stands on the chosen look";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Cyclers,
                         ::testing::Values(Cycler{"UnlockEyes", "unlockeyes", 30, "AllEyes"},
                                           Cycler{"UnlockMouths", "unlockmouths", 70, "AllMouths"},
                                           Cycler{"UnlockPendants", "unlockpendants", 90,
                                                  "AllPendants"}),
                         [](const auto& info) { return std::string(info.param.kind); });

// One row for a feature that is switched on and off: the field that holds 0 or 1 and the first
// level at which it can be changed.
struct Switch {
  const char* kind;
  const char* variable;
  int level;
};

class Switches : public UnlockablesScreen, public ::testing::WithParamInterface<Switch> {};

TEST_P(Switches, ToggleFromTheirLevelAndSaveEachPress) {
  const Switch& c = GetParam();
  enterAt(c.level - 1);
  // Locked is 2, off is 0 and on is 1.
  EXPECT_EQ(frameOf(c.kind), 2);
  press(c.kind);
  EXPECT_EQ(variable(c.variable), 0);
  EXPECT_EQ(clicks(), 0);

  enterAt(c.level);
  EXPECT_EQ(frameOf(c.kind), 0);
  // Taken after entering, so that only the two presses below count.
  const int before = commits();
  press(c.kind);
  EXPECT_EQ(variable(c.variable), 1);
  EXPECT_EQ(saved(c.variable), 1);
  h.runFrames(1);
  EXPECT_EQ(frameOf(c.kind), 1);
  // Unlike a chosen look, a switch that is on reacts to the next press and goes back to 0.
  press(c.kind);
  EXPECT_EQ(variable(c.variable), 0);
  EXPECT_EQ(saved(c.variable), 0);
  // One commit for each press, with the off state saved just like the on state.
  EXPECT_EQ(commits(), before + 2);
  EXPECT_EQ(clicks(), 2);
  h.runFrames(1);
  EXPECT_EQ(frameOf(c.kind), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Switches,
                         ::testing::Values(Switch{"ActivateRanBon", "unlockrandombonuses", 250},
                                           Switch{"ActivateAutoRolling", "unlockautoroll", 400},
                                           Switch{"ActivateAnimatedNeska", "unlockanimatedneska",
                                                  500},
                                           Switch{"ActivateHiddenBet", "unlockhiddenbet", 750},
                                           Switch{"ActivateNoAds", "unlocknoads", 999}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(UnlockablesScreen, EachPreviewBadgesItselfBelowItsLevel) {
  // A preview is locked below its level; dx and dy tell how far from the preview's own position
  // its badge must stand.
  struct Preview {
    const char* kind;
    int level;
    double dx, dy;
  };
  const Preview previews[] = {
      {"Face1", 10, 14, 27},           {"Hair1", 175, 14, 27},
      {"AllEyes", 30, 14, 42},         {"AllMouths", 70, 14, 7},
      {"AllPendants", 90, 14, 30},     {"ScarabSun", 20, 0, 0},
      {"ScarabFlaag", 40, 0, 0},       {"ScarabLion", 60, 0, 0},
      {"ScarabPyramid", 80, 0, 0},     {"ScarabDog", 125, 0, 0},
      {"RanBon", 250, -10, 47},        {"AutoRolling", 400, -10, 47},
      {"AnimatedNeska", 500, -10, 47}, {"HiddenBiggerBet", 750, -10, 47},
      {"NoAds", 999, -10, 47},
  };
  for (const Preview& p : previews) {
    // Both sides of the edge: one badge at 249 and none at 250 for RanBon, for instance.
    for (int level : {p.level - 1, p.level}) {
      // A new entry for each level, since a badge is looked for in a freshly built screen and must
      // not be left from the level before.
      enterAt(level);
      const platform::Object& preview = object(p.kind);
      EXPECT_EQ(badgesAt(preview.x + p.dx, preview.y + p.dy), level < p.level ? 1 : 0)
          << p.kind << " at level " << level;
    }
  }
  enterAt(1);
  // The table has 15 rows, so at level 1 the total proves that no preview has a second badge and
  // nothing else on the screen wears one.
  EXPECT_EQ(h.world().count<progression::ItsLocked>(), 15);
  enterAt(999);
  EXPECT_EQ(h.world().count<progression::ItsLocked>(), 0);
}

TEST_F(UnlockablesScreen, TheLayersPutPanelTextsOverPanelsAndHairOverTheFace) {
  enterAt(1);
  // The small panel exists only while its help is open, so it has to be opened before its layer
  // can be read.
  press("ShowTinyHelp");
  struct Layer {
    const char* kind;
    int layer;
  };
  // A lower layer is drawn later and so lies in front. The controller at -6 comes after the panels
  // at -5, and hair at -3 covers the eyes at -2 and the face at -1.
  const Layer layers[] = {{"ControllerUnlockables", -6},
                          {"ShowTinyHelp", -5},
                          {"ShowTinyHelpAC", -5},
                          {"InfoBoxSmall", -5},
                          {"Hair1", -3},
                          {"AllEyes", -2},
                          {"AllMouths", -2},
                          {"AllPendants", -2},
                          {"ItsLocked", -2},
                          {"Face1", -1}};
  for (const Layer& l : layers) EXPECT_EQ(object(l.kind).layer(), l.layer) << l.kind;
}

TEST_F(UnlockablesScreen, TheSmallHelpButtonsStandBesideTheirPictures) {
  enterAt(1);
  const platform::Object& ranBon = object("RanBon");
  const platform::Object& tinyHelp = object("ShowTinyHelp");
  EXPECT_EQ(tinyHelp.x, ranBon.x + 60);
  EXPECT_EQ(tinyHelp.y, ranBon.y + 10);
  const platform::Object& animated = object("AnimatedNeska");
  const platform::Object& acHelp = object("ShowTinyHelpAC");
  EXPECT_EQ(acHelp.x, animated.x + 60);
  EXPECT_EQ(acHelp.y, animated.y + 10);
  // At 0.2 a frame, each image stands for five frames.
  EXPECT_EQ(animated.animationSpeed, 0.2);
}

TEST_F(UnlockablesScreen, EachHelpButtonOpensAndClosesItsPanelWithAClickEachTime) {
  // The flag is 1 while the panel is open. x and y are the place where the panel object must
  // appear.
  struct Help {
    const char* button;
    const char* flag;
    const char* panel;
    double x, y;
  };
  const Help helps[] = {{"ShiowUnlockableLevels", "showinginfo", "InfoBox", 645, 310},
                        {"ShowTinyHelp", "showinginfo2", "InfoBoxSmall", 555, 10},
                        {"ShowTinyHelpAC", "showinginfo3", "InfoBoxSmall3", 555, 160}};
  enterAt(1);
  int expectedClicks = 0;
  // The panels are opened one after another and none is closed in between, so opening one must not
  // shut another.
  for (const Help& help : helps) {
    EXPECT_EQ(frameOf(help.button), 0);
    press(help.button);
    EXPECT_EQ(variable(help.flag), 1);
    EXPECT_EQ(clicks(), ++expectedClicks);
    const platform::Object& panel = object(help.panel);
    EXPECT_EQ(panel.x, help.x);
    EXPECT_EQ(panel.y, help.y);
    h.runFrames(1);
    EXPECT_EQ(frameOf(help.button), 1);
  }
  // By now all three are open. Each closing clicks as well, which brings the count to six.
  for (const Help& help : helps) {
    press(help.button);
    EXPECT_EQ(variable(help.flag), 0);
    EXPECT_EQ(clicks(), ++expectedClicks);
    // A closed panel is removed, not just hidden, so no object of its kind may be left.
    EXPECT_EQ(countOf(help.panel), 0) << help.panel;
    h.runFrames(1);
    EXPECT_EQ(frameOf(help.button), 0);
  }
}

TEST_F(UnlockablesScreen, TheCatalogueListsTheTwentyRungsUnderItsHeading) {
  const std::vector<std::string> lines = {"UNLOCKABLE ITEMS",
                                          "LEVEL 10 - NESKA'S SKINS",
                                          "LEVEL 20 - MARKER (SUN)",
                                          "LEVEL 30 - NESKA'S EYES",
                                          "LEVEL 40 - MARKER (FLAG)",
                                          "LEVEL 50 - BIGGER BET ($1)",
                                          "LEVEL 60 - MARKER (LION)",
                                          "LEVEL 70 - NESKA'S MOUTHS",
                                          "LEVEL 80 - MARKER (PYRAMID)",
                                          "LEVEL 90 - NESKA'S PENDANTS",
                                          "LEVEL 100 - BIGGER BET ($5)",
                                          "LEVEL 125 - MARKER (DOGHEAD)",
                                          "LEVEL 150 - BIGGER BET ($10)",
                                          "LEVEL 175 - NESKA'S HAIRS",
                                          "LEVEL 200 - BIGGER BET ($25)",
                                          "LEVEL 250 - RANDOM BONUSES",
                                          "LEVEL 300 - BIGGER BET ($50)",
                                          "LEVEL 400 - AUTOMATIC ROLLING",
                                          "LEVEL 500 - ANIMATED NESKA",
                                          "LEVEL 750 - HIDDEN BET ($?)",
                                          "LEVEL 999 - NO ADS!!!"};
  enterAt(1);
  EXPECT_TRUE(panelTexts(745, 290, 640).empty()) << "closed until asked for";
  press("ShiowUnlockableLevels");
  // The range starts 20 above the panel, which opens at y 310. A heading placed too high is then
  // still collected and fails the check below instead of dropping out of the list.
  const std::vector<Text> texts = panelTexts(745, 290, 640);
  // Has to stop the test, because the loop indexes both lists.
  ASSERT_EQ(texts.size(), lines.size());
  EXPECT_GT(texts[0].y, 310) << "the heading inside the panel, clear of the animated-avatar panel";
  EXPECT_LT(texts[0].y, 330) << "the heading just below the panel's top edge";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(texts[i].text, lines[i]);
    EXPECT_EQ(texts[i].align, platform::Align::Center);
    // The heading is orange and the rungs alternate from white: level 10 is white, level 20
    // yellow, level 30 white again.
    const platform::Color expected = i == 0 ? kOrange : (i % 2 == 1 ? kWhite : kYellow);
    EXPECT_EQ(texts[i].color, expected) << lines[i];
    if (i > 0) {
      EXPECT_GT(texts[i].y, texts[i - 1].y) << lines[i];
    }
  }
  // The letters reach about 14 pixels below the point where a line is drawn.
  EXPECT_LT(texts.back().y + 14, 633) << "the last line clears the panel's rim";
}

TEST_F(UnlockablesScreen, TheSmallPanelsShowTheLockLinesOnlyBelowTheirLevel) {
  // top is the y at which the panel opens. The lines are listed as shown when locked: the heading,
  // two lock lines, then five lines of body.
  struct Panel {
    const char* button;
    double top;
    int level;
    std::vector<std::string> lines;
  };
  const Panel panels[] = {
      {"ShowTinyHelp",
       10,
       250,
       {"RANDOM BONUSES", "(CURRENTLY LOCKED)", "UNLOCKS AT LEVEL 250",
        "THIS FEATURE WILL GIVE YOU", "A 1 IN 50 CHANCE OF WINNING", "A FREE BONUS EVEN WHEN YOU",
        "HAVE A LOSING KENO TICKET!", "ONLY FROM OTTERGLASS!"}},
      {"ShowTinyHelpAC",
       160,
       500,
       {"ANIMATED NESKA", "(CURRENTLY LOCKED)", "UNLOCKS AT LEVEL 500",
        "THIS ITEM GIVES YOU A DEGREE", "OF ENTERTAINMENT UNBEKNOWN", "TO MOST! NESKARA WILL TALK",
        "TO YOU WHILE MAKING FACIAL", "GESTURES DURING GAME PLAY!"}},
  };
  for (const Panel& p : panels) {
    enterAt(p.level - 1);
    press(p.button);
    // The range is 148 high, so the first panel is read from 10 up to 158 and stops before 160,
    // where the other small panel begins on the same centre line.
    const std::vector<Text> locked = panelTexts(655, p.top, p.top + 148);
    ASSERT_EQ(locked.size(), 8u) << p.button;
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(locked[i].text, p.lines[i]);
      // Heading orange, the two lock lines yellow, the body white.
      EXPECT_EQ(locked[i].color, i == 0 ? kOrange : (i < 3 ? kYellow : kWhite)) << p.lines[i];
    }
    // The level changes while the panel stays open, with no new entry. The texts must follow the
    // level at the time of drawing.
    h.gs().level = p.level;
    const std::vector<Text> open = panelTexts(655, p.top, p.top + 148);
    ASSERT_EQ(open.size(), 6u) << p.button;
    EXPECT_EQ(open[0].text, p.lines[0]);
    for (std::size_t i = 1; i < 6; ++i) {
      EXPECT_EQ(open[i].text, p.lines[i + 2]);
      EXPECT_EQ(open[i].y, locked[i + 2].y) << "the body keeps its place";
    }
  }
}

// With all three panels open, each picture keeps to its own place and holds
// every line written over it, clear of its rim.
TEST_F(UnlockablesScreen, TheThreeOpenPanelsKeepApartAndHoldTheirLines) {
  struct Box {
    double left, top, right, bottom;
  };
  // At level 1 both small panels also show their lock lines, so each is tested with its full eight
  // lines.
  enterAt(1);
  for (const char* help : {"ShiowUnlockableLevels", "ShowTinyHelp", "ShowTinyHelpAC"}) press(help);
  std::vector<Box> boxes;
  for (const char* panel : {"InfoBoxSmall", "InfoBoxSmall3", "InfoBox"}) {
    const platform::Object& o = object(panel);
    const platform::SpriteInfo& art = *h.world().spriteInfo(o.sprite());
    // An object's position is where the origin of its picture lies, so the origin is subtracted to
    // get the real corner.
    const double left = o.x - art.originX, top = o.y - art.originY;
    boxes.push_back({left, top, left + art.width, top + art.height});
  }
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      // Two boxes are apart when one ends before the other begins, either up and down or sideways.
      // Edges that just touch count as apart.
      const bool apart = boxes[i].bottom <= boxes[j].top || boxes[j].bottom <= boxes[i].top ||
                         boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left;
      EXPECT_TRUE(apart) << "panels " << i << " and " << j << " overlap";
    }
  // A line's capitals run from about 1 to 14 px below the point it is drawn at.
  const double centres[] = {655, 655, 745};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    // Starts 20 above the box, so that a line sticking out at the top is found and fails.
    const std::vector<Text> lines = panelTexts(centres[i], boxes[i].top - 20, boxes[i].bottom);
    ASSERT_FALSE(lines.empty()) << "panel " << i;
    // The top rim takes 8 pixels: for a box whose top is at 10 the first line may be drawn at 17
    // at the earliest. At the bottom 7 are kept free.
    EXPECT_GE(lines.front().y + 1, boxes[i].top + 8) << lines.front().text;
    EXPECT_LE(lines.back().y + 14, boxes[i].bottom - 7) << lines.back().text;
  }
}

TEST_F(UnlockablesScreen, ThePanelsStartClosedOnEveryVisit) {
  // Comes in through the key on another screen, not by starting here, because the way back must
  // have a screen to return to.
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  h.press<screens::UnlockablesKey>();
  for (const char* help : {"ShiowUnlockableLevels", "ShowTinyHelp", "ShowTinyHelpAC"}) press(help);
  // All three must be open on leaving, or the closed panels of the second visit would prove
  // nothing.
  ASSERT_EQ(h.gs().showinginfo + h.gs().showinginfo2 + h.gs().showinginfo3, 3);
  // Leaves without closing anything, so the flags are still 1 at this point and have to be reset
  // by the leaving or by the next entry.
  h.press<screens::ReturnToWhatever>();
  ASSERT_EQ(h.world().screen(), &screens::kClassicRoom);
  h.press<screens::UnlockablesKey>();
  ASSERT_EQ(h.world().screen(), &screens::kUnlockablesRoom);
  for (const char* help : {"ShiowUnlockableLevels", "ShowTinyHelp", "ShowTinyHelpAC"})
    EXPECT_EQ(frameOf(help), 0) << help;
  for (const char* panel : {"InfoBox", "InfoBoxSmall", "InfoBoxSmall3"})
    EXPECT_EQ(countOf(panel), 0) << panel;
  EXPECT_FALSE(h.showsText("UNLOCKABLE ITEMS"));
}

// Records the filled ellipses of a frame.
class EllipseCanvas final : public platform::Canvas {
 public:
  // Two opposite corners, as passed to the call.
  struct Ellipse {
    double x1, y1, x2, y2;
    platform::Color color;
  };
  // Added to by each drawing and not emptied, so use a new canvas for each picture.
  std::vector<Ellipse> ellipses;
  // Everything but ellipses is dropped.
  void sprite(platform::SpriteId, int, double, double, double, double, double) override {}
  void text(std::string_view, platform::FontId, platform::Color, double, double, platform::Align,
            double) override {}
  void gauge(double, double, double, double, double, platform::Color, platform::Color,
             platform::Color, platform::Color) override {}
  void ellipse(double x1, double y1, double x2, double y2, platform::Color color) override {
    ellipses.push_back({x1, y1, x2, y2, color});
  }
  void rect(double, double, double, double, platform::Color) override {}
};

TEST_F(UnlockablesScreen, TheCatalogueButtonLaysThreeWhiteDishes) {
  enterAt(1);
  EllipseCanvas canvas;
  // Draws once without running a frame, so exactly one picture is recorded.
  h.world().draw(canvas);
  ASSERT_EQ(canvas.ellipses.size(), 3u);
  // The top left corners in drawing order. With a size of 50 by 22 the first dish runs from (90,
  // 183) to (140, 205).
  const double corners[3][2] = {{90, 183}, {309, 205}, {529, 228}};
  for (int i = 0; i < 3; ++i) {
    const EllipseCanvas::Ellipse& e = canvas.ellipses[static_cast<std::size_t>(i)];
    EXPECT_EQ(e.x1, corners[i][0]);
    EXPECT_EQ(e.y1, corners[i][1]);
    EXPECT_EQ(e.x2 - e.x1, 50);
    EXPECT_EQ(e.y2 - e.y1, 22);
    EXPECT_EQ(e.color, kWhite);
  }
}

TEST_F(UnlockablesScreen, TheCaptionsAreShadowedUpAndLeftInTheirPlaces) {
  enterAt(1);
  struct Caption {
    const char* text;
    double rotation;
  };
  // The angle tells the place: 65 for the captions on the avatar's looks, 0 for the two words on
  // the markers and 293 for those at the right edge.
  const Caption captions[] = {{"SKINS", 65},    {"EYES", 65},  {"HAIRS", 65},  {"MOUTHS", 65},
                              {"PENDANTS", 65}, {"SCARAB", 0}, {"MARKERS", 0}, {"AUTO", 293},
                              {"BIG BET", 293}, {"ADS", 293}};
  std::vector<Text> drawn;
  const std::vector<Text> texts = h.drawnTexts();
  for (const Caption& c : captions) {
    std::vector<Text> found;
    for (const Text& t : texts)
      if (t.text == c.text) found.push_back(t);
    // Exactly the shadow and the caption. The black copy must come first, since the later one is
    // drawn over it.
    ASSERT_EQ(found.size(), 2u) << c.text;
    EXPECT_EQ(found[0].color, kBlack) << c.text;
    EXPECT_EQ(found[1].color, kWhite) << c.text;
    // The shadow is two pixels to the left and two higher, not below as shadows often are.
    EXPECT_EQ(found[0].x, found[1].x - 2) << c.text;
    EXPECT_EQ(found[0].y, found[1].y - 2) << c.text;
    EXPECT_EQ(found[1].align, platform::Align::Center) << c.text;
    EXPECT_EQ(found[1].rotation, c.rotation) << c.text;
    // Only the white copies are kept, in the order of the table. The names given to the entries
    // below depend on that order, so a new caption in the middle of the table would shift them.
    drawn.push_back(found[1]);
  }
  const Text &skins = drawn[0], &eyes = drawn[1], &hairs = drawn[2], &mouths = drawn[3],
             &pendants = drawn[4], &scarab = drawn[5], &markers = drawn[6], &autoRoll = drawn[7],
             &bigBet = drawn[8], &ads = drawn[9];
  // Skins, eyes and hairs form one column from top to bottom; mouths and pendants then continue to
  // the right of eyes.
  EXPECT_TRUE(skins.x == eyes.x && eyes.x == hairs.x && skins.y < eyes.y && eyes.y < hairs.y);
  EXPECT_LT(skins.x, 40) << "at the left edge";
  EXPECT_TRUE(eyes.x < mouths.x && mouths.x < pendants.x);
  EXPECT_GT(scarab.y, pendants.y);
  // The two words read as one label, SCARAB above MARKERS on a shared centre.
  EXPECT_EQ(scarab.x, markers.x);
  EXPECT_LT(scarab.y, markers.y);
  EXPECT_TRUE(autoRoll.x == bigBet.x && bigBet.x == ads.x && autoRoll.y < bigBet.y &&
              bigBet.y < ads.y);
  EXPECT_GT(autoRoll.x, 920) << "at the right edge";
}

}  // namespace
