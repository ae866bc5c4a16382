#pragma once
#include "platform/sprite.h"
#include "state/game.h"

namespace progression {

// A picture of an unlockable item. Created while the item's level is not yet
// reached, it places a lock badge at its own position plus an offset; the badge
// stays for the visit. The avatar's looks are such pictures too: the static
// avatar creates one only for a chosen look, whose level is reached, so there
// none is badged.
class UnlockPreview : public state::GameObject {
 public:
  struct Look {
    platform::SpriteId sprite;
    int level;
    double badgeDx, badgeDy;
    int layer = 0;
  };

  void onCreate() override;
  void onDraw(platform::Canvas& canvas) override;
  // Where the picture is drawn from the preview's position, and how large. The
  // avatar's looks are whole pictures of the avatar's size: the avatar lays them
  // over its body at its own scale, and a screen that shows one part alone moves
  // the part to its place and may shrink it.
  void placePicture(double dx, double dy, double scale = 1) {
    pictureDx_ = dx;
    pictureDy_ = dy;
    scale_ = scale;
  }
  double scale() const { return scale_; }

 protected:
  explicit UnlockPreview(const Look& look) : look_(look) {}
  // The picture drawn: the preview's own unless it shows the current choice.
  virtual platform::SpriteId shownPicture() const { return sprite(); }
  // The look `choice` (1..5) of five consecutive pictures from `first`, or
  // `first` itself while nothing is chosen.
  static platform::SpriteId chosenOf(platform::SpriteId first, int choice) {
    return choice >= 1 && choice <= 5 ? first + choice - 1 : first;
  }

 private:
  Look look_;
  double pictureDx_ = 0, pictureDy_ = 0, scale_ = 1;
};

}  // namespace progression
