/*
 * Puts the avatar on a screen and turns full experience into a new level. When the screen starts
 * it either moves the body aside for an animated clip or stacks the chosen parts over it. Each
 * step compares levelhealth with the threshold; a level-up creates the banner and starts timer 0,
 * which flashes the level number until the banner is gone. The level panel is drawn from the same
 * game state, and only where a ControllerGame exists.
 */
#include "progression/neska_avatar_template.h"

#include <cmath>
#include <cstdio>

#include "art/fonts.h"
#include "art/sprites.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "platform/number_format.h"
#include "progression/experience.h"
#include "progression/neska_flying.h"
#include "screens/all_eyes.h"
#include "screens/all_mouths.h"
#include "screens/all_pendants.h"
#include "screens/avatar_clips.h"
#include "screens/controller_game.h"
#include "screens/face1.h"
#include "screens/face2.h"
#include "screens/face3.h"
#include "screens/face4.h"
#include "screens/face5.h"
#include "screens/hair1.h"
#include "screens/hair2.h"
#include "screens/hair3.h"
#include "screens/hair4.h"
#include "screens/hair5.h"
#include "screens/neska_nuetral.h"
#include "screens/neska_talk_good_luck.h"

namespace progression {

using platform::Align;
namespace colors = platform::colors;

namespace {
// The level panel of the game screen, centred on one vertical line, right of
// the corner where Neska stands.
constexpr double kPanelX = 157;
constexpr double kPanelTop = 536;
constexpr double kGaugeHalfWidth = 31;

// The gauge's fill runs from olive when empty to orange when full.
constexpr platform::Color kGaugeBack{211, 211, 211};
constexpr platform::Color kGaugeEmpty{128, 128, 0};
constexpr platform::Color kGaugeFull{255, 165, 0};
constexpr platform::Color kGaugeBorder{40, 30, 10};

// Creates look `choice` (1 to 5) of one part; 0, nothing chosen, creates none.
template <class Look1, class Look2, class Look3, class Look4, class Look5>
void createLook(platform::World& w, int choice, double x, double y, double scale) {
  switch (choice) {
    case 1:
      w.create<Look1>(x, y, scale);
      break;
    case 2:
      w.create<Look2>(x, y, scale);
      break;
    case 3:
      w.create<Look3>(x, y, scale);
      break;
    case 4:
      w.create<Look4>(x, y, scale);
      break;
    case 5:
      w.create<Look5>(x, y, scale);
      break;
    default:
      // A choice outside 1 to 5 also creates nothing.
      break;
  }
}
}  // namespace

void NeskaAvatarTemplate::onCreate() { setSprite(art::kAvatarBody); }

void NeskaAvatarTemplate::onScreenStart() {
  // Without a ControllerGame the static avatar is built, even with the animated one switched on.
  if (gs().unlockanimatedneska == 1 && world().count<screens::ControllerGame>() == 1) {
    startTheAnimatedAvatar();
  } else {
    buildTheStaticAvatar();
  }
}

// One time in three she opens with a spoken "good luck".
void NeskaAvatarTemplate::startTheAnimatedAvatar() {
  // The body is moved, not removed: this object still has to count levels and draw the level
  // panel, whose place is fixed and doesn't follow x and y.
  x = kAsideX;
  y = kAsideY;
  if (game().random.upTo(2) == 1) {
    world().create<screens::NeskaTalkGoodLuck>(screens::kClipX, screens::kClipY);
  } else {
    world().create<screens::NeskaNuetral>(screens::kClipX, screens::kClipY);
  }
}

// Every part stands at the body's place; their layers stack them in order.
void NeskaAvatarTemplate::buildTheStaticAvatar() {
  const state::GameState& s = gs();
  platform::World& w = world();
  createLook<screens::Face1, screens::Face2, screens::Face3, screens::Face4, screens::Face5>(
      w, s.unlockfaces, x, y, scale_);
  // Eyes, mouth and pendant are one kind each for all their looks, so here it only matters that
  // something is chosen.
  if (s.unlockeyes > 0) w.create<screens::AllEyes>(x, y, scale_);
  if (s.unlockmouths > 0) w.create<screens::AllMouths>(x, y, scale_);
  if (s.unlockpendants > 0) w.create<screens::AllPendants>(x, y, scale_);
  createLook<screens::Hair1, screens::Hair2, screens::Hair3, screens::Hair4, screens::Hair5>(
      w, s.unlockhairs, x, y, scale_);
}

void NeskaAvatarTemplate::onStep() {
  if (gs().levelhealth > kLevelUpThreshold) levelUp();
}

void NeskaAvatarTemplate::levelUp() {
  state::GameState& s = gs();
  // Clearing this first keeps the next step from raising the level again.
  s.levelhealth = 0;  // a surplus above 100 is lost
  world().create<NeskaFlying>(160, 640);
  s.level += 1;
  s.levelflasher = 1;
  // The number stays in its flashing state for one second, then onTimer takes over with
  // half-second turns.
  setTimer(0, platform::frames(1.0));
  // The flasher is left out of the save, as it only matters while the banner shows.
  game().save.save(s, {state::SaveKey::levelhealth, state::SaveKey::level});
}

// The level number flashes while the banner is on screen.
void NeskaAvatarTemplate::onTimer(int timer) {
  if (timer != 0) return;
  state::GameState& s = gs();
  s.levelflasher = s.levelflasher == 1 ? 0 : 1;
  if (world().count<NeskaFlying>() == 1) {
    setTimer(0, platform::frames(0.5));
  } else {
    // The timer isn't set again here, so the flashing ends with the number in its normal state.
    s.levelflasher = 0;
  }
}

void NeskaAvatarTemplate::onDraw(platform::Canvas& canvas) {
  canvas.sprite(sprite(), static_cast<int>(frame), x, y, alpha, scale_, scale_);
  if (world().exists<screens::ControllerGame>()) drawLevelPanel(canvas);
}

void NeskaAvatarTemplate::drawLevelPanel(platform::Canvas& canvas) const {
  const state::GameState& s = gs();
  // The black copy goes first, 2 right and 2 down, so the coloured text lies over it as over a
  // shadow.
  canvas.text("LEVEL", art::kCaptionFace, colors::kBlack, kPanelX + 2, kPanelTop + 2,
              Align::Center);
  canvas.text("LEVEL", art::kCaptionFace, colors::kYellow, kPanelX, kPanelTop, Align::Center);
  const platform::NumberText level = platform::screenNumber(s.level);
  const bool flashing = s.levelflasher == 1;
  const platform::FontId face = flashing ? art::kTitleFace : art::kReadOutFace;
  // The larger flashing face starts 5 higher: at 559 instead of 564.
  const double y = kPanelTop + 28 - (flashing ? 5 : 0);
  canvas.text(level, face, colors::kBlack, kPanelX + 2, y + 2, Align::Center);
  canvas.text(level, face, colors::kWhite, kPanelX, y, Align::Center);
  const double gaugeTop = kPanelTop + 56;
  // The gauge spans 126 to 188 across and 592 to 610 down.
  canvas.gauge(kPanelX - kGaugeHalfWidth, gaugeTop, kPanelX + kGaugeHalfWidth, gaugeTop + 18,
               s.levelhealth, kGaugeBack, kGaugeEmpty, kGaugeFull, kGaugeBorder);
  char percent[24];
  // Rounded down first, since the format alone would show 99.7 as 100% before the level is full.
  const int len = std::snprintf(percent, sizeof percent, "%.0f%%", std::floor(s.levelhealth));
  // A failed format gives a negative length, which becomes an empty text.
  canvas.text({percent, static_cast<std::size_t>(len > 0 ? len : 0)}, art::kReadOutFace,
              colors::kBlack, kPanelX, gaugeTop, Align::Center);
}

}  // namespace progression
