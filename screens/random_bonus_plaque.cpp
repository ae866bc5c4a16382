#include "screens/random_bonus_plaque.h"

#include "art/fonts.h"
#include "keno/banners.h"
#include "platform/canvas.h"
#include "state/game_rules.h"

namespace screens {

using platform::Align;

namespace {
// In front of the spots, behind the doors that follow it.
constexpr int kPlaqueLayer = -6;

static_assert(state::kBonusPlays == 12, "the plaque says 12 free plays");
// Over the upper block, clear of the band where the banner itself stands.
constexpr double kTop = 170, kBottom = 296;
constexpr platform::Color kPlate{5, 10, 28, 240};
constexpr platform::Color kRim{212, 160, 23};
constexpr platform::Color kGold{255, 213, 74};
}  // namespace

void RandomBonusPlaque::onCreate() { setLayer(kPlaqueLayer); }

void RandomBonusPlaque::onDraw(platform::Canvas& canvas) {
  if (!world().exists<keno::RandomBonusText>()) return;
  canvas.rect(0, kTop - 4, 960, kBottom + 4, kRim);
  canvas.rect(0, kTop, 960, kBottom, kPlate);
  canvas.text("A RANDOM BONUS!", art::kOverlayCaptionFace, kGold, 480, kTop + 10, Align::Center);
  canvas.text("12 FREE PLAYS", art::kOverlayCaptionFace, platform::colors::kWhite, 480, kTop + 64,
              Align::Center);
}

}  // namespace screens
