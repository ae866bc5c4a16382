#include "screens/avatar_clips.h"

namespace screens {

void avatarWatchesTheDraw(platform::World&, bool) {}

}  // namespace screens
