/*
 * Builds a running game and moves it on one frame at a time. The world, the ads and the audio
 * advance by the same fixed step, whether or not there is a canvas to draw on.
 */
#include "state/game.h"

#include "art/sounds.h"
#include "art/sprites.h"
#include "platform/frames.h"
#include "state/start_up.h"

namespace state {

Game::Game(platform::Audio& audioOut, platform::AdExtension& adsOut, const GameConfig& cfg,
           const GameHooks& gameHooks)
    : world(art::spriteCatalogue()),
      save(cfg.saveFolder),
      history(cfg.saveFolder),
      audio(audioOut),
      ads(adsOut),
      config(cfg),
      hooks(gameHooks) {
  world.setOwner(this);
  world.setKeyHandler(hooks.keyHandler);
  // Both random sources are fixed together, before start-up draws from either.
  if (config.seed) {
    random.fixSeed(*config.seed);
    cardSeeds.fix(*config.seed);
  }
}

bool Game::boot() {
  if (!runStartUp(*this)) return false;
  world.startAt(*hooks.firstScreen);
  return true;
}

void Game::frame(platform::Canvas* canvas) {
  constexpr double kFrameSeconds = 1.0 / platform::kFramesPerSecond;
  world.runFrame(canvas);
  // Drawn after the world, so the ads lie on top of it.
  if (canvas) ads.draw(*canvas);
  audio.tick(kFrameSeconds);
  ads.tick(kFrameSeconds);
}

void Game::playSound(platform::SoundId sound) {
  if (pressingByKey && sound == art::kMenuSelect) return;
  if (gs.music == 1) audio.play(sound);
}

}  // namespace state
