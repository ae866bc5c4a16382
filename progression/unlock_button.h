#pragma once
#include "state/game.h"
#include "state/save_file.h"

namespace progression {

// What every button of the unlockables screen shares: the choice variable it
// edits (named by its save key, which bears the variable's name) and the level
// below which it is locked and ignores presses.
class UnlockButton : public state::GameObject {
 protected:
  UnlockButton(state::SaveKey key, int level) : key_(key), level_(level) {}
  bool locked() const { return gs().level < level_; }
  int& choice() const;
  void saveChoice() const;

 private:
  state::SaveKey key_;
  int level_;
};

}  // namespace progression
