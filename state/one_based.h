#pragma once
#include <array>
#include <cassert>

namespace state {

// An array counted from 1, as the card counts its spots: place k is element k.
template <class T, int N>
class OneBased {
 public:
  static constexpr int kSize = N;
  T& operator[](int k) {
    assert(k >= 1 && k <= N);
    return places_[static_cast<std::size_t>(k)];
  }
  const T& operator[](int k) const {
    assert(k >= 1 && k <= N);
    return places_[static_cast<std::size_t>(k)];
  }
  void fill(const T& v) { places_.fill(v); }
  bool contains(const T& v) const {
    for (int k = 1; k <= N; ++k)
      if (places_[static_cast<std::size_t>(k)] == v) return true;
    return false;
  }
  friend bool operator==(const OneBased&, const OneBased&) = default;

 private:
  std::array<T, N + 1> places_{};
};

}  // namespace state
