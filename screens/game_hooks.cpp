/*
 * Connects the game's events to the screens, the keyboard, the card recall and the ad overlay.
 * gameHooks fills a table of functions, and the small adapters above it turn an event into a
 * change in the world, so the game's own code need not name these screens.
 */
#include "screens/game_hooks.h"

#include "ads/ad_transparent.h"
#include "ads/session_overlay.h"
#include "keno/card_recall.h"
#include "screens/avatar_clips.h"
#include "screens/controller_bonus_credits_show.h"
#include "screens/controller_game.h"
#include "screens/keyboard_controls.h"
#include "screens/screens.h"
#include "state/game.h"

namespace screens {

namespace {

// The animated avatar turns to watch every card's draw.
void avatarWatchesTheCard(state::Game& game, bool byPlayer) {
  if (game.gs.unlockanimatedneska == 1) avatarWatchesTheDraw(game.world, byPlayer);
}

void showBannerNextFrame(platform::World& world) {
  // Only a timer is set here, so the banner waits for the controller; without a ControllerGame in
  // the world nothing happens.
  if (auto* controller = world.first<ControllerGame>())
    controller->setTimer(ControllerGame::kShowBanner, 1);
}

void showBonusTotal(platform::World& world) { world.create<ControllerBonusCreditsShow>(0, 0); }

// Removes every such object, so repeated showings leave none behind.
void clearBonusTotal(platform::World& world) { world.removeAll<ControllerBonusCreditsShow>(); }

}  // namespace

state::GameHooks gameHooks() {
  state::GameHooks hooks;
  hooks.firstScreen = &kGameStart;
  hooks.keyHandler = pressForKey;
  hooks.finishCardLeftInPlay = keno::finishCardLeftInPlay;
  hooks.cardStarting = avatarWatchesTheCard;
  hooks.bonusDoorsOpened = showBannerNextFrame;
  hooks.bonusWinShown = showBonusTotal;
  hooks.bonusWinCleared = clearBonusTotal;
  hooks.overlayDue = ads::showSessionOverlay;
  hooks.overlayEnded = ads::clearSessionOverlay;
  hooks.overlayKind = ads::AdTransparent::kind();
  return hooks;
}

}  // namespace screens
