#pragma once
#include "state/game.h"

namespace screens {

// The title screen's controller: its start (the wipe-in, the title music, the
// lock badges, the next unlock level), the statistics line, the back key that
// ends the game, and every text of the screen with the level gauge.
class Controller final : public state::GameObject {
  KENO_KIND(Controller)

 public:
  enum Timer { kStatistics = 0, kTitleMusic = 2 };

  void onScreenStart() override;
  void onTimer(int timer) override;
  void onBackKey() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void restartTitleMusic();
  void placeLockBadges();
  void setNextUnlockable();
  void turnStatistics();
  void drawCredit(platform::Canvas& canvas) const;
  void drawStatistics(platform::Canvas& canvas) const;
  void drawAvatarCaption(platform::Canvas& canvas) const;
  void drawLevel(platform::Canvas& canvas) const;
};

// The title music's samples (3 MB) are held only while the title may start it
// or it plays: this lets them go once it has stopped (at once if it is not
// playing). Called when the title screen starts without it, once it has
// started, and when the title screen is left; the title screen's start makes
// it again before it plays.
void letTitleMusicGo(state::Game& game);

}  // namespace screens
