#pragma once
#include "state/game.h"

namespace screens {

// The game screen's controller: its start, its release handling, the pay-row
// flasher, the title music's end, and every read-out of the screen, the
// commitment to the card's seed among them.
class ControllerGame final : public state::GameObject {
  KENO_KIND(ControllerGame)

 public:
  enum Timer { kFlasher = 0, kShowBanner = 4, kStopTitleMusic = 10 };

  void onScreenStart() override;
  void onRelease() override;
  void onBackKey() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void drawCaptions(platform::Canvas& canvas) const;
  void drawCoinValue(platform::Canvas& canvas) const;
  void drawValues(platform::Canvas& canvas) const;
  void drawPrompt(platform::Canvas& canvas) const;
  void drawPayColumn(platform::Canvas& canvas) const;
  void drawWinningRowHighlight(platform::Canvas& canvas, double rowTop) const;
  void drawLastNumberCaption(platform::Canvas& canvas) const;
  void drawBonusReadOuts(platform::Canvas& canvas) const;
  void drawCommitment(platform::Canvas& canvas) const;
};

}  // namespace screens
