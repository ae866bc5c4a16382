// The least a page of ours could be, to measure the game's page against: the
// browser build of sdl-minimal. The same emscripten, SDL2, SDL2_ttf, SDL2_image
// and SDL2_mixer (the static libraries tools/web-deps.sh builds), the same
// link flags and page shell as the game, SDL's renderer on the canvas, one
// picture (the title backdrop, rasterised at the largest 960:640 box the canvas
// holds) and one line of text, drawn at the browser's frame rate. It sets
// Module.kenoFirstFrameMs, as the game's page does, once its first frame is
// drawn.
//
// tools/build-web --reference builds it into the page's reference/ folder;
// tests/web/play-card.test.mjs loads it beside the game.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

// As the game's page does at its first frame: the time, and the loading note hidden.
EM_JS(void, reference_first_frame_shown, (), {
  Module.kenoFirstFrameMs = performance.now();
  var note = document.getElementById('status');
  if (note) note.hidden = true;
});

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;

struct Page {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  SDL_Rect pictureAt{};
  SDL_Texture* line = nullptr;
  SDL_Rect lineAt{};
  bool shown = false;
};

Page page;

SDL_Texture* loadPicture(SDL_Renderer* renderer, int width, int height) {
  SDL_RWops* source = SDL_RWFromFile("/assets/sprites/title_backdrop.svg", "rb");
  if (!source) return nullptr;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
  SDL_RWclose(source);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

SDL_Texture* renderLine(SDL_Renderer* renderer, const SDL_Rect& box, SDL_Rect& where) {
  TTF_Font* font = TTF_OpenFont("/assets/fonts/DejaVuSans-Bold.ttf", 32 * box.w / kWidth);
  if (!font) return nullptr;
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, "Keno", SDL_Color{240, 200, 80, 255});
  TTF_CloseFont(font);
  if (!surface) return nullptr;
  where = SDL_Rect{box.x + (box.w - surface->w) / 2, box.y + box.h / 3, surface->w, surface->h};
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(page.renderer, 0, 0, 0, 255);
  SDL_RenderClear(page.renderer);
  SDL_RenderCopy(page.renderer, page.picture, nullptr, &page.pictureAt);
  SDL_RenderCopy(page.renderer, page.line, nullptr, &page.lineAt);
  SDL_RenderPresent(page.renderer);
  if (!page.shown) {
    page.shown = true;
    reference_first_frame_shown();
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "web-minimal: %s\n", SDL_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0)
    std::fprintf(stderr, "web-minimal: no sound (%s)\n", Mix_GetError());
  SDL_Window* window =
      SDL_CreateWindow("web-minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                       kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  page.renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!page.renderer) {
    std::fprintf(stderr, "web-minimal: %s\n", SDL_GetError());
    return 1;
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(page.renderer, &width, &height);
  const double scale =
      std::min(static_cast<double>(width) / kWidth, static_cast<double>(height) / kHeight);
  const int boxWidth = static_cast<int>(kWidth * scale);
  const int boxHeight = static_cast<int>(kHeight * scale);
  page.pictureAt = SDL_Rect{(width - boxWidth) / 2, (height - boxHeight) / 2, boxWidth, boxHeight};
  page.picture = loadPicture(page.renderer, boxWidth, boxHeight);
  page.line = renderLine(page.renderer, page.pictureAt, page.lineAt);
  if (!page.picture || !page.line) {
    std::fprintf(stderr, "web-minimal: cannot load its picture or font: %s\n", SDL_GetError());
    return 1;
  }
  emscripten_set_main_loop(frame, 0, true);
  return 0;
}
