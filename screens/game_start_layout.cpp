#include "keno/denomination_button.h"
#include "screens/controller.h"
#include "screens/layouts.h"
#include "screens/play.h"

namespace screens {

void layOutGameStart(platform::World& w) {
  keno::createDenominationButtons(w);
  w.create<Play>(760, 560);
  // The controller comes last so its start finds the buttons it badges.
  w.create<Controller>(0, 0);
}

}  // namespace screens
