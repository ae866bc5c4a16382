// SdlBackend's fullscreen, there and back, with or without a window manager.
#include <algorithm>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/window_manager.h"

namespace platform {

bool SdlBackend::fullscreen() const {
  return coversDisplay_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Where the window system does fullscreen, SDL's desktop fullscreen. Where it
// does not (X11 with no window manager), SDL would only take the window to be
// the display's size and draw for that in a window that stays as it was; there
// the window is moved and sized over the display instead, which X does at once
// when no manager stands between, and SDL reads back the size it really got.
void SdlBackend::toggleFullscreen() {
  SDL_Window* window = window_.get();
  if (coversDisplay_) {
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    coversDisplay_ = false;
  } else if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
    SDL_SetWindowFullscreen(window, 0);
  } else if (windowSystemDoesFullscreen(window)) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return;
    SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
    coversDisplay_ = true;
  }
  redraw_ = true;
}

}  // namespace platform
