#include "platform/sdl/sdl_backend.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/frames.h"
#include "platform/sdl/window_manager.h"

namespace platform {

namespace {

using Sink = std::function<void(const InputEvent&)>;

// The largest whole multiple of the logical screen that fits the desktop, so a big
// monitor does not open a postage stamp.
int windowMultiple() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int across = usable.w * 9 / 10 / kLogicalWidth;
  const int down = usable.h * 9 / 10 / kLogicalHeight;
  return std::max(1, std::min(across, down));
}

// Offscreen and dummy displays have no GPU behind them; the software renderer also
// gives byte-identical pictures run to run, which screenshot tests rely on.
bool displayIsVirtual() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string_view name = driver ? driver : "";
  return name == "offscreen" || name == "dummy";
}

// On Linux an OpenGL with a GPU behind it opens a device node; with none of them
// the only OpenGL is a software rasteriser, not worth the tenth of a second that
// loading it takes.
bool mayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ignored;
  for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    if (std::filesystem::exists(node, ignored)) return true;
  }
  return false;
#else
  return true;
#endif
}

// An OpenGL that is itself a software rasteriser (Mesa's llvmpipe on a machine
// without a GPU, or under a virtual X server) keeps several cores busy drawing
// what SDL's own software renderer draws with a small part of one.
bool openGlDrawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
    if (gl.find(software) != std::string_view::npos) return true;
  }
  return false;
}

// With no display SDL falls back to its offscreen driver, where a game would
// play on unseen; only a driver asked for by name counts then.
bool startVideo(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a display: ") + SDL_GetError();
    return false;
  }
  const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (displayIsVirtual() && !(named && *named)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display found";
    return false;
  }
  return true;
}

// Natively the window opens hidden and shows with its first frame; a page's
// canvas is there from the start.
Uint32 windowFlags() {
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
  return flags;
#else
  return flags | SDL_WINDOW_HIDDEN;
#endif
}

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

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlOptions& options, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  // The art starts on its way while the display and the window open.
  const ArtMaking art{options.artWorkers, options.artBetweenFrames, options.artCacheFolder,
                      options.artCacheUse, options.artBudgetBytes};
  backend->canvas_ =
      std::make_unique<SdlCanvas>(options.assetDir, options.sprites, options.fonts, art);
  if (!backend->openWindow(options, error) || !backend->openRenderer(options.vsync, error)) {
    return nullptr;
  }
  const double scale = backend->drawScale();
  backend->canvas_->attach(backend->renderer_.get(), scale);
  if (!backend->setUpFrame(scale, error)) return nullptr;
  backend->audio_ = std::make_unique<SdlAudio>();
  return backend;
}

SdlBackend::~SdlBackend() = default;

bool SdlBackend::displayFound(std::string& error) { return startVideo(error); }

bool SdlBackend::openWindow(const SdlOptions& options, std::string& error) {
  if (!startVideo(error)) return false;
  video_.started = true;
  const int multiple = windowMultiple();
  const bool sized = options.windowWidth > 0 && options.windowHeight > 0;
  window_.reset(SDL_CreateWindow(options.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 sized ? options.windowWidth : kLogicalWidth * multiple,
                                 sized ? options.windowHeight : kLogicalHeight * multiple,
                                 windowFlags()));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_.get(), kLogicalWidth / 4, kLogicalHeight / 4);
  return true;
}

bool SdlBackend::openRenderer(bool vsync, std::string& error) {
  watched_ = !displayIsVirtual();
  // Someone who names a renderer (SDL_RENDER_DRIVER) gets it where it works.
  const bool named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  // SDL's software renderer named by hand would otherwise be shown through an
  // OpenGL texture of its own (see below).
  if (named && std::string_view(SDL_GetHint(SDL_HINT_RENDER_DRIVER)) == "software") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (watched_ && (named || mayHaveGpu())) {
    const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                         (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, flags));
    if (renderer_ && !named && openGlDrawsOnTheCpu(renderer_.get())) renderer_.reset();
  }
  if (!renderer_) {
    // Else SDL shows the software frame through an OpenGL texture of its own, which
    // on a machine without a GPU means a second, JIT-compiled software rasteriser.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
  }
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
    windowKeepsPicture_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  return true;
}

// Only asked between frames: while a frame is drawn the renderer reports the size
// of the frame texture instead of the window's.
Letterbox SdlBackend::letterbox() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  return Letterbox::fit(width, height);
}

double SdlBackend::drawScale() const {
#ifdef __EMSCRIPTEN__
  // A phone turns between upright and sideways. Drawing always at the sideways
  // size means turning it never makes all the art again, which in a page (no
  // worker threads) would freeze the game for seconds.
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const Letterbox sideways = Letterbox::fit(std::max(width, height), std::min(width, height));
  return drawScaleFor(sideways, maxTextureSize_);
#else
  return drawScaleFor(letterbox(), maxTextureSize_);
#endif
}


