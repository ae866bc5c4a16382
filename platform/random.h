#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <random>

namespace platform {

// The game's one source of uniform integers. Tests and automation can fix the
// seed or queue exact values, which are handed out before any drawn one.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

  // A uniform integer from 0 to n inclusive.
  int upTo(int n);

  void reseed(std::uint64_t seed) { engine_.seed(seed); }
  // The start-up reseed: the fixed seed when one was given, else the OS's.
  void reseedAtStartUp();
  void fixSeed(std::uint64_t seed) {
    fixedSeed_ = seed;
    reseed(seed);
  }

  // Queued values are returned as they are by the next calls of upTo (a value
  // outside 0..n is reduced modulo n + 1, so a queue can never break a caller).
  void queue(int value) { queued_.push_back(value); }
  void clearQueue() { queued_.clear(); }
  std::size_t queued() const { return queued_.size(); }

 private:
  std::mt19937_64 engine_;
  std::deque<int> queued_;
  std::optional<std::uint64_t> fixedSeed_;
};

}  // namespace platform
