/*
 * Derives a card's balls from its seed with libsodium's HMAC-SHA-256. The result of key() is what
 * the other methods take as their seed. balls() asks nextBall() for one ball at a time, and that
 * tries candidate() until a value is accepted; one counter, passed by reference, runs through the
 * whole play. Nothing is stored, so equal inputs give equal balls.
 */
#include "keno/card_draw.h"

#include <sodium.h>

#include <algorithm>

namespace keno {

state::CardSeed CardDraw::key(const state::CardSeed& seed, std::string_view word,
                              std::uint64_t card) {
  std::array<std::uint8_t, 8> number{};
  // Filled from the last byte backwards, which makes it big-endian: card 258 ends in the bytes 1,
  // 2.
  for (int i = 7; i >= 0; --i, card >>= 8) number[static_cast<std::size_t>(i)] = card & 0xff;
  state::CardSeed key{};
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, seed.data(), seed.size());
  crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(word.data()),
                                word.size());
  crypto_auth_hmacsha256_update(&state, number.data(), number.size());
  crypto_auth_hmacsha256_final(&state, key.data());
  return key;
}

std::optional<int> CardDraw::candidate(const state::CardSeed& seed, int play,
                                       std::uint32_t counter) {
  // The play is cut to one byte, which holds 0 to 12 with room to spare.
  const std::array<std::uint8_t, 5> message{
      static_cast<std::uint8_t>(play), static_cast<std::uint8_t>(counter >> 24),
      static_cast<std::uint8_t>(counter >> 16), static_cast<std::uint8_t>(counter >> 8),
      static_cast<std::uint8_t>(counter)};
  std::array<std::uint8_t, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, seed.data(), seed.size());
  crypto_auth_hmacsha256_update(&state, message.data(), message.size());
  crypto_auth_hmacsha256_final(&state, mac.data());
  const std::uint32_t value = (std::uint32_t{mac[0]} << 24) | (std::uint32_t{mac[1]} << 16) |
                              (std::uint32_t{mac[2]} << 8) | std::uint32_t{mac[3]};
  // The limit is 4294967280, so the top 16 of the 2^32 values are dropped. 4294967279 gives ball
  // 80; keeping the next 16 would favour balls 1 to 16.
  if (value >= kUniformBelow) return std::nullopt;
  return static_cast<int>(value % 80) + 1;
}

int CardDraw::nextBall(const state::CardSeed& seed, int play, std::uint32_t& counter) {
  for (;;) {
    // The counter moves on past a refused value too, so no candidate is tried twice.
    if (const std::optional<int> ball = candidate(seed, play, counter++)) return *ball;
  }
}

std::array<std::uint8_t, 20> CardDraw::balls(const state::CardSeed& seed, int play) {
  std::array<std::uint8_t, 20> drawn{};
  std::uint32_t counter = 0;
  for (std::size_t count = 0; count < drawn.size();) {
    // Only the first count entries are searched, and count grows only for a new ball: after 7, 12,
    // another 7 leaves it at 2.
    const auto ball = static_cast<std::uint8_t>(nextBall(seed, play, counter));
    if (std::find(drawn.begin(), drawn.begin() + static_cast<long>(count), ball) !=
        drawn.begin() + static_cast<long>(count))
      continue;
    drawn[count++] = ball;
  }
  return drawn;
}

}  // namespace keno
