#pragma once
#include "state/game.h"

namespace screens {

// The unlockables screen's controller: the wipe-in when the screen is opened
// from the title screen, the back key, the category captions and the texts of
// the open help panels (in front of the panels' pictures).
class ControllerUnlockables final : public state::GameObject {
  KENO_KIND(ControllerUnlockables)

 public:
  void onCreate() override;
  void onBackKey() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void drawCaptions(platform::Canvas& canvas) const;
  void drawCatalogue(platform::Canvas& canvas) const;
  void drawRandomBonusHelp(platform::Canvas& canvas) const;
  void drawAnimatedNeskaHelp(platform::Canvas& canvas) const;
};

}  // namespace screens
