#include "keno/denomination_button.h"
#include "screens/controller.h"
#include "screens/exit_android.h"
#include "screens/layouts.h"
#include "screens/music.h"
#include "screens/neska_avatar_template.h"
#include "screens/play.h"
#include "screens/save_failure_notice.h"
#include "screens/side_bands.h"
#include "screens/stats_button.h"
#include "screens/unlockables.h"

namespace screens {

void layOutGameStart(platform::World& w) {
  keno::createDenominationButtons(w);
  // The avatar stands in the shaded middle of the sky, under its caption.
  w.create<screens::NeskaAvatarTemplate>(390, 186);
  w.create<Unlockables>(480, 560);
  w.create<Play>(760, 560);
  w.create<Music>(812, 38);
  w.create<ExitAndroid>(896, 38);
  // Mirrors the exit button in the empty top-left corner of the sky.
  w.create<StatsButton>(64, 38);
  w.create<SaveFailureNotice>(0, 0);
  // The controller comes last so its start finds the buttons it badges.
  w.create<Controller>(0, 0);
  w.create<SideBands>(0, 0);
}

}  // namespace screens
