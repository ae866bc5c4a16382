// What the page's copy of the save folder to the browser's storage (IndexedDB,
// web/keno-pre.js) last met, told to the game so that its screens say it.
#include <emscripten.h>

#include "platform/save_failures.h"
#include "state/game.h"
#include "web/browser_loop.h"

namespace {

// As web/keno-pre.js numbers them.
enum PageStorage { kSaved = 0, kFull = 1, kFailing = 2, kCleared = 3, kNone = 4 };

struct Told {
  platform::SaveFailure failure;
  const char* why;
};

Told toldOf(int storage) {
  switch (storage) {
    case kFull:
      return {platform::SaveFailure::BrowserStorageFull, "the browser's storage is full"};
    case kCleared:
      return {platform::SaveFailure::BrowserStorageCleared,
              "the browser's storage was cleared; everything is written again"};
    case kNone:
      return {platform::SaveFailure::NoBrowserStorage,
              "this browser keeps no storage for the page; play is not kept"};
    default:
      return {platform::SaveFailure::BrowserStorageFailing, "the browser's storage fails"};
  }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void keno_browser_storage(int storage) {
  const state::Game* game = web::runningGame();
  if (!game) return;
  // The storage stands beside the folder's files as one more place they must reach.
  const auto where = game->config.saveFolder / "browser storage";
  if (storage == kSaved) {
    platform::SaveFailures::shared().saved(where);
    return;
  }
  const Told told = toldOf(storage);
  platform::SaveFailures::shared().failed(where, told.failure, told.why);
}
