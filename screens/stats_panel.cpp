#include "screens/stats_panel.h"

#include "screens/controller_stats.h"

namespace screens {

const keno::PlayerStats& StatsPanel::stats() const {
  static const keno::PlayerStats kNone;
  const ControllerStats* controller = world().first<ControllerStats>();
  return controller ? controller->stats() : kNone;
}

}  // namespace screens
