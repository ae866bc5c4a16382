// Built only with -DKENO_WEB_TEST_HOOK=ON: the page's read-out of the game
// state, so a browser test can check what a played card did.
#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_backend.h"
#include "state/game.h"
#include "state/state_fields.h"
#include "web/browser_loop.h"

namespace {

constexpr std::string_view kShown[] = {"credit",           "wins",       "losses",    "level",
                                       "numberspicked",    "ispicking",  "bet",       "denom",
                                       "denom2",           "paid",       "hit",       "gameover",
                                       "autorollisactive", "runthru",    "bonusauto", "music",
                                       "speedpick",        "firstlaunch"};

void putNumber(std::ostringstream& out, double value) {
  if (std::isfinite(value)) {
    out << value;
  } else {
    out << "null";
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_test_state() {
  static std::string json;
  const state::Game* game = web::runningGame();
  std::ostringstream out;
  out.precision(17);
  out << "{\"running\":" << (game ? "true" : "false");
  if (game) {
    for (std::string_view name : kShown) {
      double value = 0;
      const state::StateField* field = state::findStateField(name);
      if (!field || !state::readStateField(game->gs, *field, 0, value)) continue;
      out << ",\"" << name << "\":";
      putNumber(out, value);
    }
    int marked = 0;
    for (int spot = 1; spot <= 80; ++spot) marked += game->gs.n[spot] == 1 || game->gs.n[spot] == 2;
    out << ",\"spotsmarked\":" << marked;
    int cards = 0;
    for (const state::PlayRecord& r : game->history.records()) cards += r.isCard() ? 1 : 0;
    out << ",\"historycards\":" << cards;
    const platform::Screen* screen = game->world.screen();
    out << ",\"screen\":\"" << (screen ? screen->name : "none") << "\"";
    out << ",\"frame\":" << game->world.frameNumber();
    out << ",\"ended\":" << (game->world.ended() ? "true" : "false");
  }
  if (platform::Backend* backend = web::runningBackend()) {
    // The page's backend is always SDL's.
    const auto& canvas = static_cast<platform::SdlCanvas&>(backend->canvas());
    out << ",\"artmade\":" << canvas.stats().rasterisedFrames - canvas.stats().cachedFrames;
    out << ",\"artread\":" << canvas.stats().cachedFrames;
    out << ",\"framesdrawn\":" << canvas.stats().wholeFrames + canvas.stats().partFrames;
  }
  out << "}";
  json = out.str();
  return json.c_str();
}

// The game's own picture of the frame the canvas shows, composed as the canvas
// is given it (letterbox and all), as a PNG in /tmp/window.png; 0 when it
// cannot be made.
extern "C" EMSCRIPTEN_KEEPALIVE int keno_test_window_picture() {
  platform::Backend* backend = web::runningBackend();
  std::string error;
  if (backend && backend->windowScreenshot("/tmp/window.png", error)) return 1;
  std::fprintf(stderr, "keno: no window picture: %s\n", error.c_str());
  return 0;
}
