#include "screens/controller_unlockables.h"

#include <array>
#include <string_view>

#include "art/fonts.h"
#include "art/screen_sprites.h"
#include "platform/canvas.h"
#include "progression/help_panels.h"
#include "progression/unlock_ladder.h"
#include "progression/unlock_levels.h"
#include "screens/return_to_whatever.h"
#include "screens/transitions_in.h"
#include "state/game_rules.h"

namespace screens {

using platform::Align;
using platform::Canvas;
using progression::InfoBox;
using progression::InfoBoxSmall;
using progression::InfoBoxSmall3;
using progression::kAnimatedNeskaLevel;
using progression::kRandomBonusesLevel;
using progression::kUnlockLadder;
namespace colors = platform::colors;

namespace {
constexpr platform::Color kOrange{255, 165, 0};

// The unlock catalogue, one line per rung of the ladder.
constexpr std::array<std::string_view, 20> kCatalogue{
    "LEVEL 10 - NESKA'S SKINS",     "LEVEL 20 - MARKER (SUN)",       "LEVEL 30 - NESKA'S EYES",
    "LEVEL 40 - MARKER (FLAG)",     "LEVEL 50 - BIGGER BET ($1)",    "LEVEL 60 - MARKER (LION)",
    "LEVEL 70 - NESKA'S MOUTHS",    "LEVEL 80 - MARKER (PYRAMID)",   "LEVEL 90 - NESKA'S PENDANTS",
    "LEVEL 100 - BIGGER BET ($5)",  "LEVEL 125 - MARKER (DOGHEAD)",  "LEVEL 150 - BIGGER BET ($10)",
    "LEVEL 175 - NESKA'S HAIRS",    "LEVEL 200 - BIGGER BET ($25)",  "LEVEL 250 - RANDOM BONUSES",
    "LEVEL 300 - BIGGER BET ($50)", "LEVEL 400 - AUTOMATIC ROLLING", "LEVEL 500 - ANIMATED NESKA",
    "LEVEL 750 - HIDDEN BET ($?)",  "LEVEL 999 - NO ADS!!!",
};

static_assert(state::kRandomBonusOneIn == 50, "the random bonus's lines say 1 in 50");
constexpr std::array<std::string_view, 5> kRandomBonusLines{
    "THIS FEATURE WILL GIVE YOU", "A 1 IN 50 CHANCE OF WINNING", "A FREE BONUS EVEN WHEN YOU",
    "HAVE A LOSING KENO TICKET!", "ONLY FROM OTTERGLASS!"};

constexpr std::array<std::string_view, 5> kAnimatedNeskaLines{
    "THIS ITEM GIVES YOU A DEGREE", "OF ENTERTAINMENT UNBEKNOWN", "TO MOST! NESKARA WILL TALK",
    "TO YOU WHILE MAKING FACIAL", "GESTURES DURING GAME PLAY!"};

// The panels' small print, as large as their places allow: the twenty-one
// catalogue lines fill the panel from its top to the screen's foot, and each
// small panel's eight lines fill the band between its own top and the next
// panel's. Both faces have capitals about 12.6 px tall, so that on a 640 x 360
// window they are still 7 pixels high.
constexpr platform::FontId kPanelFace = art::kPanelFace;
constexpr double kCatalogueLine = 15.0;
constexpr double kCatalogueHeadingInset = 8;
// Each line's tick or lock stands at the panel's left, clear of the centred text.
constexpr double kCatalogueMarkX = -104;
constexpr double kSmallPanelLine = 16.5;
constexpr double kSmallPanelHeadingInset = 8.5;

// Captions: white, shadowed up and to the left. The rotated ones read upwards
// at the left of their rows and downwards along the right edge; a rotated text
// turns about the middle of its top, so each stands a little beside its row.
constexpr double kRising = 65;
constexpr double kFalling = 293;
struct Caption {
  std::string_view text;
  double x, y, rotation;
};
constexpr std::array<Caption, 10> kCaptions{{
    {"SKINS", 14, 81, kRising},
    {"EYES", 14, 226, kRising},
    {"HAIRS", 14, 370, kRising},
    {"MOUTHS", 247, 218, kRising},
    {"PENDANTS", 466, 226, kRising},
    {"SCARAB", 300, 470, 0},
    {"MARKERS", 300, 496, 0},
    {"AUTO", 949, 84, kFalling},
    {"BIG BET", 949, 206, kFalling},
    {"ADS", 949, 272, kFalling},
}};

void shadowedUpLeft(Canvas& canvas, const Caption& c) {
  canvas.text(c.text, art::kCaptionFace, colors::kBlack, c.x - 2, c.y - 2, Align::Center,
              c.rotation);
  canvas.text(c.text, art::kCaptionFace, colors::kWhite, c.x, c.y, Align::Center, c.rotation);
}

// A small help panel: its heading, the two lock lines while the feature is
// still locked, and five lines that keep their places either way.
void drawSmallPanel(Canvas& canvas, double left, double top, std::string_view heading, bool locked,
                    std::string_view unlocksAt, const std::array<std::string_view, 5>& lines) {
  const double x = left + InfoBoxSmall::kTextCentre;
  double y = top + kSmallPanelHeadingInset;
  canvas.text(heading, kPanelFace, kOrange, x, y, Align::Center);
  if (locked) {
    canvas.text("(CURRENTLY LOCKED)", kPanelFace, colors::kYellow, x, y + kSmallPanelLine,
                Align::Center);
    canvas.text(unlocksAt, kPanelFace, colors::kYellow, x, y + 2 * kSmallPanelLine, Align::Center);
  }
  y += 3 * kSmallPanelLine;
  for (std::string_view line : lines) {
    canvas.text(line, kPanelFace, colors::kWhite, x, y, Align::Center);
    y += kSmallPanelLine;
  }
}
}  // namespace

void ControllerUnlockables::onCreate() {
  setLayer(-6);
  if (gs().comingfromhome == 1) world().create<TransitionsIn>(0, 0);
}

void ControllerUnlockables::onBackKey() {
  if (leavingUnlockablesRefused(world())) return;
  leaveUnlockables(world(), gs());
}

void ControllerUnlockables::onDraw(Canvas& canvas) {
  drawCaptions(canvas);
  const state::GameState& s = gs();
  if (s.showinginfo == 1) drawCatalogue(canvas);
  if (s.showinginfo2 == 1) drawRandomBonusHelp(canvas);
  if (s.showinginfo3 == 1) drawAnimatedNeskaHelp(canvas);
}

void ControllerUnlockables::drawCaptions(Canvas& canvas) const {
  for (const Caption& caption : kCaptions) shadowedUpLeft(canvas, caption);
}

void ControllerUnlockables::drawCatalogue(Canvas& canvas) const {
  const double x = InfoBox::kX + InfoBox::kTextCentre;
  double y = InfoBox::kY + kCatalogueHeadingInset;
  canvas.text("UNLOCKABLE ITEMS", art::kCatalogueFace, kOrange, x, y, Align::Center);
  bool white = true;
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    y += kCatalogueLine;
    const bool reached = gs().level >= kUnlockLadder[i];
    canvas.sprite(reached ? art::kOwnedTick : art::kLockedMark, 0, x + kCatalogueMarkX, y + 9);
    canvas.text(kCatalogue[i], art::kCatalogueFace, white ? colors::kWhite : colors::kYellow, x, y,
                Align::Center);
    white = !white;
  }
}

void ControllerUnlockables::drawRandomBonusHelp(Canvas& canvas) const {
  drawSmallPanel(canvas, InfoBoxSmall::kX, InfoBoxSmall::kY, "RANDOM BONUSES",
                 gs().level < kRandomBonusesLevel, "UNLOCKS AT LEVEL 250", kRandomBonusLines);
}

void ControllerUnlockables::drawAnimatedNeskaHelp(Canvas& canvas) const {
  drawSmallPanel(canvas, InfoBoxSmall3::kX, InfoBoxSmall3::kY, "ANIMATED NESKA",
                 gs().level < kAnimatedNeskaLevel, "UNLOCKS AT LEVEL 500", kAnimatedNeskaLines);
}

}  // namespace screens
