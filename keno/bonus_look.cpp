/*
 * Changes the look of the whole card by setting the spot kind's sprite first and then replacing
 * the spots one by one.
 */
#include "keno/bonus_look.h"

#include "art/sprites.h"
#include "keno/card_layout.h"
#include "keno/normal.h"
#include "state/game.h"

namespace keno {

namespace {
void remakeSpots(state::Game& game, platform::SpriteId look) {
  platform::World& world = game.world;
  world.setKindSprite<Normal>(look);
  for (int k = 1; k <= kSpots; ++k) {
    platform::Object* spot = world.numbered(Normal::kind(), k);
    // The place is read before the spot is removed. A missing spot falls back to the grid: 12 goes
    // to (314, 180).
    const Point at = spot ? Point{spot->x, spot->y} : spotCentre(k);
    if (spot) spot->remove();
    world.create<Normal>(at.x, at.y, k);
  }
}
}  // namespace

void BonusPurpleChange(state::Game& game) { remakeSpots(game, art::kSpotBonus); }

void BonusEndedChangeBack(state::Game& game) { remakeSpots(game, art::kSpot); }

}  // namespace keno
