#include "screens/keyboard_controls.h"

#include <array>
#include <span>

#include "keno/auto_roll_button.h"
#include "keno/bet_max.h"
#include "keno/bet_one.h"
#include "keno/erase.h"
#include "keno/open_button_long.h"
#include "keno/quick_pick.h"
#include "keno/speed_pick.h"
#include "keno/start_roll.h"
#include "screens/controller_unlockables.h"
#include "screens/home_button.h"
#include "screens/key_help.h"
#include "screens/play.h"
#include "screens/play_notice.h"
#include "screens/return_to_whatever.h"
#include "screens/stats_back_button.h"
#include "screens/unlockables.h"
#include "screens/unlockables_key.h"
#include "state/game.h"

namespace screens {

namespace {

using platform::GameKey;
using platform::KindId;

// The controls a key may press, first found first: START is the game screen's
// button or the title's Play; Home is the game screen's button, or the back
// button of the unlockables and statistics screens.
std::span<const KindId> controlsOf(GameKey key) {
  // On the title Space and Enter are Play, the screen's one way forward.
  static const std::array<KindId, 2> start{keno::StartRoll::kind(), Play::kind()};
  static const std::array<KindId, 1> betOne{keno::BetOne::kind()};
  static const std::array<KindId, 1> betMax{keno::BetMax::kind()};
  static const std::array<KindId, 1> quickPick{keno::QuickPick::kind()};
  static const std::array<KindId, 1> erase{keno::Erase::kind()};
  static const std::array<KindId, 1> speed{keno::SpeedPick::kind()};
  static const std::array<KindId, 1> credit{keno::OpenButtonLong::kind()};
  static const std::array<KindId, 1> autoRoll{keno::AutoRollButton::kind()};
  static const std::array<KindId, 3> home{HomeButton::kind(), ReturnToWhatever::kind(),
                                          StatsBackButton::kind()};
  static const std::array<KindId, 2> unlockables{UnlockablesKey::kind(), Unlockables::kind()};
  const auto list = [](const auto& a) { return std::span<const KindId>(a); };
  switch (key) {
    case GameKey::Start:
      return list(start);
    case GameKey::BetOne:
      return list(betOne);
    case GameKey::BetMax:
      return list(betMax);
    case GameKey::QuickPick:
      return list(quickPick);
    case GameKey::Erase:
      return list(erase);
    case GameKey::Speed:
      return list(speed);
    case GameKey::CreditSwitch:
      return list(credit);
    case GameKey::AutoRoll:
      return list(autoRoll);
    case GameKey::Home:
      return list(home);
    case GameKey::Unlockables:
      return list(unlockables);
    default:
      return {};
  }
}

}  // namespace

void pressForKey(platform::World& world, GameKey key) {
  if (key == GameKey::Help) {
    if (world.exists<KeyHelp>()) {
      world.removeAll<KeyHelp>();
    } else {
      world.create<KeyHelp>(0, 0);
    }
    return;
  }
  state::Game& game = *static_cast<state::Game*>(world.owner());
  for (KindId kind : controlsOf(key)) {
    if (platform::Object* control = world.first(kind)) {
      game.pressingByKey = true;
      control->onPress();
      game.pressingByKey = false;
      return;
    }
  }
  // The auto-roll button stands only while the feature is switched on; the
  // key would otherwise say nothing at all.
  if (key == GameKey::AutoRoll) {
    if (PlayNotice* notice = world.first<PlayNotice>()) notice->autoRollingNotOnHere();
  }
}

}  // namespace screens
