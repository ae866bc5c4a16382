#pragma once
#include <string_view>

#include "platform/canvas.h"
#include "platform/object.h"

namespace keno {

// Draws a button's picture at its frame with its label over it; frame 0 is the
// usable look, any other frame dims the label with the picture.
void drawLabelledButton(platform::Canvas& canvas, const platform::Object& button,
                        std::string_view label, double labelOffsetX = 0);

}  // namespace keno
