#include "screens/neska_looking.h"

#include "art/avatar_sprites.h"
#include "art/sounds.h"
#include "screens/avatar_clips.h"
#include "screens/neska_clips.h"

namespace screens {

void NeskaLooking::onCreate() {
  setSprite(art::kNeskaLookingClip);
  animationSpeed = 0.3;
  setLayer(kClipLayer);
}

void NeskaLooking::onStep() {
  if (gs().ispicking != 0) return;
  reactToTheCard();
  remove();
}

// After a bonus round `paid` holds the card's pay and the bonus total, so the
// whole result decides.
void NeskaLooking::reactToTheCard() {
  const bool won = gs().paid > 0;
  if (!saysIt()) {
    if (won) {
      show<NeskaWink>();
    } else {
      show<NeskaFrowning>();
    }
    return;
  }
  const bool firstLine = game().random.upTo(1) == 1;
  if (won && firstLine) {
    say<NeskaNice>(art::kNice);
  } else if (won) {
    say<NeskaSweet>(art::kSweet);
  } else if (firstLine) {
    say<NeskaBummer>(art::kBummer);
  } else {
    say<NeskaDarn>(art::kDarn);
  }
}

// The draw is made whatever the sound switch says.
bool NeskaLooking::saysIt() {
  const bool oneInThree = game().random.upTo(2) == 1;
  return oneInThree && gs().music == 1;
}

template <class Clip>
void NeskaLooking::show() const {
  world().create<Clip>(kClipX, kClipY);
}

template <class Clip>
void NeskaLooking::say(platform::SoundId line) const {
  show<Clip>();
  playSound(line);
}

}  // namespace screens
