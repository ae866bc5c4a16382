/*
 * Gives each numbered card its 32-byte seed and turns seeds into hex, back again, and into their
 * SHA-256. Without a fixed session the bytes are random; with one they depend on the session and
 * card numbers alone. The constructor readies libsodium for this. Queued balls are a separate
 * first-in, first-out list that seedFor neither reads nor changes.
 */
#include "state/card_seeds.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>

namespace state {

namespace {
// Shifting instead of copying memory gives the same bytes on any machine, so a fixed session
// replays everywhere: 258 becomes six zero bytes, then 1 and 2.
void bigEndian(std::uint64_t value, std::uint8_t* out) {
  for (int i = 7; i >= 0; --i) {
    out[i] = static_cast<std::uint8_t>(value & 0xff);
    value >>= 8;
  }
}
}  // namespace

std::string hexOf(const CardSeed& seed) {
  std::array<char, 2 * sizeof(CardSeed) + 1> text{};
  sodium_bin2hex(text.data(), text.size(), seed.data(), seed.size());
  return std::string(text.data(), 2 * seed.size());
}

CardSeed commitmentOf(const CardSeed& seed) {
  CardSeed digest{};
  crypto_hash_sha256(digest.data(), seed.data(), seed.size());
  return digest;
}

bool seedFromHex(std::string_view hex, CardSeed& seed) {
  if (hex.size() != 2 * seed.size()) return false;
  // libsodium would take capital digits too; refusing them leaves each seed a single spelling.
  for (char c : hex)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  std::size_t length = 0;
  return sodium_hex2bin(seed.data(), seed.size(), hex.data(), hex.size(), nullptr, &length,
                        nullptr) == 0 &&
         length == seed.size();
}

bool isDrawWord(std::string_view word) {
  return word.size() <= kMostWordLetters && std::all_of(word.begin(), word.end(), [](char c) {
           return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
         });
}

CardSeeds::CardSeeds() {
  // Without a working random source no card could be drawn fairly.
  if (sodium_init() < 0) std::abort();
}

// A fixed session's seeds: HMAC-SHA-256 keyed by the session number (8 bytes,
// big-endian) of the card number (8 bytes, big-endian).
CardSeed CardSeeds::seedFor(std::uint64_t card) const {
  CardSeed seed{};
  // Here two calls for the same card give different seeds, so the caller must keep the one it
  // uses.
  if (!session_) {
    randombytes_buf(seed.data(), seed.size());
    return seed;
  }
  std::array<std::uint8_t, 8> key{};
  std::array<std::uint8_t, 8> message{};
  bigEndian(*session_, key.data());
  bigEndian(card, message.data());
  crypto_auth_hmacsha256_state state;
  crypto_auth_hmacsha256_init(&state, key.data(), key.size());
  crypto_auth_hmacsha256_update(&state, message.data(), message.size());
  crypto_auth_hmacsha256_final(&state, seed.data());
  return seed;
}

std::optional<int> CardSeeds::takeQueuedBall() {
  if (queued_.empty()) return std::nullopt;
  const int ball = queued_.front();
  queued_.pop_front();
  return ball;
}

}  // namespace state
