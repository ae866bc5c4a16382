/*
 * Takes the player off the game screen. The check and the leaving are free functions, so other
 * ways out can share them with this button.
 */
#include "screens/home_button.h"

#include "ads/ad_transparent.h"
#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "screens/screens.h"

namespace screens {

bool leavingGameScreenRefused(const platform::World& world, const state::GameState& s) {
  return world.count<ads::AdTransparent>() == 1 || s.ispicking == 1;
}

void leaveGameScreen(state::Game& game, const platform::Screen& to) {
  state::GameState& s = game.gs;
  s.hit = 0;
  s.bet = 0;
  s.paid = 0;
  s.gameover = 0;
  s.levelflasher = 0;
  s.autorollisactive = 0;
  game.ads.bannerRemove();
  game.world.goTo(to);
}

void HomeButton::onCreate() { setSprite(art::kHomeButton); }

void HomeButton::onPress() {
  // The check comes before the sound, so a refused press is silent and leaves the state untouched.
  if (leavingGameScreenRefused(world(), gs())) return;
  playSound(art::kMenuSelect);
  leaveGameScreen(game(), kGameStart);
}

}  // namespace screens
