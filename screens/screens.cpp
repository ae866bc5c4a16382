#include "screens/screens.h"

#include "art/sprites.h"
#include "keno/bet_max.h"
#include "keno/auto_roll_button.h"
#include "keno/bet_one.h"
#include "keno/denomination_button.h"
#include "keno/erase.h"
#include "keno/normal.h"
#include "keno/open_button_long.h"
#include "keno/open_button_longest.h"
#include "keno/quick_pick.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "screens/controller.h"
#include "screens/controller_game.h"
#include "screens/ops_right_back.h"
#include "screens/play.h"
#include "progression/neska_avatar_template.h"
#include "progression/payout_box.h"

namespace screens {

namespace {

void layOutGameStart(platform::World& w) {
  keno::createDenominationButtons(w);
  w.create<Play>(760, 560);
  // The controller comes last so its start finds the buttons it badges.
  w.create<Controller>(0, 0);
}

void layOutClassicRoom(platform::World& w) {
  w.create<OpsRightBack>(876, 100);
  keno::createCard(w);
  w.create<keno::BetOne>(250, 612);
  w.create<keno::BetMax>(378, 612);
  w.create<keno::QuickPick>(506, 612);
  w.create<keno::Erase>(634, 612);
  w.create<keno::StartRoll>(785, 612);
  w.create<keno::OpenButtonLong>(735, 562);
  w.create<keno::SpeedPick>(918, 400);
  w.create<keno::AutoRollButton>(918, 604);
  w.create<keno::OpenButtonLongest>(545, 320);
  w.create<progression::PayoutBox>(10, 100);
  w.create<progression::NeskaAvatarTemplate>(-200, 0);
  w.create<ControllerGame>(0, 0);
}

}  // namespace

const platform::Screen kGameStart{"GameStart", art::kTitleBackdrop, layOutGameStart};
const platform::Screen kClassicRoom{"ClassicRoom", art::kGameBoard, layOutClassicRoom};

}  // namespace screens
