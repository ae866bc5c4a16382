#include "screens/stats_tab.h"

#include "art/fonts.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "screens/stats_pages.h"
#include "screens/stats_text.h"
#include "screens/transitions_out.h"

namespace screens {

void StatsTab::onCreate() {
  setSprite(art::kStatsTab);
  // Picks the frame at once, so the tab is right before its first step.
  onStep();
}

void StatsTab::onStep() { frame = game().statsPage == page_ ? 1 : 0; }

void StatsTab::onPress() {
  // Once the wipe-out has begun the page stays as it is; the tab already chosen makes no sound.
  if (world().exists<TransitionsOut>() || game().statsPage == page_) return;
  playSound(art::kMenuSelect);
  game().statsPage = page_;
}

void StatsTab::onDraw(platform::Canvas& canvas) {
  Object::onDraw(canvas);
  const std::string_view name = statsPageNames(page_).tab;
  if (game().statsPage == page_) {
    // Dark ink on the lit tab: a black shadow under it would read as a second,
    // blurred copy of the word.
    canvas.text(name, art::kButtonFace, platform::Color{35, 21, 5}, x, y - 14,
                platform::Align::Center);
    return;
  }
  statsText(canvas, name, kStatsSand, x, y - 14, platform::Align::Center, art::kButtonFace);
}

}  // namespace screens
