#include "platform/sdl/sdl_backend.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace platform {

namespace {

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

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlOptions& options, std::string& error) {
  std::unique_ptr<SdlBackend> backend = prepare(options);
  if (!backend->open(options, error)) return nullptr;
  return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::prepare(const SdlOptions& options) {
  // SDL works out the CPU's features the first time any is asked for, with
  // no lock: a thread asking meanwhile can find none yet, and a blit set up
  // then blends by a routine that rounds differently (a pixel or so at every
  // edge drawn over another picture). Asked here, before the canvas's threads
  // start, every thread finds them whole.
  SDL_HasMMX();
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  const ArtMaking art{options.artWorkers,  options.artBetweenFrames, options.artCacheFolder,
                      options.artCacheUse, options.artBudgetBytes,   options.firstArt};
  backend->canvas_ =
      std::make_unique<SdlCanvas>(options.assetDir, options.sprites, options.fonts, art);
  return backend;
}

bool SdlBackend::open(const SdlOptions& options, std::string& error) {
  if (!openWindow(options, error) || !openRenderer(options.vsync, error)) return false;
  const double scale = drawScale();
  canvas_->attach(renderer_.get(), scale);
  if (!setUpFrame(scale, error)) return false;
  audio_ = std::make_unique<SdlAudio>();
  return true;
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

}  // namespace platform
