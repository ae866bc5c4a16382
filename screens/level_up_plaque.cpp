/*
 * Shows a short-lived plaque for a new level, timed by a frame counter. onStep watches for the
 * level-up banner to appear and starts the counter, onRelease stops it, and onDraw paints only
 * while it runs, reading the level afresh each time.
 */
#include "screens/level_up_plaque.h"

#include <optional>

#include "art/fonts.h"
#include "art/sprites.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/neska_flying.h"
#include "progression/unlock_ladder.h"
#include "screens/number_line.h"
#include "screens/play_notice.h"

namespace screens {

using platform::Align;

namespace {
// In front of a win's plaque, behind the doors.
constexpr int kPlaqueLayer = -6;
// The middle of the card.
constexpr double kX = 541, kY = 320;
constexpr platform::Color kGold{255, 213, 74};
}  // namespace

void LevelUpPlaque::onCreate() {
  setLayer(kPlaqueLayer);
  // A banner already up at creation counts as seen, so it does not start the plaque.
  bannerWasUp_ = world().exists<progression::NeskaFlying>();
}

// The banner is created in the frame the level rises.
void LevelUpPlaque::onStep() {
  const bool bannerUp = world().exists<progression::NeskaFlying>();
  if (bannerUp && !bannerWasUp_) age_ = 0;
  bannerWasUp_ = bannerUp;
  // The starting step already counts as frame 1; the plaque goes once the count passes the limit.
  if (age_ >= 0 && ++age_ > platform::frames(kShown)) age_ = -1;
}

// bannerWasUp_ stays set, so the same banner cannot bring the plaque back.
void LevelUpPlaque::onRelease() { age_ = -1; }

void LevelUpPlaque::onDraw(platform::Canvas& canvas) {
  if (age_ < 0) return;
  const int level = gs().level;
  canvas.sprite(art::kWinPlaque, 0, kX, kY);
  canvas.text(NumberLine("LEVEL ", level, "!"), art::kOverlayCaptionFace, platform::colors::kWhite,
              kX, kY - 50, Align::Center);
  const std::string_view unlocked = unlockedAt(level);
  const std::optional<int> next = progression::nextRung(level);
  if (!unlocked.empty()) {
    canvas.text(unlocked, art::kTitleFace, kGold, kX, kY + 8, Align::Center);
  } else if (next) {
    canvas.text(NumberLine("NEXT UNLOCK AT LEVEL ", *next), art::kTitleFace, kGold, kX, kY + 8,
                Align::Center);
  } else {
    canvas.text("EVERYTHING IS UNLOCKED", art::kTitleFace, kGold, kX, kY + 8, Align::Center);
  }
}

}  // namespace screens
