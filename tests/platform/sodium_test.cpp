// libsodium as the game links it (pkg-config's libsodium): the published test
// vectors, and random bytes that are not a constant.
#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace {

std::string hex(const unsigned char* bytes, std::size_t size) {
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), bytes, size);
  out.pop_back();
  return out;
}

const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

class Sodium : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GE(sodium_init(), 0); }
};

// RFC 4231, test case 2: a key shorter than the block, padded with zeros.
TEST_F(Sodium, HmacSha256MatchesRfc4231TestCase2) {
  constexpr std::string_view key = "Jefe";
  constexpr std::string_view data = "what do ya want for nothing?";
  // crypto_auth_hmacsha256 itself takes a key of exactly 32 bytes; a key of
  // any other length goes through init/update/final.
  crypto_auth_hmacsha256_state state;
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  ASSERT_EQ(crypto_auth_hmacsha256_init(&state, bytesOf(key), key.size()), 0);
  ASSERT_EQ(crypto_auth_hmacsha256_update(&state, bytesOf(data), data.size()), 0);
  ASSERT_EQ(crypto_auth_hmacsha256_final(&state, mac.data()), 0);
  EXPECT_EQ(hex(mac.data(), mac.size()),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");

  // The one-call form with a 32-byte key: "Jefe" and 28 zeros is the same key
  // to HMAC, so the same MAC, and it verifies.
  std::array<unsigned char, crypto_auth_hmacsha256_KEYBYTES> padded{};
  std::copy(key.begin(), key.end(), padded.begin());
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> again{};
  ASSERT_EQ(crypto_auth_hmacsha256(again.data(), bytesOf(data), data.size(), padded.data()), 0);
  EXPECT_EQ(again, mac);
  EXPECT_EQ(crypto_auth_hmacsha256_verify(mac.data(), bytesOf(data), data.size(), padded.data()),
            0);
  mac[0] ^= 1;
  EXPECT_NE(crypto_auth_hmacsha256_verify(mac.data(), bytesOf(data), data.size(), padded.data()),
            0);
}

// FIPS 180-2, appendix B.1.
TEST_F(Sodium, Sha256MatchesFips180Abc) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  ASSERT_EQ(crypto_hash_sha256(digest.data(), bytesOf("abc"), 3), 0);
  EXPECT_EQ(hex(digest.data(), digest.size()),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Two 32-byte draws agree, or are all zeros, with odds of 2^-256 from a working
// generator; a broken or unseeded one fails here.
TEST_F(Sodium, RandomBytesDiffer) {
  std::array<unsigned char, 32> a{};
  std::array<unsigned char, 32> b{};
  randombytes_buf(a.data(), a.size());
  randombytes_buf(b.data(), b.size());
  EXPECT_NE(a, b);
  EXPECT_NE(a, decltype(a){});
}

}  // namespace
