/*
 * Gives the lock badge its picture, at layer -2.
 */
#include "progression/its_locked.h"

#include "art/sprites.h"

namespace progression {

void ItsLocked::onCreate() {
  setSprite(art::kItsLocked);
  setLayer(-2);
}

}  // namespace progression
