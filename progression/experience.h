#pragma once

namespace state {
class Game;
}

// Experience towards the next level, in percent of the level. The awards
// shrink as the level rises and stop at level 1000. None of the three saves:
// every caller runs XP_Save right after.
namespace progression {

struct ExperienceAwards {
  double perCard;
  double perTopAward;
  double perWonBonus;
};

// The awards in force at `level`.
ExperienceAwards awardsAt(int level);

void XP_Spins(state::Game& game);  // every card of the base game
void XP_Jack(state::Game& game);   // a top award played with sound on
void XP_BWs(state::Game& game);    // a bonus round that paid
void XP_Save(state::Game& game);

// Above this the level goes up: 125 awards of 0.8 sum to a hair under 100.
inline constexpr double kLevelUpThreshold = 99.99;

}  // namespace progression
