// The least a game of ours could be in a window, to measure the game against:
// SDL2, SDL2_ttf, SDL2_image and SDL2_mixer loaded and initialised as the game
// has them (the sound device open), a window with the game's renderer choice,
// and nothing drawn: each frame only presents, 60 a second. It prints
// "first frame" once its first frame is presented.
//
//   sdl-minimal [--frames N] [--size WxH] [--picture]
//     N frames then exit (without it, until closed); a window of W x H pixels
//     (960x640 without it); with --picture, one opaque picture the size of
//     the window is drawn into it each frame before it presents: the least
//     a game that draws its own backdrop holds (the window's surface written,
//     and the picture).
//
// tools/perf-report runs it beside the game for the launch, the idle CPU and
// the resident memory in a window.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr double kFrameMs = 1000.0 / 60;

// As the game does on a machine without a GPU: SDL's software renderer, its
// frame shown without a texture of OpenGL's.
SDL_Renderer* openRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

struct Options {
  long frames = -1;
  bool picture = false;
  int width = 960;
  int height = 640;
};

Options optionsOf(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const bool valued = i + 1 < argc;
    if (!std::strcmp(argv[i], "--picture")) {
      options.picture = true;
    } else if (valued && !std::strcmp(argv[i], "--frames")) {
      options.frames = std::atol(argv[++i]);
    } else if (valued && !std::strcmp(argv[i], "--size") &&
               std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2) {
      options.width = 960, options.height = 640;
    }
  }
  return options;
}

// Noise, so that no page of it is left untouched or could be shared.
SDL_Texture* pictureFor(SDL_Renderer* renderer, const Options& options) {
  SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, options.width, options.height);
  std::vector<Uint32> pixels(static_cast<std::size_t>(options.width) *
                             static_cast<std::size_t>(options.height));
  Uint32 state = 2463534242u;
  for (Uint32& pixel : pixels) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    pixel = 0xFF000000u | (state & 0xFFFFFFu);
  }
  if (picture) SDL_UpdateTexture(picture, nullptr, pixels.data(), options.width * 4);
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = optionsOf(argc, argv);
  const long frames = options.frames;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0)
    std::fprintf(stderr, "sdl-minimal: no sound (%s)\n", Mix_GetError());
  SDL_Window* window = SDL_CreateWindow("sdl-minimal", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height, 0);
  SDL_Renderer* renderer = window ? openRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }

  SDL_Texture* picture = options.picture ? pictureFor(renderer, options) : nullptr;
  bool running = true;
  for (long frame = 0; running && frame != frames; ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::puts("first frame");
      std::fflush(stdout);
    }
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
  }
  if (picture) SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  Mix_CloseAudio();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
