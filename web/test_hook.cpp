// Built only with -DKENO_WEB_TEST_HOOK=ON: the page's read-out of the game
// state, so a browser test can check what a played card did.
#include <emscripten.h>

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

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
  out << "}";
  json = out.str();
  return json.c_str();
}
