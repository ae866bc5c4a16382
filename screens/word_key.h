#pragma once
#include "state/game.h"

namespace screens {

// One key of the letter keys the "IS IT FAIR?" page opens to set the
// player's word: WordKey1 to WordKey26 type A to Z, WordKey27 to WordKey36
// the digits 0 to 9, WordKey37 takes the last letter back. Each change is
// saved at once; the next card charged mixes the word into its draw.
class WordKey final : public state::GameObject {
  KENO_KIND(WordKey)

 public:
  static constexpr int kLetters = 36;
  static constexpr int kBackKey = kLetters + 1;

  explicit WordKey(int number) : number_(number) {}
  int number() const override { return number_; }
  void onCreate() override;
  void onStep() override;
  void onPress() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  bool open() const;
  char letter() const;
  int number_;
  std::string label_;
};

}  // namespace screens
