#pragma once
#include <string_view>

#include "platform/canvas.h"
#include "platform/input.h"

namespace platform {

// The operations the game asks of an advertising network. The shipped network
// is simulated; tests use a recording fake.
class AdExtension {
 public:
  virtual ~AdExtension() = default;
  virtual void initialise() = 0;
  virtual void bannerSetUp(std::string_view adUnitId) = 0;
  virtual void bannerCreate(int position, bool flag) = 0;
  virtual void bannerShow() = 0;
  virtual void bannerHide() = 0;
  virtual void bannerRemove() = 0;
  virtual void interstitialLoad() = 0;
  virtual bool interstitialLoaded() = 0;
  virtual void interstitialShow() = 0;
  // Called once per frame; a network may advance its background work here.
  virtual void tick(double /*seconds*/) {}
  // Called after the game's frame is drawn: the network's own pictures (the
  // banner, a full-screen advertisement) go over everything.
  virtual void draw(Canvas& /*canvas*/) {}
  // Offered every input event before the game: true keeps it from the game,
  // as a full-screen advertisement does with every touch while it is up.
  virtual bool takesTouch(const InputEvent& /*event*/) { return false; }
};

}  // namespace platform