// Whether each frame pixel is the window pixel at the same place: the frame,
// bands and all, is the window's size, with the stage where the letterbox has it.
bool SdlBackend::showsFramePixelForPixel() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const Letterbox box = Letterbox::fit(width, height);
  const SDL_Rect stage = canvas_->stageArea();
  return canvas_->frameWidth() == width && canvas_->frameHeight() == height && stage.x == box.x &&
         stage.y == box.y && stage.w == box.w && stage.h == box.h;
}

// Where the window keeps its picture (the software renderer) and shows the
// frame pixel for pixel, the window's own surface is the frame: it holds the
// last frame drawn, which is the last presented, so a texture of the frame's
// size beside it would only be a second copy (2.4 MB at 960 x 640).
bool SdlBackend::windowCanBeTheFrame() const {
  return windowKeepsPicture_ && showsFramePixelForPixel();
}

// The frame holds the stage at `scale` with the window's bands round it.
bool SdlBackend::setUpFrame(double scale, std::string& error) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
  if (scale != canvas_->scale()) canvas_->setScale(scale);
  canvas_->setBands(bandsAround(Letterbox::fit(outputWidth, outputHeight), outputWidth, outputHeight));
  const bool direct = windowCanBeTheFrame();
  const int width = canvas_->frameWidth();
  const int height = canvas_->frameHeight();
  if (direct == direct_ && width == frameWidth_ && height == frameHeight_ && (direct || frame_))
    return true;
  if (direct) {
    frame_.reset();
  } else {
    SdlPtr<SDL_Texture> frame(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame) {
      error = std::string("cannot make the frame texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeLinear);
    frame_ = std::move(frame);
  }
  direct_ = direct;
  frameWidth_ = width;
  frameHeight_ = height;
  frameDrawn_ = false;
  return true;
}

void SdlBackend::beginFrame() {
  // Shown before the first frame is drawn, as SDL draws nothing into a hidden
  // window; only once, so a window the player hid (iconified) stays hidden.
  if (!shown_) {
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  std::string error;
  setUpFrame(drawScale(), error);
  canvas_->beginFrame();
}

// Two pictures are kept: the frame texture holds the last frame drawn, and the
// window the last frame presented. A frame that repeats the last is neither
// drawn nor presented. Any other is drawn into the frame texture (whole, or
// again only where it changed) and then given to the window: only the changed
// areas where the window is known to keep the last picture pixel for pixel,
// else the whole frame. Where the window shows the frame pixel for pixel and
// keeps it, the two are one: the frame is drawn in the window and presented.
void SdlBackend::endFrame() {
  const Letterbox box = letterbox();
  if (!frameDrawn_ || redraw_ || box != shownBox_) {
    drawWholeFrame();
    showWholeFrame(box);
  } else if (!canvas_->repeatsLastFrame()) {
    drawChangedAreas();
    if (direct_) {
      SDL_RenderPresent(renderer_.get());
    } else if (windowKeepsPicture_ && showsFramePixelForPixel()) {
      showChangedAreas();
    } else {
      showWholeFrame(box);
    }
  }
  // Art finished in the background becomes textures a little at a time.
  constexpr double kArtSecondsPerFrame = 0.002;
  canvas_->adoptFinishedArt(kArtSecondsPerFrame);
  if (paced_) keepPace();
}

// Into the frame texture, or with none (drawing into the window) the window.
void SdlBackend::drawWholeFrame() {
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderTarget(renderer, frame_.get());
  canvas_->drawRecorded();
  canvas_->keepAsLast();
  SDL_SetRenderTarget(renderer, nullptr);
  frameDrawn_ = true;
  redraw_ = false;
}

// Afterwards changes_ holds the frame's pixels drawn again, all inside the frame.
void SdlBackend::drawChangedAreas() {
  SDL_Renderer* renderer = renderer_.get();
  canvas_->findChanges(changes_);
  SDL_SetRenderTarget(renderer, frame_.get());
  canvas_->drawRecordedWithin(changes_);
  canvas_->keepAsLast();
  SDL_SetRenderTarget(renderer, nullptr);
}

// Only with the frame shown pixel for pixel, so each area lands on the
// window's pixels at the same place, unscaled.
void SdlBackend::showChangedAreas() {
  SDL_Renderer* renderer = renderer_.get();
  for (const SDL_Rect& area : changes_.areas()) SDL_RenderCopy(renderer, frame_.get(), &area, &area);
  SDL_RenderPresent(renderer);
}

void SdlBackend::showWholeFrame(const Letterbox& box) {
  SDL_Renderer* renderer = renderer_.get();
  if (!direct_) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    composeWindow(box, width, height);
  }
  SDL_RenderPresent(renderer);
  shownBox_ = box;
}

// The frame, bands and all, scaled so that its stage lands on the letterbox;
// the bands then reach the window's edges (to within a pixel, which the
// clear leaves black).
void SdlBackend::composeWindow(const Letterbox& box, int width, int height) {
  SDL_Renderer* renderer = renderer_.get();
  if (showsFramePixelForPixel()) {
    SDL_RenderCopy(renderer, frame_.get(), nullptr, nullptr);
    return;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect stage = canvas_->stageArea();
  const double across = static_cast<double>(box.w) / stage.w;
  const double down = static_cast<double>(box.h) / stage.h;
  const SDL_FRect whole{static_cast<float>(box.x - stage.x * across),
                        static_cast<float>(box.y - stage.y * down),
                        static_cast<float>(frameWidth_ * across),
                        static_cast<float>(frameHeight_ * down)};
  SDL_RenderCopyF(renderer, frame_.get(), nullptr, &whole);
  (void)width;
  (void)height;
}

// Vsync alone would run a 144 Hz display at 144 frames a second, and an offscreen
// window has no vsync at all, so frames also keep to a fixed schedule. The schedule
// advances by whole periods, so a wake-up a little early does not drift the rate.
void SdlBackend::keepPace() {
  const std::uint64_t period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) {
    nextFrameAt_ = now + period;  // first frame, or a stall: start a fresh schedule
    return;
  }
  if (now < nextFrameAt_) {
    const std::uint64_t waitMs = (nextFrameAt_ - now) * 1000 / SDL_GetPerformanceFrequency();
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
  }
  nextFrameAt_ += period;
}

bool SdlBackend::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  SDL_Renderer* renderer = renderer_.get();
  SdlPtr<SDL_Texture> reduced;
  SDL_Texture* source = frame_.get();  // null: the frame is the window's
  const SDL_Rect stage = canvas_->stageArea();
  const bool stageIsFrame = stage.x == 0 && stage.y == 0 && frameWidth_ == kLogicalWidth &&
                            frameHeight_ == kLogicalHeight;
  if (!stageIsFrame) {
    SdlPtr<SDL_Texture> copied;  // the window's picture, to reduce like a frame texture
    SDL_Texture* frame = frame_.get();
    if (direct_) {
      copied = windowPicture(error);
      if (!copied) return false;
      frame = copied.get();
    }
    reduced.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kLogicalWidth, kLogicalHeight));
    if (!reduced) {
      error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderTarget(renderer, reduced.get());
    SDL_RenderCopy(renderer, frame, &stage, nullptr);
    source = reduced.get();
  }
  SDL_SetRenderTarget(renderer, source);
  const bool saved = savePicture(kLogicalWidth, kLogicalHeight, file, error);
  SDL_SetRenderTarget(renderer, nullptr);
  return saved;
}

