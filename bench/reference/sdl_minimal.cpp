// The least a game of ours could be in a window, to measure the game against:
// SDL2, SDL2_ttf, SDL2_image and SDL2_mixer loaded and initialised as the game
// has them (the sound device open), a window with the game's renderer choice,
// and nothing drawn: each frame only presents, 60 a second. It prints
// "first frame" once its first frame is presented.
//
//   sdl-minimal [--frames N] [--size WxH]
//     N frames then exit (without it, until closed); a window of W x H pixels
//     (960x640 without it)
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
  int width = 960;
  int height = 640;
};

Options optionsOf(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) options.frames = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--size") &&
        std::sscanf(argv[i + 1], "%dx%d", &options.width, &options.height) != 2)
      options.width = 960, options.height = 640;
  }
  return options;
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

  bool running = true;
  for (long frame = 0; running && frame != frames; ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::puts("first frame");
      std::fflush(stdout);
    }
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  Mix_CloseAudio();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return 0;
}
