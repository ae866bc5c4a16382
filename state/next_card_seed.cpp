/*
 * Keeps the next card's seed the same in memory and in the save file. Start-up takes the saved one
 * or fixes a new one, and charging a card then uses the seed held in memory.
 */
#include "state/next_card_seed.h"

#include "state/card_seeds.h"
#include "state/game.h"

namespace state {

namespace {
NextCardSeed seedOf(std::uint64_t card, const CardSeed& seed) {
  return NextCardSeed{card, seed, hexOf(commitmentOf(seed))};
}

void fixFor(Game& game, std::uint64_t card) {
  game.nextSeed = seedOf(card, game.cardSeeds.seedFor(card));
  game.save.recordNextCard(card, hexOf(game.nextSeed.seed));
}
}  // namespace

void takeNextCardSeed(Game& game) {
  const std::uint64_t next = game.lastCard + 1;
  std::string hex;
  CardSeed kept{};
  // The order matters: nextCard fills `hex` before seedFromHex reads it. With lastCard 7, a seed
  // saved for card 7 is passed over and card 8 gets a new one.
  if (game.save.nextCard(hex) == next && seedFromHex(hex, kept) &&
      (!game.cardSeeds.fixed() || kept == game.cardSeeds.seedFor(next))) {
    game.nextSeed = seedOf(next, kept);
    return;
  }
  fixFor(game, next);
}

void fixNextCardSeed(Game& game) {
  // Repeated calls change nothing, so a commitment already shown stays true.
  if (game.nextSeed.card != game.lastCard + 1) fixFor(game, game.lastCard + 1);
}

void refixNextCardSeed(Game& game) { fixFor(game, game.lastCard + 1); }

CardSeed seedToCharge(Game& game, std::uint64_t card) {
  if (game.nextSeed.card == card) return game.nextSeed.seed;
  // Only a game that never showed this card's commitment gets here (a test
  // that builds a Game without start-up).
  return game.cardSeeds.seedFor(card);
}

}  // namespace state
