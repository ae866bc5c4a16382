// Compiled as a file of keno/ by the LayersRefuse test, which passes only when
// this fails to build for want of the screens' header: keno/ sits below
// screens/ and must not see it.
#include "keno/bonus_doors.h"
#include "screens/controller_game.h"
