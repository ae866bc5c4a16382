#include "screens/controller.h"

#include <cstdio>

#include "art/fonts.h"
#include "keno/denomination_button.h"
#include "platform/canvas.h"
#include "platform/number_format.h"
#include "screens/its_locked.h"

namespace screens {

using platform::Align;
namespace colors = platform::colors;

namespace {
// The badge sits 4 px right of and 27 px below its button's position.
constexpr double kBadgeDx = 4;
constexpr double kBadgeDy = 27;

void shadowed(platform::Canvas& canvas, std::string_view text, platform::FontId face,
              platform::Color color, double x, double y, Align align, double dx = 2,
              double dy = 2, double rotation = 0) {
  canvas.text(text, face, colors::kBlack, x + dx, y + dy, align, rotation);
  canvas.text(text, face, color, x, y, align, rotation);
}
}  // namespace

void Controller::onScreenStart() { placeLockBadges(); }

void Controller::placeLockBadges() {
  platform::World& w = world();
  auto badge = [&w](const keno::DenominationButton& button) {
    if (button.badged()) w.create<ItsLocked>(button.x + kBadgeDx, button.y + kBadgeDy);
  };
  w.forEach<keno::De100>(badge);
  w.forEach<keno::De500>(badge);
  w.forEach<keno::De1000>(badge);
  w.forEach<keno::De2500>(badge);
  w.forEach<keno::De5000>(badge);
  w.forEach<keno::De10000>(badge);
}

void Controller::onBackKey() { world().endGame(); }

void Controller::onDraw(platform::Canvas& canvas) {
  char line[64];
  const platform::NumberText credit = platform::screenNumber(gs().credit);
  const int len = std::snprintf(line, sizeof line, "CREDIT $%.*s", credit.len, credit.buf.data());
  shadowed(canvas, {line, static_cast<std::size_t>(len > 0 ? len : 0)}, art::kTitleFace,
           colors::kYellow, 480, 24, Align::Center);
  // Reads downwards beside the coin values; its shadow falls left and up.
  shadowed(canvas, "CHOOSE DENOMINATION", art::kTitleFace, colors::kYellow, 44, 116,
           Align::Left, -2, -2, 298);
}

}  // namespace screens
