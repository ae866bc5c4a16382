#include "screens/play_notice.h"

#include <array>
#include <optional>

#include "art/fonts.h"
#include "keno/bonus_doors.h"
#include "keno/card_sequences.h"
#include "keno/erase.h"
#include "keno/quick_pick.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/neska_flying.h"
#include "progression/unlock_ladder.h"
#include "progression/unlock_levels.h"
#include "screens/inert_button_watch.h"
#include "screens/number_line.h"
#include "state/game_rules.h"

namespace screens {

using platform::Align;
using platform::Canvas;
namespace colors = platform::colors;

namespace {
// In front of the doors, behind the wipes.
constexpr int kNoticeLayer = -9;
constexpr double kTopUpShown = 3.5;
constexpr double kHintShown = 2.5;
constexpr platform::Color kGold{255, 213, 74};
constexpr platform::Color kPlate{5, 10, 28, 238};
constexpr platform::Color kPlateEdge{212, 160, 23};

// Where a hint stands: over the lower block, clear of the band's prompt.
constexpr double kHintX = 545, kHintY = 412;

// The card's extent: a touch there before a bet earns the hint.
constexpr int kCardLeft = 216, kCardTop = 104, kCardWidth = 650, kCardHeight = 432;

// The night sky either side of the banner advertisement is free on this screen.
constexpr double kLeftSkyX = 123, kRightSkyX = 837;

struct Unlock {
  int level;
  std::string_view what;
};
constexpr std::array<Unlock, 20> kUnlocks{{
    {10, "NEW: FIVE FACES FOR NESKA"},  {20, "NEW: THE SUN MARKER"},
    {30, "NEW: EYES FOR NESKA"},        {40, "NEW: THE FLAG MARKER"},
    {50, "NEW: THE $1 COIN"},           {60, "NEW: THE LION MARKER"},
    {70, "NEW: MOUTHS FOR NESKA"},      {80, "NEW: THE PYRAMID MARKER"},
    {90, "NEW: PENDANTS FOR NESKA"},    {100, "NEW: THE $5 COIN"},
    {125, "NEW: THE DOG-HEAD MARKER"},  {150, "NEW: THE $10 COIN"},
    {175, "NEW: FIVE HAIRS FOR NESKA"}, {200, "NEW: THE $25 COIN"},
    {250, "NEW: RANDOM BONUSES"},       {300, "NEW: THE $50 COIN"},
    {400, "NEW: AUTOMATIC ROLLING"},    {500, "NEW: ANIMATED NESKA"},
    {750, "NEW: THE HIDDEN $100 BET"},  {999, "NEW: THE NO-ADS SWITCH"},
}};

// Two lines on a dark plate, centred on x.
void plate(Canvas& canvas, double x, double y, double halfWidth, std::string_view first,
           std::string_view second, platform::Color firstInk) {
  canvas.rect(x - halfWidth, y, x + halfWidth, y + 56, kPlate);
  canvas.rect(x - halfWidth, y, x + halfWidth, y + 1, kPlateEdge);
  canvas.rect(x - halfWidth, y + 55, x + halfWidth, y + 56, kPlateEdge);
  canvas.text(first, art::kButtonFace, firstInk, x, y + 3, Align::Center);
  canvas.text(second, art::kPanelFace, colors::kWhite, x, y + 33, Align::Center);
}

template <class Door>
bool shut(const platform::World& world) {
  const Door* door = world.first<Door>();
  return door && door->speed == 0;
}
}  // namespace

std::string_view unlockedAt(int level) {
  for (const Unlock& u : kUnlocks)
    if (u.level == level) return u.what;
  return {};
}

void PlayNotice::onCreate() {
  setLayer(kNoticeLayer);
  setBox(kCardLeft, kCardTop, kCardWidth, kCardHeight);
  lastCredit_ = gs().credit;
  lastPicking_ = gs().ispicking;
}

// Quick Pick and Erase lie outside the card's box; a watch over each brings
// their touches here.
void PlayNotice::onScreenStart() {
  if (const keno::QuickPick* quickPick = world().first<keno::QuickPick>())
    world().create<InertButtonWatch>(0, 0).cover(*quickPick);
  if (const keno::Erase* erase = world().first<keno::Erase>())
    world().create<InertButtonWatch>(0, 0).cover(*erase);
}

void PlayNotice::onStep() {
  const state::GameState& s = gs();
  // Between cards the credit only grows by a win; at a card's start only the
  // top-up can raise it, since the bet is taken off in the same moment.
  if (lastPicking_ == 0 && s.ispicking == 1 && s.credit > lastCredit_) toppedUpAge_ = 0;
  lastCredit_ = s.credit;
  lastPicking_ = s.ispicking;
  if (toppedUpAge_ >= 0 && ++toppedUpAge_ > platform::frames(kTopUpShown)) toppedUpAge_ = -1;
  if (hintAge_ >= 0 && ++hintAge_ > platform::frames(kHintShown)) hintAge_ = -1;
}

// The spots ignore a touch before a bet, and on a finished card; this says why.
void PlayNotice::onPress() {
  const state::GameState& s = gs();
  if (s.bet == 0 && s.ispicking == 0 && s.gameover == 0) showHint(Hint::NoBet);
  finishedCardTouched();
}

// Between automatic cards the card is finished too, but there the bet buttons
// are refused as well: the automatic-rolling plate says what to touch instead.
void PlayNotice::finishedCardTouched() {
  const state::GameState& s = gs();
  if (s.gameover == 1 && s.ispicking == 0 && s.autorollisactive == 0) showHint(Hint::FinishedCard);
}

void PlayNotice::autoRollingNotOnHere() { showHint(Hint::AutoRollingOff); }

void PlayNotice::showHint(Hint hint) {
  hint_ = hint;
  hintAge_ = 0;
}

void PlayNotice::onDraw(Canvas& canvas) {
  drawDoorWords(canvas);
  drawLevelUp(canvas);
  drawTopUp(canvas);
  drawHint(canvas);
}

// The door words name the bonus round's rules; a change of them rewords these.
static_assert(state::kBonusPlays == 12 && state::kBonusPayFactor == 2,
              "the door words say 12 free plays, every win doubled");

void PlayNotice::drawDoorWords(Canvas& canvas) const {
  const platform::World& w = world();
  if (shut<keno::BonusActivatedLeft>(w)) {
    // A card that won on its last ball opens the bonus; a lost one only by chance.
    const bool lastBallHit = gs().paid > 0;
    plate(canvas, 480, 560, 250, lastBallHit ? "THE LAST BALL WAS A HIT!" : "A RANDOM BONUS!",
          "12 FREE PLAYS OF YOUR CARD - EVERY WIN DOUBLED", kGold);
  } else if (shut<keno::BonusLoseLeft>(w)) {
    plate(canvas, 480, 560, 250, "NO WINS IN THE FREE PLAYS", "YOUR CARD COMES BACK AS IT WAS",
          kGold);
  }
}

void PlayNotice::drawLevelUp(Canvas& canvas) const {
  if (!world().exists<progression::NeskaFlying>()) return;
  const int level = gs().level;
  const NumberLine reached("LEVEL ", level, "!");
  const std::string_view unlocked = unlockedAt(level);
  if (!unlocked.empty()) {
    plate(canvas, kLeftSkyX, 2, 115, reached, unlocked, kGold);
    return;
  }
  const std::optional<int> next = progression::nextRung(level);
  if (next) {
    plate(canvas, kLeftSkyX, 2, 115, reached, NumberLine("NEXT UNLOCK AT LEVEL ", *next), kGold);
  } else {
    plate(canvas, kLeftSkyX, 2, 115, reached, "EVERYTHING IS UNLOCKED", kGold);
  }
}

void PlayNotice::drawTopUp(Canvas& canvas) const {
  if (toppedUpAge_ < 0) return;
  // Under automatic rolling its plate holds the right-hand sky.
  const double x = gs().autorollisactive == 1 ? kLeftSkyX : kRightSkyX;
  plate(canvas, x, 2, 115, NumberLine("+$", keno::kTopUp, " PLAY MONEY"),
        "LOW PLAY MONEY IS TOPPED UP", kGold);
}

void PlayNotice::drawHint(Canvas& canvas) const {
  if (hintAge_ < 0) return;
  const state::GameState& s = gs();
  switch (hint_) {
    case Hint::NoBet:
      if (s.bet != 0) return;
      plate(canvas, kHintX, kHintY, 230, "TOUCH BET ONE OR BET MAX FIRST",
            "THEN MARK 3 TO 10 SPOTS", kGold);
      return;
    case Hint::FinishedCard:
      // Gone as soon as a bet or START has begun the next card.
      if (s.gameover != 1 || s.ispicking != 0) return;
      plate(canvas, kHintX, kHintY, 230, "TOUCH BET ONE OR BET MAX FOR A NEW CARD",
            "THIS CARD IS FINISHED", kGold);
      return;
    case Hint::AutoRollingOff:
      drawAutoRollingOff(canvas);
      return;
  }
}

void PlayNotice::drawAutoRollingOff(Canvas& canvas) const {
  const int level = gs().level;
  if (level < progression::kAutoRollingLevel) {
    plate(canvas, kHintX, kHintY, 230,
          NumberLine("AUTOMATIC ROLLING UNLOCKS AT LEVEL ", progression::kAutoRollingLevel),
          NumberLine("YOU ARE AT LEVEL ", level), kGold);
  } else if (gs().unlockautoroll == 0) {
    plate(canvas, kHintX, kHintY, 230, "AUTOMATIC ROLLING IS SWITCHED OFF",
          "SWITCH IT ON ON THE UNLOCKABLES SCREEN", kGold);
  }
}

}  // namespace screens
