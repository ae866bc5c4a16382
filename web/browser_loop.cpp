#include "web/browser_loop.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/sdl/sdl_backend.h"
#include "state/game.h"
#include "state/game_state.h"
#include "web/canvas_overlay.h"
#include "web/frame_clock.h"
#include "web/frame_pacing.h"

// The page's glue (web/keno-pre.js) hides its loading note at the first frame
// and decides what leaving the game means in a browser; web/keno-app.js holds
// the screen's wake lock.
EM_JS(void, keno_first_frame_shown, (), {
  if (Module.kenoFirstFrame) Module.kenoFirstFrame();
});
EM_JS(void, keno_game_ended, (), {
  if (Module.kenoGameEnded) Module.kenoGameEnded();
});
EM_JS(void, keno_keep_awake, (int wanted), {
  if (Module.kenoKeepAwake) Module.kenoKeepAwake(wanted);
});
EM_JS(int, keno_page_hidden, (), { return document.hidden ? 1 : 0; });

namespace web {

namespace {

struct Loop {
  state::Game* game = nullptr;
  platform::Backend* backend = nullptr;
  FrameClock clock;
  FramePacing pacing;
  // Where the frames are shown while the picture stands still.
  CanvasOverlay overlay;
  bool shown = false;
  bool awake = false;
};

Loop loop;

// The screen must not sleep while a card is in play or automatic rolling runs:
// the player is watching, not touching.
void keepAwakeWhilePlaying(const state::GameState& gs) {
  const bool playing = gs.ispicking == 1 || gs.autorollisactive == 1;
  if (playing == loop.awake) return;
  loop.awake = playing;
  keno_keep_awake(playing ? 1 : 0);
}

// Frames the canvas has drawn so far; the page's backend is always SDL's.
int framesDrawn() {
  const auto& canvas = static_cast<platform::SdlBackend&>(*loop.backend).sdlCanvas();
  return canvas.stats().wholeFrames + canvas.stats().partFrames;
}

void takeFramesFrom(FramePacing::Source source) {
  constexpr int kTimerPeriodMs = 16;  // the clock catches up the rest of 1000 / 60
  if (source == FramePacing::Source::kTimer) {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kTimerPeriodMs);
  } else {
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }
}

// While the timer gives the frames the picture stands still but for a change
// now and then, which the overlay shows at the cost of its size; frames that
// move one after another go to the game's canvas, as they would on a GPU.
void showFramesFrom(FramePacing::Source source) {
  loop.overlay.setWanted(source == FramePacing::Source::kTimer);
}

void pace(bool drawn) {
  const FramePacing::Source before = loop.pacing.source();
  const FramePacing::Source next = loop.pacing.afterFrame(drawn);
  if (next != before) takeFramesFrom(next);
  showFramesFrom(next);
}

void browserFrame() {
  if (loop.pacing.source() == FramePacing::Source::kTimer && keno_page_hidden()) {
    takeFramesFrom(loop.pacing.hidden());
    showFramesFrom(loop.pacing.source());
    return;
  }
  const int due = loop.clock.framesDue(emscripten_get_now());
  if (due == 0) return;
  state::Game& game = *loop.game;
  platform::Backend& backend = *loop.backend;
  const int drawnBefore = framesDrawn();
  backend.pollInput([&game](const platform::InputEvent& e) {
    if (!game.ads.takesTouch(e)) game.world.pushInput(e);
  });
  // Frames owed after a stall run without drawing; only the last is shown.
  for (int i = 1; i < due && !game.world.ended(); ++i) game.frame(nullptr);
  if (!game.world.ended()) {
    backend.beginFrame();
    game.frame(&backend.canvas());
    backend.endFrame();
  }
  keepAwakeWhilePlaying(game.gs);
  pace(framesDrawn() != drawnBefore);
  if (!loop.shown) {
    loop.shown = true;
    keno_first_frame_shown();
  }
  if (game.world.ended()) {
    emscripten_cancel_main_loop();
    keno_game_ended();
  }
}

}  // namespace

void runInBrowser(state::Game& game, platform::Backend& backend) {
  loop.game = &game;
  loop.backend = &backend;
  static_cast<platform::SdlBackend&>(backend).showFramesOn(&loop.overlay);
  // 0: at the browser's own rate (requestAnimationFrame); true: unwinds to the
  // browser here and never comes back, keeping this call's callers' frames.
  emscripten_set_main_loop(browserFrame, 0, true);
  std::abort();  // not reached
}

state::Game* runningGame() { return loop.game; }
platform::Backend* runningBackend() { return loop.backend; }

}  // namespace web
