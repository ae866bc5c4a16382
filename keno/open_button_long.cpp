#include "keno/open_button_long.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "keno/blocking.h"

namespace keno {

void OpenButtonLong::onCreate() { setSprite(art::kCreditSwitch); }

void OpenButtonLong::onPress() {
  state::GameState& s = gs();
  if (overlayUp(world()) || s.ispicking == 1) return;
  playSound(art::kMenuSelect);
  s.showcredits += 1;
  if (s.showcredits > 2) s.showcredits = 1;
  game().save.save(s, {state::SaveKey::showcredits});
}

}  // namespace keno
