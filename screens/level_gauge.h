#pragma once
#include "platform/canvas.h"

namespace screens {

// The level gauge of the title screen and of the game screen's level panel: a
// light-grey bar with a border, filled from the left to `levelhealth` percent in
// a colour blending from olive (empty) to orange (full), and the whole percent,
// rounded down, written in black in its middle.
void drawLevelGauge(platform::Canvas& canvas, double x1, double y1, double x2, double y2,
                    double levelhealth);

}  // namespace screens