// Composed as the window is given it, into a picture of the window's size.
bool SdlBackend::windowScreenshot(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  SDL_Renderer* renderer = renderer_.get();
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (direct_) return savePicture(width, height, file, error);  // the window is the frame
  const Letterbox box = Letterbox::fit(width, height);
  SdlPtr<SDL_Texture> window(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height));
  if (!window) {
    error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderTarget(renderer, window.get());
  composeWindow(box, width, height);
  const bool saved = savePicture(width, height, file, error);
  SDL_SetRenderTarget(renderer, nullptr);
  return saved;
}

bool SdlBackend::writeTextContrast(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  const std::vector<SdlCanvas::TextContrast> texts = canvas_->measureTextContrast();
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  for (const SdlCanvas::TextContrast& t : texts) {
    std::fprintf(out, "%.2f\t%.0f\t%.0f\t%02x%02x%02x\t%d\t%s\n", t.ratio, t.x, t.y, t.color.r,
                 t.color.g, t.color.b, t.pixelsMeasured, t.text.c_str());
  }
  const bool written = std::fclose(out) == 0;
  if (!written) error = "cannot write " + file.string();
  return written;
}

// The window's picture as a texture like the frame's, for a frame drawn in the window.
SdlPtr<SDL_Texture> SdlBackend::windowPicture(std::string& error) {
  SDL_Renderer* renderer = renderer_.get();
  SdlPtr<SDL_Surface> pixels(
      SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                      pixels->pitch) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return nullptr;
  }
  SdlPtr<SDL_Texture> picture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
  if (!picture) {
    error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeLinear);
  return picture;
}

// Reads the current render target back and writes it as a PNG.
bool SdlBackend::savePicture(int width, int height, const std::filesystem::path& file,
                             std::string& error) {
  SdlPtr<SDL_Surface> picture(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  const bool read = picture && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                                    picture->pixels, picture->pitch) == 0;
  if (!read) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(picture.get(), file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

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
