/*
 * Each award function looks up the current level's band and adds one of its amounts to
 * levelhealth, in memory only.
 */
#include "progression/experience.h"

#include "state/game.h"

namespace progression {

// Bounds are exclusive and tested in rising order: level 50 earns 1 per card, level 51 earns 0.8.
ExperienceAwards awardsAt(int level) {
  if (level < 51) return {1, 5, 3};
  if (level < 101) return {0.8, 4, 2.4};
  if (level < 201) return {0.6, 3, 1.8};
  if (level < 401) return {0.4, 2, 1.2};
  if (level < 701) return {0.2, 1, 0.6};
  if (level < 1000) return {0.1, 0.5, 0.3};
  return {0, 0, 0};
}

void XP_Spins(state::Game& game) { game.gs.levelhealth += awardsAt(game.gs.level).perCard; }

void XP_Jack(state::Game& game) { game.gs.levelhealth += awardsAt(game.gs.level).perTopAward; }

void XP_BWs(state::Game& game) { game.gs.levelhealth += awardsAt(game.gs.level).perWonBonus; }

void XP_Save(state::Game& game) { game.save.save(game.gs, {state::SaveKey::levelhealth}); }

}  // namespace progression
