/*
 * Resets the shared game state for a new visit to the game screen and derives from the saved
 * values what the visit needs: coin value in dollars, credit in coins, marker look. Later handlers
 * read these from GameState and Game.
 */
#include "state/game_screen_start.h"

#include <cmath>

#include "art/sprites.h"
#include "platform/frames.h"
#include "state/game.h"
#include "state/whole_number.h"

namespace state {

namespace {

platform::SpriteId markerLookFor(int unlockscarab) {
  switch (unlockscarab) {
    case 1:
      return art::kMarkerSun;
    case 2:
      return art::kMarkerFlag;
    case 3:
      return art::kMarkerLion;
    case 4:
      return art::kMarkerPyramid;
    case 5:
      return art::kMarkerDogHead;
    default:
      return art::kMarkerDefault;
  }
}

}  // namespace

double dollarsPerCoin(int denom) {
  switch (denom) {
    case 1:
      return 0.01;
    case 5:
      return 0.05;
    case 10:
      return 0.1;
    case 25:
      return 0.25;
    case 50:
      return 0.5;
    case 100:
      return 1;
    case 500:
      return 5;
    case 1000:
      return 10;
    case 2500:
      return 25;
    case 5000:
      return 50;
    case 10000:
      return 100;
    default:
      return 0.01;  // start-up never lets another value through
  }
}

void runGameScreenStart(Game& game, platform::Object& controllerGame) {
  GameState& s = game.gs;
  s.n.fill(Spot::Plain);
  s.z.fill(0);
  // Must come before the credit is converted, which divides by it: 12.50 dollars at a denom of 25
  // is 12.5 / 0.25 = 50 coins.
  s.denom2 = dollarsPerCoin(s.denom);
  game.markerLook = markerLookFor(s.unlockscarab);
  s.credits = toWhole<long long>(s.credit / s.denom2);  // saturated for any credit
  s.ispicking = 0;
  s.numberspicked = 0;
  s.session = 0;
  s.runthru = 0;
  s.same = 0;
  s.shuffleup = 0;
  s.bonusauto = 0;
  s.spins = 0;
  s.bonuspaid = 0;
  s.bigbonus = 0;
  controllerGame.setTimer(0, platform::frames(1.0));
  if (s.music == 1) controllerGame.setTimer(10, platform::frames(3.0));
  // Copied once, so that a change of unlocknoads during the visit leaves this visit's ads as they
  // began.
  game.adsOffThisVisit = s.unlocknoads == 1;
  if (!game.adsOffThisVisit) game.ads.bannerCreate(6, false);
}

// Clears the marks of all 80 places.
void runGameScreenRelease(Game& game) { game.gs.swipe.fill(0); }

}  // namespace state
