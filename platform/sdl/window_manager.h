#pragma once
#include <SDL2/SDL_video.h>

namespace platform {

// Whether something will make `window` fullscreen when SDL asks it to. On X11
// that is a window manager that says it can (EWMH's _NET_WM_STATE_FULLSCREEN):
// with none, SDL's request goes unanswered, yet SDL takes the window to be the
// display's size and lays its surface out for it, while the X window stays as
// it was. Every other window system (and SDL's offscreen and dummy displays)
// does it itself.
bool windowSystemDoesFullscreen(SDL_Window* window);

}  // namespace platform
