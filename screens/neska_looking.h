#pragma once
#include "state/game.h"

namespace screens {

// The animated avatar watching the draw. She reacts once the card and all that
// follows it (a bonus round, a full-screen advertisement) is over.
class NeskaLooking final : public state::GameObject {
  KENO_KIND(NeskaLooking)

 public:
  void onCreate() override;
  void onStep() override;

 private:
  void reactToTheCard();
  // One time in three, and only with sound on, she says her reaction aloud.
  bool saysIt();
  template <class Clip>
  void show() const;
  template <class Clip>
  void say(platform::SoundId line) const;
};

}  // namespace screens
