// The least a game of ours could be in a window, to measure the game against:
// SDL2 with SDL2_ttf, SDL2_image and SDL2_mixer initialised, a window with the
// game's renderer choice, one picture (the title backdrop, rasterised at the
// window's size) and one line of text in a font, presented at 60 frames a
// second. It prints "first frame" once its first frame is presented.
//
//   sdl-minimal [--frames N] [--size WxH]
//     N frames then exit (without it, until closed); a window of W x H pixels
//     (960x640 without it), its picture rasterised at that size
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
#include <string>

namespace {

int windowWidth = 960;
int windowHeight = 640;

// As the game does on a machine without a GPU: SDL's software renderer, its
// frame shown without a texture of OpenGL's.
SDL_Renderer* openRenderer(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

SDL_Texture* loadPicture(SDL_Renderer* renderer, const std::string& file) {
  SDL_RWops* source = SDL_RWFromFile(file.c_str(), "rb");
  if (!source) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, windowWidth, windowHeight);
  SDL_RWclose(source);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

SDL_Texture* renderLine(SDL_Renderer* renderer, const std::string& fontFile, SDL_Rect& where) {
  TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 32);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Keno", SDL_Color{240, 200, 80, 255});
  TTF_CloseFont(font);
  if (!surface) return nullptr;
  where = SDL_Rect{(windowWidth - surface->w) / 2, windowHeight / 3, surface->w, surface->h};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--frames")) frames = std::atol(argv[i + 1]);
    if (!std::strcmp(argv[i], "--size") &&
        (std::sscanf(argv[i + 1], "%dx%d", &windowWidth, &windowHeight) != 2 ||
         windowWidth <= 0 || windowHeight <= 0)) {
      std::fprintf(stderr, "sdl-minimal: --size needs a size such as 1920x1280\n");
      return 2;
    }
  }
  const char* assets = std::getenv("KENO_ASSET_DIR");
  const std::string assetDir = assets && *assets ? assets : KENO_ASSET_DIR;

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0)
    std::fprintf(stderr, "sdl-minimal: no sound (%s)\n", Mix_GetError());
  SDL_Window* window = SDL_CreateWindow("sdl-minimal", SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, windowWidth, windowHeight, 0);
  SDL_Renderer* renderer = window ? openRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "sdl-minimal: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* picture = loadPicture(renderer, assetDir + "/sprites/title_backdrop.svg");
  SDL_Rect lineAt{};
  SDL_Texture* line = renderLine(renderer, assetDir + "/fonts/DejaVuSans-Bold.ttf", lineAt);
  if (!picture || !line) {
    std::fprintf(stderr, "sdl-minimal: cannot load its picture or font: %s\n", SDL_GetError());
    return 1;
  }

  bool running = true;
  for (long frame = 0; running && frame != frames; ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    while (SDL_PollEvent(&event)) running = running && event.type != SDL_QUIT;
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_RenderCopy(renderer, line, nullptr, &lineAt);
    SDL_RenderPresent(renderer);
    if (frame == 0) {
      std::puts("first frame");
      std::fflush(stdout);
    }
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                         static_cast<double>(SDL_GetPerformanceFrequency());
    if (spent < 1000.0 / 60) SDL_Delay(static_cast<Uint32>(1000.0 / 60 - spent));
  }
  SDL_DestroyTexture(line);
  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  Mix_CloseAudio();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return 0;
}
