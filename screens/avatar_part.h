#pragma once
#include "platform/sprite.h"
#include "state/game.h"

namespace screens {

// One look laid over the static avatar's body: created at the body's place and
// drawn at the body's scale, so the parts always meet.
class AvatarPart : public state::GameObject {
 public:
  explicit AvatarPart(double scale = 1.0) : scale_(scale) {}
  double scale() const { return scale_; }
  void onDraw(platform::Canvas& canvas) override;

 protected:
  void show(platform::SpriteId look, int lookFrame, int layer);

 private:
  double scale_;
};

}  // namespace screens
