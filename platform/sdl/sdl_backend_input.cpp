// SdlBackend's input: SDL's events made the game's InputEvents, in the
// stage's own coordinates.
#include "platform/sdl/sdl_backend.h"

namespace platform {

namespace {

using Sink = std::function<void(const InputEvent&)>;

bool isBackKey(SDL_Keycode key) {
  return key == SDLK_BACKSPACE || key == SDLK_ESCAPE || key == SDLK_AC_BACK;
}

bool isFullscreenKey(const SDL_Keysym& key) {
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

// The keys for the game's controls (screens/key_help.cpp lists them for the player).
platform::GameKey gameKeyFor(SDL_Keycode key) {
  using platform::GameKey;
  switch (key) {
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return GameKey::Start;
    case SDLK_1:
    case SDLK_KP_1:
      return GameKey::BetOne;
    case SDLK_m:
      return GameKey::BetMax;
    case SDLK_q:
      return GameKey::QuickPick;
    case SDLK_e:
      return GameKey::Erase;
    case SDLK_s:
      return GameKey::Speed;
    case SDLK_c:
      return GameKey::CreditSwitch;
    case SDLK_a:
      return GameKey::AutoRoll;
    case SDLK_h:
      return GameKey::Home;
    case SDLK_u:
      return GameKey::Unlockables;
    case SDLK_F1:
      return GameKey::Help;
    default:
      return GameKey::None;
  }
}

}  // namespace

void SdlBackend::pollInput(const Sink& sink) {
  bool quitSent = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event, sink, quitSent);
}

void SdlBackend::handle(const SDL_Event& event, const Sink& sink, bool& quitSent) {
  switch (event.type) {
    case SDL_QUIT:
      if (!quitSent) sink(InputEvent{InputEvent::Type::Quit});
      quitSent = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindow(event.window, sink, quitSent);
      break;
    // Render targets (the frame texture) lost what they held.
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      redraw_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      inBackground_ = true;
      audio_->pauseAll(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      inBackground_ = false;
      audio_->pauseAll(false);
      break;
    case SDL_KEYDOWN:
      handleKey(event.key, sink);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A touch screen also reports each touch as a mouse click: the finger events count.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      emitAtWindowPoint(
          event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::Down : InputEvent::Type::Up,
          event.button.x, event.button.y, sink);
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !(event.motion.state & SDL_BUTTON_LMASK)) {
        break;
      }
      emitAtWindowPoint(InputEvent::Type::Move, event.motion.x, event.motion.y, sink);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      handleFinger(event, sink);
      break;
    default:
      break;
  }
}

void SdlBackend::handleWindow(const SDL_WindowEvent& event, const Sink& sink, bool& quitSent) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      if (!quitSent) sink(InputEvent{InputEvent::Type::Quit});
      quitSent = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      audio_->pauseAll(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!inBackground_) audio_->pauseAll(false);
      break;
    // The window may have lost what it showed.
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& key, const Sink& sink) {
  if (key.repeat) return;
  if (isBackKey(key.keysym.sym)) {
    sink(InputEvent{InputEvent::Type::Back});
  } else if (isFullscreenKey(key.keysym)) {
    toggleFullscreen();
  } else if (const platform::GameKey game = gameKeyFor(key.keysym.sym);
             game != platform::GameKey::None) {
    InputEvent event{InputEvent::Type::Key};
    event.key = game;
    sink(event);
  }
}

// Only the first finger on the glass counts, so a palm or a second finger does not
// press things; touches SDL makes up from the mouse are dropped, the mouse counts.
void SdlBackend::handleFinger(const SDL_Event& event, const Sink& sink) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  if (finger.touchId == SDL_MOUSE_TOUCHID) return;
  if (event.type == SDL_FINGERDOWN) {
    if (fingerDown_) return;
    fingerDown_ = true;
    finger_ = finger.fingerId;
  } else if (!fingerDown_ || finger.fingerId != finger_) {
    return;
  }
  if (event.type == SDL_FINGERUP) fingerDown_ = false;
  // Finger positions are fractions of the window's output.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const Letterbox box = Letterbox::fit(width, height);
  const InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                                : event.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                             : InputEvent::Type::Move;
  sink(InputEvent{type, box.logicalX(finger.x * width), box.logicalY(finger.y * height)});
}

// Mouse positions are in window points, which a high-DPI display packs with more
// than one output pixel each.
void SdlBackend::emitAtWindowPoint(InputEvent::Type type, double x, double y,
                                   const Sink& sink) const {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const double pixelsX = windowWidth > 0 ? static_cast<double>(width) / windowWidth : 1.0;
  const double pixelsY = windowHeight > 0 ? static_cast<double>(height) / windowHeight : 1.0;
  const Letterbox box = Letterbox::fit(width, height);
  sink(InputEvent{type, box.logicalX(x * pixelsX), box.logicalY(y * pixelsY)});
}

}  // namespace platform
