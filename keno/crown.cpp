#include "keno/crown.h"

#include "art/sprites.h"

namespace keno {

void Crown::onCreate() {
  const platform::SpriteId look = game().markerLook;
  setSprite(look == platform::kNoSprite ? art::kMarkerDefault : look);
}

}  // namespace keno
