/*
 * Resolves the save key to the int it names in the game state, so assigning to choice() changes
 * the state itself.
 */
#include "progression/unlock_button.h"

#include <variant>

namespace progression {

int& UnlockButton::choice() const {
  return gs().*std::get<int state::GameState::*>(state::saveKeyInfo(key_).member);
}

void UnlockButton::saveChoice() const { game().save.save(gs(), {key_}); }

}  // namespace progression
