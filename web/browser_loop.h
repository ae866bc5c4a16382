#pragma once

namespace platform {
class Backend;
}
namespace state {
class Game;
}

namespace web {

// Hands the game's frames to the browser: it calls for them, the page stays
// responsive, and nothing ever sleeps. Does not return; `game` and `backend`
// must outlive the page (they live in main's frame, which the browser keeps).
[[noreturn]] void runInBrowser(state::Game& game, platform::Backend& backend);

// The game being run and what it draws with, for the page's test read-out;
// null before runInBrowser.
state::Game* runningGame();
platform::Backend* runningBackend();

}  // namespace web
