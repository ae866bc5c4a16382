#include "keno/auto_roll_button.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/banners.h"
#include "keno/bonus_doors.h"
#include "keno/card_sequences.h"
#include "keno/open_button_longest.h"
#include "keno/quick_pick.h"
#include "keno/start_roll.h"

namespace keno {

void AutoRollButton::onCreate() {
  if (gs().unlockautoroll == 0) {
    remove();
    return;
  }
  setSprite(art::kAutoRollButton);
  onStep();
}

void AutoRollButton::onStep() {
  const state::GameState& s = gs();
  const bool on = s.autorollisactive == 1;
  if (s.bonusauto == 1) {
    frame = on ? 3 : 1;
  } else if (on) {
    frame = 2;
  } else {
    frame = (s.bet == 0 || s.numberspicked < 3) ? 1 : 0;
  }
}

void AutoRollButton::onPress() {
  state::GameState& s = gs();
  if (s.bet == 0 || s.numberspicked < 3 || s.bonusauto == 1 || QuickPick::running(world())) return;
  playSound(art::kMenuSelect);
  s.autorollisactive += 1;
  if (s.autorollisactive > 1) {
    s.autorollisactive = 0;
    world().removeAll<AutoRollText>();
    return;
  }
  game().autoCardsPlayed = 0;
  switchOn();
}

// A card in play, a bonus on its way or a next card already scheduled will each
// schedule the following card themselves; starting one now would run two.
bool AutoRollButton::cardUnderWay() const {
  const StartRoll* start = world().first<StartRoll>();
  return gs().ispicking == 1 || world().exists<RandomBonusText>() ||
         world().exists<BonusActivatedLeft>() ||
         (start && start->timerRunning(StartRoll::kRandomBonusOrNextCard));
}

void AutoRollButton::switchOn() {
  StartRoll* start = world().first<StartRoll>();
  if (!start) return;
  if (!cardUnderWay()) {
    cardStart(game(), *start, CardStarter::AutoRollSwitchOn);
    return;
  }
  // A bonus on its way brings the banner back at its own end; the frame after
  // the start doors open, BonusText is up before the plays have begun.
  const bool bonusComing = world().exists<RandomBonusText>() ||
                           world().exists<BonusActivatedLeft>() || world().exists<BonusText>();
  if (!bonusComing && !world().exists<AutoRollText>()) {
    double x = 0, y = 0;
    bannerPlace(world(), x, y);
    world().create<AutoRollText>(x, y);
  }
}

}  // namespace keno
