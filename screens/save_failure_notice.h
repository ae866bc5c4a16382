#pragma once
#include <string_view>

#include "platform/save_failures.h"
#include "state/game.h"

namespace screens {

// While the save cannot be written, a plate on every screen says so and why,
// in a corner of the screen that holds none of its controls or read-outs. It
// reads the save's failure at each draw, so it comes with the first failing
// commit and goes with the first one that works again. It only shows.
class SaveFailureNotice final : public state::GameObject {
  KENO_KIND(SaveFailureNotice)

 public:
  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;

  // The plate's two lines for a failure (empty for None).
  struct Lines {
    std::string_view first, second;
  };
  static Lines linesFor(platform::SaveFailure failure);

 private:
  struct Place {
    double centreX, top;
  };
  Place place() const;
};

}  // namespace screens
