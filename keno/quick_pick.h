#pragma once
#include <array>

#include "state/game.h"

namespace keno {

// Marks a random set of distinct spots, one per frame: as many as are marked
// now, or ten when fewer than three are.
class QuickPick final : public state::GameObject {
  KENO_KIND(QuickPick)

 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;

  // True while a quick pick is still placing its marks.
  static bool running(const platform::World& world);

 private:
  bool unavailable() const;
  std::array<int, 11> picks_{};  // the working list, places 1..10
};

}  // namespace keno
