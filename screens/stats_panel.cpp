/*
 * Gives the panels their figures from the screen's ControllerStats and replays each panel's stored
 * drawing.
 */
#include "screens/stats_panel.h"

#include "screens/controller_stats.h"

namespace screens {

const keno::PlayerStats& StatsPanel::stats() const {
  // Stands in when there is no controller; static, because a reference to it is returned.
  static const keno::PlayerStats kNone;
  const ControllerStats* controller = world().first<ControllerStats>();
  return controller ? controller->stats() : kNone;
}

const keno::ReturnBand& StatsPanel::band() const {
  static const keno::ReturnBand kNone;
  const ControllerStats* controller = world().first<ControllerStats>();
  return controller ? controller->band() : kNone;
}

void StatsPanel::recompose() {
  // Emptied first, so the old drawing does not stay under the new.
  picture_.clear();
  compose(picture_);
}

void StatsPanel::onDraw(platform::Canvas& canvas) {
  if (onShow()) picture_.replay(canvas);
}

}  // namespace screens
