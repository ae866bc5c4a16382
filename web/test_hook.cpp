// Built only with -DKENO_WEB_TEST_HOOK=ON: the page's read-out of the game
// state, so a browser test can check what a played card did.
#include <emscripten.h>
#include <sodium.h>

#include <algorithm>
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
    for (int spot = 1; spot <= 80; ++spot) marked += state::isMarked(game->gs.n[spot]);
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
    // The texts the canvas shows, as the player reads them.
    out << ",\"texts\":[";
    const char* comma = "";
    for (const auto& call : canvas.lastDrawn().commands()) {
      if (call.op != platform::DrawList::Op::Text) continue;
      out << comma << '"';
      for (char c : canvas.lastDrawn().textOf(call)) {
        if (c == '"' || c == '\\') out << '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out << c;
      }
      out << '"';
      comma = ",";
    }
    out << "]";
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

// libsodium as the page links it. The page writes a key and then a message into
// this buffer and asks for their HMAC-SHA-256 in hex; random bytes come back
// in hex too.
namespace {
unsigned char testInput[1024];
std::string testHex;

const char* hexOf(const unsigned char* bytes, std::size_t size) {
  testHex.assign(size * 2 + 1, '\0');
  sodium_bin2hex(testHex.data(), testHex.size(), bytes, size);
  testHex.pop_back();
  return testHex.c_str();
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* keno_test_input() { return testInput; }
extern "C" EMSCRIPTEN_KEEPALIVE int keno_test_input_size() { return sizeof testInput; }

extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_test_hmac_sha256(int keyBytes, int messageBytes) {
  if (keyBytes < 0 || messageBytes < 0 ||
      static_cast<std::size_t>(keyBytes) + messageBytes > sizeof testInput) {
    return "";
  }
  crypto_auth_hmacsha256_state state;
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256_init(&state, testInput, keyBytes);
  crypto_auth_hmacsha256_update(&state, testInput + keyBytes, messageBytes);
  crypto_auth_hmacsha256_final(&state, mac);
  return hexOf(mac, sizeof mac);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* keno_test_random_bytes(int count) {
  unsigned char bytes[64];
  const std::size_t n = std::clamp(count, 0, static_cast<int>(sizeof bytes));
  randombytes_buf(bytes, n);
  return hexOf(bytes, n);
}
