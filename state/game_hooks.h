#pragma once
#include <optional>
#include <string>

#include "platform/kind.h"
#include "platform/world.h"
#include "state/save_file.h"

namespace state {

class Game;

// What the layers above the card need to hear from it, and what start-up needs
// from them. The card (keno/) and start-up (state/) sit below the screens and
// the advertising and must not include them, so they raise these instead; the
// program (app/, and the tests' harness) fills the table in once, from
// screens::gameHooks(), and hands it to the Game it builds. Every entry is set:
// a Game never runs with a hole in it. Each is called at the very point the
// card used to reach the screen or ad object itself, so the frame order is
// the same.
struct GameHooks {
  // --- start-up ---
  // The screen the game opens on once start-up is done.
  const platform::Screen* firstScreen = nullptr;
  // Where the desktop keys go (World's key handler).
  platform::World::KeyHandler keyHandler = nullptr;
  // Finishes the card the last run left in play from its seed; nothing when
  // the record holds no seed or is not one the game wrote.
  std::optional<std::string> (*finishCardLeftInPlay)(Game& game, const CardInPlay& card) = nullptr;

  // --- the card ---
  // A card is starting; `byPlayer` is false for the next automatic card.
  void (*cardStarting)(Game& game, bool byPlayer) = nullptr;
  // The bonus doors have opened (into the round, or out of it): the game
  // screen shows its banner again.
  void (*bonusDoorsOpened)(platform::World& world) = nullptr;
  // The win doors have shut over the bonus round: its total is shown on them.
  void (*bonusWinShown)(platform::World& world) = nullptr;
  // The win doors open again: the total goes.
  void (*bonusWinCleared)(platform::World& world) = nullptr;
  // The interstitial is due: the session overlay with its continue button.
  void (*overlayDue)(platform::World& world) = nullptr;
  // The interstitial is over: the overlay and all on it go.
  void (*overlayEnded)(platform::World& world) = nullptr;
  // The overlay's kind: while exactly one is up, the wager's buttons refuse.
  platform::KindId overlayKind = 0;
};

}  // namespace state
