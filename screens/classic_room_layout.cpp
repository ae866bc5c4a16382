/*
 * Fills a world with the classic game room by creating its card, buttons, read-outs and notices at
 * fixed stage positions. The objects carry the behaviour; this code settles just which ones exist
 * and where they start.
 */
#include "keno/auto_roll_button.h"
#include "keno/bet_max.h"
#include "keno/bet_one.h"
#include "keno/erase.h"
#include "keno/normal.h"
#include "keno/open_button_long.h"
#include "keno/open_button_longest.h"
#include "keno/quick_pick.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "progression/payout_box.h"
#include "screens/auto_roll_plate.h"
#include "screens/ball_call_out.h"
#include "screens/controller_game.h"
#include "screens/home_button.h"
#include "screens/layouts.h"
#include "screens/level_up_plaque.h"
#include "screens/music.h"
#include "screens/neska_avatar_template.h"
#include "screens/ops_right_back.h"
#include "screens/play_notice.h"
#include "screens/random_bonus_plaque.h"
#include "screens/save_failure_notice.h"
#include "screens/side_bands.h"
#include "screens/unlockables_key.h"
#include "screens/win_presentation.h"
#include "screens/win_rays.h"

namespace screens {

void layOutClassicRoom(platform::World& w) {
  w.create<OpsRightBack>(876, 100);
  keno::createCard(w);
  // The betting and marking buttons share y 612 and stand 128 apart, from 250 to 634, so a move of
  // one breaks the even row.
  w.create<keno::BetOne>(250, 612);
  w.create<keno::BetMax>(378, 612);
  w.create<keno::QuickPick>(506, 612);
  w.create<keno::Erase>(634, 612);
  w.create<keno::StartRoll>(785, 612);
  w.create<keno::OpenButtonLong>(735, 562);
  w.create<HomeButton>(918, 182);
  w.create<UnlockablesKey>(918, 250);
  w.create<Music>(918, 318);
  w.create<keno::SpeedPick>(918, 400);
  w.create<keno::AutoRollButton>(918, 604);
  w.create<keno::OpenButtonLongest>(545, 320);
  w.create<progression::PayoutBox>(10, 100);
  w.create<screens::NeskaAvatarTemplate>(5, 533, 0.535);  // bottom-left, under MARKED/HIT
  // ControllerGame and BallCallOut draw at stage coordinates of their own and do not read their
  // position, so changing these zeros would not move what they paint.
  w.create<ControllerGame>(0, 0);
  w.create<BallCallOut>(0, 0);
  w.create<WinPresentation>(0, 0);
  w.create<WinRays>(0, 0);
  w.create<AutoRollPlate>(0, 0);
  w.create<RandomBonusPlaque>(0, 0);
  w.create<LevelUpPlaque>(0, 0);
  w.create<PlayNotice>(0, 0);
  w.create<SaveFailureNotice>(0, 0);
  w.create<SideBands>(0, 0);
}

}  // namespace screens
