/*
 * Gives an unseen object the position and press box of another control, and passes a press there
 * to the play notice if one exists.
 */
#include "screens/inert_button_watch.h"

#include "screens/play_notice.h"

namespace screens {

void InertButtonWatch::cover(const platform::Object& control) {
  x = control.x;
  y = control.y;
  setBox(control.boxLeft(), control.boxTop(), control.boxRight() - control.boxLeft(),
         control.boxBottom() - control.boxTop());
}

void InertButtonWatch::onPress() {
  if (PlayNotice* notice = world().first<PlayNotice>()) notice->finishedCardTouched();
}

}  // namespace screens
