/*
 * Defines each screen as a name, a backdrop and a layout function. The header's extern
 * declarations give these constants external linkage, which a namespace-scope const lacks by
 * default.
 */
#include "screens/screens.h"

#include "art/screen_sprites.h"
#include "art/sprites.h"
#include "screens/layouts.h"

namespace screens {

const platform::Screen kGameStart{"GameStart", art::kTitleBackdrop, layOutGameStart};
const platform::Screen kClassicRoom{"ClassicRoom", art::kGameBoard, layOutClassicRoom};
const platform::Screen kUnlockablesRoom{"UnlockablesRoom", art::kUnlockablesBackdrop,
                                        layOutUnlockablesRoom};
const platform::Screen kStatsRoom{"StatsRoom", art::kStatsBackdrop, layOutStatsRoom};

}  // namespace screens
