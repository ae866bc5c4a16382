#pragma once
#include "state/game.h"

namespace screens {

// Short words on what just happened: why the bonus began and what the lose
// doors mean (on the shut doors), the new level and what it brought, the
// top-up of play money, and a hint when the card is touched before a bet or
// once it is finished, or when A is pressed with automatic rolling not here.
// It reads the state and its own clock only; nothing waits for it.
class PlayNotice final : public state::GameObject {
  KENO_KIND(PlayNotice)

 public:
  void onCreate() override;
  void onScreenStart() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

  // A touch on a control that a finished card keeps inert (Quick Pick, Erase).
  void finishedCardTouched();
  // The A key on the game screen while the auto-roll button is not on it.
  void autoRollingNotOnHere();

  bool toppedUpOnShow() const { return toppedUpAge_ >= 0; }
  bool noBetHintOnShow() const { return hintAge_ >= 0 && hint_ == Hint::NoBet; }

 private:
  enum class Hint { NoBet, FinishedCard, AutoRollingOff };

  void showHint(Hint hint);
  void drawDoorWords(platform::Canvas& canvas) const;
  void drawLevelUp(platform::Canvas& canvas) const;
  void drawTopUp(platform::Canvas& canvas) const;
  void drawHint(platform::Canvas& canvas) const;
  void drawAutoRollingOff(platform::Canvas& canvas) const;

  double lastCredit_ = 0;
  int lastPicking_ = 0;
  int toppedUpAge_ = -1;  // frames the top-up notice has been up; -1 when none
  int hintAge_ = -1;      // frames the hint has been up; -1 when none
  Hint hint_ = Hint::NoBet;
};

// What reaching `level` made available, or an empty text for a level that is
// not a rung of the unlock ladder.
std::string_view unlockedAt(int level);

}  // namespace screens
