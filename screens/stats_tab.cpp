/*
 * Shows a tab as chosen while its page is on show and, on a press, stores its page number in the
 * game's statsPage, which the panels compare with their own page before drawing.
 */
#include "screens/stats_tab.h"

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
  const bool chosen = game().statsPage == page_;
  statsText(canvas, statsPageNames(page_).tab, chosen ? platform::Color{35, 21, 5} : kStatsSand, x,
            y - 14, platform::Align::Center, art::kButtonFace);
}

}  // namespace screens
