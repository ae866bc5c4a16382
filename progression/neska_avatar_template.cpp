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
#include "screens/controller_game.h"

namespace progression {

using platform::Align;
namespace colors = platform::colors;

namespace {
// The level panel of the game screen, centred on one vertical line.
constexpr double kPanelX = 100;
constexpr double kPanelTop = 536;
constexpr double kGaugeHalfWidth = 70;

// The gauge's fill runs from olive when empty to orange when full.
constexpr platform::Color kGaugeBack{211, 211, 211};
constexpr platform::Color kGaugeEmpty{128, 128, 0};
constexpr platform::Color kGaugeFull{255, 165, 0};
constexpr platform::Color kGaugeBorder{40, 30, 10};
}  // namespace

void NeskaAvatarTemplate::onCreate() { setSprite(art::kAvatarBody); }

void NeskaAvatarTemplate::onStep() {
  if (gs().levelhealth > kLevelUpThreshold) levelUp();
}

void NeskaAvatarTemplate::levelUp() {
  state::GameState& s = gs();
  s.levelhealth = 0;  // a surplus above 100 is lost
  world().create<NeskaFlying>(160, 640);
  s.level += 1;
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
  Object::onDraw(canvas);
  if (world().exists<screens::ControllerGame>()) drawLevelPanel(canvas);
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
  canvas.gauge(kPanelX - kGaugeHalfWidth, gaugeTop, kPanelX + kGaugeHalfWidth, gaugeTop + 18,
               s.levelhealth, kGaugeBack, kGaugeEmpty, kGaugeFull, kGaugeBorder);
  char percent[24];
  const int len = std::snprintf(percent, sizeof percent, "%.0f%%", std::floor(s.levelhealth));
  canvas.text({percent, static_cast<std::size_t>(len > 0 ? len : 0)}, art::kReadOutFace,
              colors::kBlack, kPanelX, gaugeTop, Align::Center);
}

}  // namespace progression
