/*
 * Queued values are used up before the engine is drawn from, so they leave its sequence where it
 * was.
 */
#include "platform/random.h"

namespace platform {

int Random::upTo(int n) {
  if (n <= 0) return 0;
  if (!queued_.empty()) {
    const int v = queued_.front();
    queued_.pop_front();
    const int m = n + 1;
    // With n = 5, a queued -1 gives -1 + 6 = 5.
    return ((v % m) + m) % m;
  }
  return std::uniform_int_distribution<int>(0, n)(engine_);
}

void Random::reseedAtStartUp() {
  if (fixedSeed_) {
    reseed(*fixedSeed_);
    return;
  }
  std::random_device os;
  reseed((static_cast<std::uint64_t>(os()) << 32) ^ os());
}

}  // namespace platform
