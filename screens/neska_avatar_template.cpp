#include "screens/neska_avatar_template.h"

#include "art/fonts.h"
#include "art/sprites.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "platform/number_format.h"
#include "progression/avatar_looks.h"
#include "progression/experience.h"
#include "progression/neska_flying.h"
#include "screens/avatar_clips.h"
#include "screens/controller_game.h"
#include "screens/level_gauge.h"
#include "screens/neska_nuetral.h"
#include "screens/neska_talk_good_luck.h"
#include "state/whole_number.h"

namespace screens {

using platform::Align;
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
using progression::kLevelUpThreshold;
using progression::NeskaFlying;
namespace colors = platform::colors;

namespace {
// The level panel of the game screen, centred on one vertical line, right of
// the corner where Neska stands.
constexpr double kPanelX = 157;
constexpr double kPanelTop = 536;
constexpr double kGaugeHalfWidth = 31;
constexpr double kGaugeHeight = 18;

// A look is a whole picture of the avatar's size, laid over the body from its
// own place and at its scale.
struct Body {
  double x, y, scale;
};

template <class Look>
void layOver(platform::World& w, const Body& body) {
  w.create<Look>(body.x, body.y).placePicture(0, 0, body.scale);
}

// Lays look `choice` (1 to 5) of one part; 0, nothing chosen, lays none.
template <class Look1, class Look2, class Look3, class Look4, class Look5>
void layChosenLook(platform::World& w, int choice, const Body& body) {
  switch (choice) {
    case 1:
      layOver<Look1>(w, body);
      break;
    case 2:
      layOver<Look2>(w, body);
      break;
    case 3:
      layOver<Look3>(w, body);
      break;
    case 4:
      layOver<Look4>(w, body);
      break;
    case 5:
      layOver<Look5>(w, body);
      break;
    default:
      break;
  }
}
}  // namespace

void NeskaAvatarTemplate::onCreate() { setSprite(art::kAvatarBody); }

void NeskaAvatarTemplate::onScreenStart() {
  if (gs().unlockanimatedneska == 1 && world().count<ControllerGame>() == 1) {
    startTheAnimatedAvatar();
  } else {
    buildTheStaticAvatar();
  }
}

// One time in three she opens with a spoken "good luck".
void NeskaAvatarTemplate::startTheAnimatedAvatar() {
  x = kAsideX;
  y = kAsideY;
  if (game().random.upTo(2) == 1) {
    world().create<NeskaTalkGoodLuck>(kClipX, kClipY);
  } else {
    world().create<NeskaNuetral>(kClipX, kClipY);
  }
}

// Every part stands at the body's place; their layers stack them in order.
void NeskaAvatarTemplate::buildTheStaticAvatar() {
  const state::GameState& s = gs();
  platform::World& w = world();
  const Body body{x, y, scale_};
  layChosenLook<Face1, Face2, Face3, Face4, Face5>(w, s.unlockfaces, body);
  if (s.unlockeyes > 0) layOver<AllEyes>(w, body);
  if (s.unlockmouths > 0) layOver<AllMouths>(w, body);
  if (s.unlockpendants > 0) layOver<AllPendants>(w, body);
  layChosenLook<Hair1, Hair2, Hair3, Hair4, Hair5>(w, s.unlockhairs, body);
}

void NeskaAvatarTemplate::onStep() {
  if (gs().levelhealth > kLevelUpThreshold) levelUp();
}

void NeskaAvatarTemplate::levelUp() {
  state::GameState& s = gs();
  s.levelhealth = 0;  // a surplus above 100 is lost
  world().create<NeskaFlying>(160, 640);
  state::countOne(s.level);
  s.levelflasher = 1;
  setTimer(0, platform::frames(1.0));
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
    s.levelflasher = 0;
  }
}

void NeskaAvatarTemplate::onDraw(platform::Canvas& canvas) {
  canvas.sprite(sprite(), static_cast<int>(frame), x, y, alpha, scale_, scale_);
  if (world().exists<ControllerGame>()) drawLevelPanel(canvas);
}

void NeskaAvatarTemplate::drawLevelPanel(platform::Canvas& canvas) const {
  const state::GameState& s = gs();
  canvas.text("LEVEL", art::kCaptionFace, colors::kBlack, kPanelX + 2, kPanelTop + 2,
              Align::Center);
  canvas.text("LEVEL", art::kCaptionFace, colors::kYellow, kPanelX, kPanelTop, Align::Center);
  const platform::NumberText level = platform::screenNumber(s.level);
  const bool flashing = s.levelflasher == 1;
  const platform::FontId face = flashing ? art::kTitleFace : art::kReadOutFace;
  const double y = kPanelTop + 28 - (flashing ? 5 : 0);
  canvas.text(level, face, colors::kBlack, kPanelX + 2, y + 2, Align::Center);
  canvas.text(level, face, colors::kWhite, kPanelX, y, Align::Center);
  const double gaugeTop = kPanelTop + 56;
  drawLevelGauge(canvas, kPanelX - kGaugeHalfWidth, gaugeTop, kPanelX + kGaugeHalfWidth,
                 gaugeTop + kGaugeHeight, s.levelhealth);
}

}  // namespace screens
