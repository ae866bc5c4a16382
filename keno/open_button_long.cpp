#include "keno/open_button_long.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/blocking.h"

namespace keno {

// START lies just below the credit panel, so its box grows upwards only, into
// the gap under the card.
void OpenButtonLong::onCreate() {
  setSprite(art::kCreditSwitch);
  const int bottom = boxBottom();
  growBox(platform::kFingertip);
  shiftBoxBottomEdgeTo(bottom);
}

void OpenButtonLong::onPress() {
  state::GameState& s = gs();
  if (overlayUp(world()) || s.ispicking == 1) return;
  playSound(art::kMenuSelect);
  s.showcredits += 1;
  if (s.showcredits > 2) s.showcredits = 1;
  game().save.save(s, {state::SaveKey::showcredits});
}

}  // namespace keno
