// The lean frame loop the headless game is measured against: 130 objects, each
// with twelve countdown timers scanned every frame, a virtual step and a move,
// run as fast as the processor goes. It plays the frames of `--seconds` of game
// time (an hour by default) at 60 a second and prints game time over wall time.
//
//   lean-loop [--seconds S]

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kObjects = 130;
constexpr int kTimers = 12;
constexpr int kFramesPerSecond = 60;

struct Thing {
  virtual ~Thing() = default;
  virtual void step() = 0;
  virtual void timer(int /*which*/) {}
  std::array<int, kTimers> timers{};  // frames left; 0 is stopped
  double x = 0, y = 0, speed = 0;
};

struct Spot final : Thing {
  int lit = 0;
  void step() override { lit ^= 1; }
};

struct Ball final : Thing {
  Ball() {
    speed = 1.5;
    timers[0] = 40;
  }
  void step() override { x += speed; }
  void timer(int which) override {
    speed = -speed;
    timers[static_cast<std::size_t>(which)] = 40;
  }
};

void frame(std::vector<std::unique_ptr<Thing>>& things) {
  for (auto& thing : things) {
    for (int t = 0; t < kTimers; ++t) {
      int& left = thing->timers[static_cast<std::size_t>(t)];
      if (left > 0 && --left == 0) thing->timer(t);
    }
  }
  for (auto& thing : things) thing->step();
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 3600;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[i + 1]);
  }
  std::vector<std::unique_ptr<Thing>> things;
  for (int i = 0; i < kObjects; ++i) {
    if (i % 10 == 0)
      things.push_back(std::make_unique<Ball>());
    else
      things.push_back(std::make_unique<Spot>());
  }
  const long frames = static_cast<long>(seconds * kFramesPerSecond);
  const auto start = std::chrono::steady_clock::now();
  for (long f = 0; f < frames; ++f) frame(things);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  double checksum = 0;
  for (const auto& thing : things) checksum += thing->x;
  std::printf("%ld frames in %.3f s: %.0fx real time (checksum %.1f)\n", frames, wall.count(),
              seconds / wall.count(), checksum);
  return 0;
}
