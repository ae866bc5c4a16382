/*
 * Checks that a card's balls follow from its seed alone and that a stored play can be tested
 * against that seed. CardDraw::balls turns a seed and a play number into twenty balls, with play 0
 * for the card and 1 upwards for its bonus plays; CardDraw::key first mixes a word and a card
 * number into a seed and gives a result used the same way. The fixed examples pin exact outputs,
 * so a change to the derivation shows up here. The last test builds records that follow the rules
 * and then spoils them one field at a time.
 */
#include "keno/card_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "keno/record_rules.h"
#include "state/card_history.h"
#include "state/card_seeds.h"
#include "state/game_rules.h"

namespace {

// Bytes 0, 1, 2 and so on up to 31: a fixed seed that is easy to write out by hand in hex.
state::CardSeed counting() {
  state::CardSeed seed{};
  for (std::size_t i = 0; i < seed.size(); ++i) seed[i] = static_cast<std::uint8_t>(i);
  return seed;
}

// Widens the bytes to int so that they compare with plain int lists and print as numbers when a
// check fails.
std::vector<int> asInts(const std::array<std::uint8_t, 20>& balls) {
  return {balls.begin(), balls.end()};
}

// The example docs/ARCHITECTURE.md gives, recomputed there with Python's hmac.
TEST(CardDraw, TheDocumentedExampleDrawsTheDocumentedBalls) {
  EXPECT_EQ(asInts(keno::CardDraw::balls(counting(), 0)),
            (std::vector<int>{51, 57, 77, 9,  19, 11, 41, 20, 42, 79,
                              54, 38, 44, 59, 13, 72, 18, 15, 43, 26}));
  // The same seed with the next play number gives a wholly separate draw.
  EXPECT_EQ(asInts(keno::CardDraw::balls(counting(), 1)),
            (std::vector<int>{56, 1,  52, 73, 78, 27, 10, 65, 33, 60,
                              76, 11, 46, 6,  16, 64, 28, 75, 4,  70}));
  state::CardSeeds seeds;
  // Fixing makes seedFor repeatable, so its result can be compared with a constant.
  seeds.fix(7);
  EXPECT_EQ(state::hexOf(seeds.seedFor(1)),
            "b144417dcb3493ad4e88b2c2eb7b5b400c31dadcd75d03749006e1d17e9a9e38");
}

// The commitment and the key mixed with a word, as docs/ARCHITECTURE.md gives
// them and docs/verify_draw.py computes them.
TEST(CardDraw, TheDocumentedCommitmentAndWordKeyAreTheDocumentedOnes) {
  EXPECT_EQ(state::hexOf(state::commitmentOf(counting())),
            "630dcd2966c4336691125448bbb25b4ff412a49c732db2c8abc1b8581bd710dd");
  const state::CardSeed key = keno::CardDraw::key(counting(), "KENO7", 1);
  EXPECT_EQ(state::hexOf(key), "2d2f5570880b06e301fa3ce08a69ffc3e5acbb8d8c82e3d3fe0b60e3ce493a5d");
  // The key has the type of a seed and goes into balls in the place of one.
  EXPECT_EQ(asInts(keno::CardDraw::balls(key, 0)),
            (std::vector<int>{41, 52, 53, 79, 19, 63, 29, 76, 40, 10,
                              54, 70, 74, 15, 13, 8,  17, 80, 28, 47}));
  // Another card number or word gives another key.
  EXPECT_NE(keno::CardDraw::key(counting(), "KENO7", 2), key);
  EXPECT_NE(keno::CardDraw::key(counting(), "KENO", 1), key);
}

TEST(CardDraw, SeedsInHexReadBackAndAnythingElseIsRefused) {
  state::CardSeed back{};
  ASSERT_TRUE(state::seedFromHex(state::hexOf(counting()), back));
  EXPECT_EQ(back, counting());
  // In turn: empty, too short, capital hex digits, a last digit that is not hex, and one byte too
  // many.
  for (const char* bad :
       {"", "00", "000102030405060708090A0B0C0D0E0F101112131415161718191a1b1c1d1e1f",
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1g",
        "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f00"})
    EXPECT_FALSE(state::seedFromHex(bad, back)) << bad;
}

// Unfixed seeds come from the operating system: never the same twice.
TEST(CardDraw, EveryPlayOfEverySeedHasTwentyDifferentBalls) {
  state::CardSeeds seeds;
  std::set<std::string> seen;
  for (int card = 0; card < 200; ++card) {
    // The card number stays 1 throughout, so the seeds have to differ without its help.
    const state::CardSeed seed = seeds.seedFor(1);
    EXPECT_TRUE(seen.insert(state::hexOf(seed)).second);
    // Runs up to and including kBonusPlays, as play 0 is the card itself: thirteen draws for each
    // seed.
    for (int play = 0; play <= state::kBonusPlays; ++play) {
      const auto balls = keno::CardDraw::balls(seed, play);
      EXPECT_EQ(std::set<int>(balls.begin(), balls.end()).size(), 20u);
      EXPECT_TRUE(std::all_of(balls.begin(), balls.end(), [](int b) { return b >= 1 && b <= 80; }));
    }
  }
}

// Builds a record whose balls and seed agree. The pay is left for the caller to set, and markCount
// serves as the next free place while the marks are filled in.
state::PlayRecord recordOf(const state::CardSeed& seed, int play, std::vector<int> marks) {
  state::PlayRecord r;
  r.kind = play == 0 ? state::PlayRecord::Kind::Card : state::PlayRecord::Kind::BonusPlay;
  r.bet = 2;
  r.denom = 25;
  r.seed = state::hexOf(seed);
  r.card = 1;
  r.drawn = keno::CardDraw::balls(seed, play);
  for (int m : marks)
    r.marks[static_cast<std::size_t>(r.markCount++)] = static_cast<std::uint8_t>(m);
  return r;
}

TEST(RecordRules, APayOffTheTableOrBallsTheSeedDoesNotGiveAreRefused) {
  const state::CardSeed seed = counting();
  // 3 spots on 51, 57 and 1: two hits on the card pay 3 coins a coin bet.
  state::PlayRecord card = recordOf(seed, 0, {51, 57, 1});
  // 3 coins times the bet of 2.
  card.paid = 6;
  EXPECT_TRUE(keno::followsTheRules(card));
  // Play 1 draws 56 and 1 but not 2, so this is two hits again: 3 coins, times the bet of 2,
  // doubled.
  state::PlayRecord play = recordOf(seed, 1, {56, 1, 2});
  play.paid = 12;  // doubled in a bonus play
  EXPECT_TRUE(keno::followsTheRules(play));

  state::PlayRecord wrongPay = card;
  wrongPay.paid = 200000;
  state::PlayRecord undoubled = play;
  undoubled.paid = 6;
  state::PlayRecord otherBalls = card;
  // Swapping the first and last balls keeps the same twenty numbers, and so the same hits and pay;
  // the order alone is wrong.
  std::swap(otherBalls.drawn[0], otherBalls.drawn[19]);
  state::PlayRecord repeated = card;
  repeated.drawn[1] = repeated.drawn[0];
  state::PlayRecord fewMarks = card;
  fewMarks.markCount = 2;
  // Copied from the swapped record on purpose: the order refused with a seed is accepted once
  // there is no seed to compare it with.
  state::PlayRecord noSeed = otherBalls;
  noSeed.seed.clear();
  for (const auto& [name, r, follows] :
       {std::tuple{"a pay off the table", wrongPay, false},
        std::tuple{"a bonus play paid undoubled", undoubled, false},
        std::tuple{"balls in another order than the seed's", otherBalls, false},
        std::tuple{"a ball twice", repeated, false}, std::tuple{"two marks", fewMarks, false},
        std::tuple{"no seed: the balls need only be a draw", noSeed, true}})
    EXPECT_EQ(keno::followsTheRules(r), follows) << name;
}

}  // namespace
