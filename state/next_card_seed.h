#pragma once
#include <cstdint>
#include <string>

#include "state/card_seeds.h"

namespace state {

class Game;

// The seed of the card after the last one charged. It is fixed, and kept in
// the save file, before the player marks that card, so that its commitment
// (SHA-256 of the seed) is on the screen first and a restart keeps it.
struct NextCardSeed {
  std::uint64_t card = 0;  // 0 until one is fixed
  CardSeed seed{};
  std::string commitment;  // SHA-256 of the seed, in hex, as the screen shows it
};

// At start-up: the seed the save keeps for the next card when it is for that
// card; else (and always in a session with a fixed seed, whose stream decides)
// a new one, saved.
void takeNextCardSeed(Game& game);
// Fixes and saves the next card's seed unless it is fixed already; inside the
// charge's batch it joins the charge's commit.
void fixNextCardSeed(Game& game);
// For a session fixed from now on (a script's `seed N`): the next card's seed
// comes from the new stream.
void refixNextCardSeed(Game& game);
// The seed card number `card` is charged with: the one fixed for it.
CardSeed seedToCharge(Game& game, std::uint64_t card);

}  // namespace state
