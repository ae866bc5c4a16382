#include "screens/play_notice.h"

#include <array>
#include <optional>

#include "art/fonts.h"
#include "keno/bonus_doors.h"
#include "keno/card_sequences.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "progression/neska_flying.h"
#include "progression/unlock_ladder.h"
#include "screens/number_line.h"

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

// The spots ignore a touch before a bet; this says why.
void PlayNotice::onPress() {
  const state::GameState& s = gs();
  if (s.bet == 0 && s.ispicking == 0 && s.gameover == 0) hintAge_ = 0;
}

void PlayNotice::onDraw(Canvas& canvas) {
  drawDoorWords(canvas);
  drawLevelUp(canvas);
  drawTopUp(canvas);
  drawNoBetHint(canvas);
}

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
  plate(canvas, kRightSkyX, 2, 115, NumberLine("+$", keno::kTopUp, " PLAY MONEY"),
        "LOW PLAY MONEY IS TOPPED UP", kGold);
}

void PlayNotice::drawNoBetHint(Canvas& canvas) const {
  if (hintAge_ < 0 || gs().bet != 0) return;
  plate(canvas, 545, 412, 230, "TOUCH BET ONE OR BET MAX FIRST", "THEN MARK 3 TO 10 SPOTS", kGold);
}

}  // namespace screens
