#pragma once
#include <string_view>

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
};

}  // namespace platform
