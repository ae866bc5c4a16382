// The control of the LayersRefuse test: compiled as a file of keno/, it uses
// its own folder and those below it, and must build.
#include "art/sounds.h"
#include "keno/bonus_doors.h"
#include "platform/world.h"
#include "progression/experience.h"
#include "state/game.h"
