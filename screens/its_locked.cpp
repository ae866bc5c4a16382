/*
 * Shows the lock sprite on layer -2, set once at creation.
 */
#include "screens/its_locked.h"

#include "art/sprites.h"

namespace screens {

void ItsLocked::onCreate() {
  setSprite(art::kItsLocked);
  setLayer(-2);
}

}  // namespace screens
