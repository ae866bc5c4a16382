/*
 * Names the game's object classes in one list and calls kind() on each, which is what makes them
 * known by name. Script commands look kinds up by name, so a class left out of the list may be
 * unknown to them until something else calls its kind().
 */
#include "automation/object_kinds.h"

#include "ads/ad_transparent.h"
#include "keno/auto_roll_button.h"
#include "keno/auto_roll_text.h"
#include "keno/bet_max.h"
#include "keno/bonus_doors.h"
#include "keno/bonus_text.h"
#include "keno/open_button_longest.h"
#include "progression/neska_avatar_template.h"
#include "progression/neska_flying.h"
#include "progression/payout_box.h"
#include "screens/controller_bonus_credits_show.h"
#include "keno/bet_one.h"
#include "keno/crown.h"
#include "keno/denomination_button.h"
#include "keno/erase.h"
#include "keno/normal.h"
#include "keno/open_button_long.h"
#include "keno/quick_pick.h"
#include "keno/random_bonus_text.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "screens/controller.h"
#include "screens/controller_game.h"
#include "screens/its_locked.h"
#include "screens/ops_right_back.h"
#include "screens/play.h"

namespace automation {

namespace {
// The fold over the comma operator calls kind() on each type from left to right and drops the
// results. A listed type without a kind() that can be called this way does not compile.
template <class... Kinds>
void registerAll() {
  (Kinds::kind(), ...);
}
}  // namespace

// Run this before the first script line that names a kind; a new object class needs its include
// above and an entry here.
void registerObjectKinds() {
  registerAll<ads::AdTransparent, keno::BetMax, keno::BetOne, keno::Crown, keno::De1, keno::De5,
              keno::De10, keno::De25, keno::De50, keno::De100, keno::De500, keno::De1000,
              keno::De2500, keno::De5000, keno::De10000, keno::Erase, keno::Normal,
              keno::OpenButtonLong, keno::QuickPick, keno::RandomBonusText, keno::SpeedPick,
              keno::StartRoll, screens::Controller, screens::ControllerGame, screens::ItsLocked,
              screens::OpsRightBack, screens::Play, keno::AutoRollButton, keno::AutoRollText,
              keno::BonusActivatedLeft, keno::BonusActivatedRight, keno::BonusWinLeft,
              keno::BonusWinRight, keno::BonusLoseLeft, keno::BonusLoseRight, keno::BonusText,
              keno::OpenButtonLongest, progression::NeskaAvatarTemplate,
              progression::NeskaFlying, progression::PayoutBox,
              screens::ControllerBonusCreditsShow>();
}

}  // namespace automation
