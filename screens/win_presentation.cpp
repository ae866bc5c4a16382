#include "screens/win_presentation.h"

#include <cmath>
#include <cstdlib>

#include "art/fonts.h"
#include "art/sprites.h"
#include "keno/pay_table.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "screens/number_line.h"

namespace screens {

using platform::Align;
namespace colors = platform::colors;

namespace {
constexpr long long kPlaqueTimesBet = 10;
constexpr long long kCelebrationTimesBet = 50;
constexpr double kCelebration = 3.0;
// Automatic rolling starts the next card 2 s after a win; the burst ends first.
constexpr double kCelebrationWhileRolling = 1.8;
constexpr double kPulse = 0.6;  // seconds per swell of the plaque while celebrating
// In front of the spots and the markers, behind the panels and the doors.
constexpr int kPresentationLayer = -4;

// The plaque is the size of four spots by two, so that it fits among the
// card's spots wherever no hit stands.
constexpr double kPlaqueScale = 0.58;
constexpr double kPlaqueHalfWidth = 220 * kPlaqueScale, kPlaqueHalfHeight = 65 * kPlaqueScale;
constexpr double kSpotHalfWidth = 30, kSpotHalfHeight = 24;
constexpr int kColumns = 10, kPlaqueColumns = 4;
// A small win's amount sits in the band between the card's blocks, left of the
// prompt and on its baseline.
constexpr double kAmountX = 312, kAmountY = 310;
constexpr platform::Color kGold{255, 213, 74};

// Over the spots from `column` and `row`, four wide and two high.
keno::Point plaqueCentre(int row, int column) {
  const keno::Point topLeft = keno::spotCentre(row * kColumns + column + 1);
  const keno::Point bottomRight = keno::spotCentre((row + 1) * kColumns + column + kPlaqueColumns);
  return {(topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2};
}

bool coversSpot(keno::Point plaque, int number) {
  const keno::Point spot = keno::spotCentre(number);
  return std::abs(plaque.x - spot.x) < kPlaqueHalfWidth + kSpotHalfWidth &&
         std::abs(plaque.y - spot.y) < kPlaqueHalfHeight + kSpotHalfHeight;
}
}  // namespace

std::optional<keno::Point> plaqueClearOfHits(
    const state::OneBased<state::Spot, keno::kSpots>& spots) {
  // The middle of the upper block first, then outwards and down.
  constexpr int kColumnOrder[] = {3, 2, 4, 1, 5, 0, 6};
  constexpr int kRowOrder[] = {0, 1, 2, 4, 5, 6};
  for (int row : kRowOrder) {
    for (int column : kColumnOrder) {
      const keno::Point centre = plaqueCentre(row, column);
      bool clear = true;
      for (int k = 1; k <= keno::kSpots && clear; ++k)
        clear = spots[k] != state::Spot::Hit || !coversSpot(centre, k);
      if (clear) return centre;
    }
  }
  return std::nullopt;
}

WinTier winTier(long long paid, int bet, int spots, int hits) {
  if (paid <= 0) return WinTier::None;
  const bool top = spots >= keno::kMinSpots && spots <= keno::kMaxSpots &&
                   keno::topAward(keno::payRow(spots), hits);
  const long long stake = bet > 0 ? bet : 1;
  if (top || paid >= kCelebrationTimesBet * stake) return WinTier::Celebration;
  if (paid >= kPlaqueTimesBet * stake) return WinTier::Plaque;
  return WinTier::Amount;
}

void WinPresentation::onCreate() { setLayer(kPresentationLayer); }

void WinPresentation::onStep() {
  const state::GameState& s = gs();
  const bool onShow = s.gameover == 1 && s.ispicking == 0 && s.paid > 0;
  if (onShow && !showing_) {
    tier_ = winTier(s.paid, s.bet, s.numberspicked, s.hit);
    celebrating_ = tier_ == WinTier::Celebration;
    plaqueAt_ = plaqueClearOfHits(s.n);
    age_ = 0;
  }
  showing_ = onShow;
  if (!showing_) return;
  age_ += 1;
  const double length = s.autorollisactive == 1 ? kCelebrationWhileRolling : kCelebration;
  if (age_ >= platform::frames(length)) celebrating_ = false;
}

// Any touch cuts the burst short; the plaque stays with the card.
void WinPresentation::onRelease() { celebrating_ = false; }

void WinPresentation::onDraw(platform::Canvas& canvas) {
  if (!showing_) return;
  // With hits wherever a plaque could stand, the band carries the win alone.
  if (tier_ == WinTier::Amount || !plaqueAt_) {
    drawAmount(canvas);
    return;
  }
  drawPlaque(canvas, tier_ == WinTier::Celebration);
}

// A pay of exactly the bet gives the stake back: nothing is won.
void WinPresentation::drawAmount(platform::Canvas& canvas) const {
  const state::GameState& s = gs();
  if (s.paid == s.bet) {
    canvas.text("BET BACK", art::kPromptFace, colors::kWhite, kAmountX, kAmountY, Align::Center);
    return;
  }
  const char* word = tier_ == WinTier::Celebration ? "BIG WIN " : "WIN ";
  const NumberLine line(word, static_cast<double>(s.paid));
  canvas.text(line, art::kPromptFace, kGold, kAmountX, kAmountY, Align::Center);
}

void WinPresentation::drawPlaque(platform::Canvas& canvas, bool big) const {
  const state::GameState& s = gs();
  double scale = 1.0;
  if (celebrating_) {
    const double phase = static_cast<double>(age_) / platform::frames(kPulse);
    scale = 1.0 + 0.05 * std::sin(phase * 6.283185307);
  }
  const double x = plaqueAt_->x, y = plaqueAt_->y;
  canvas.sprite(art::kWinPlaque, 0, x, y, 1.0, kPlaqueScale * scale, kPlaqueScale * scale);
  const bool top = s.numberspicked >= keno::kMinSpots && s.numberspicked <= keno::kMaxSpots &&
                   keno::topAward(keno::payRow(s.numberspicked), s.hit);
  const char* caption = top ? "TOP AWARD" : big ? "BIG WIN" : "WIN";
  canvas.text(caption, art::kPanelFace, kGold, x, y - 33, Align::Center);
  canvas.text(platform::screenNumber(static_cast<double>(s.paid)), art::kTitleFace, colors::kWhite,
              x, y - 17, Align::Center);
  const double times = s.bet > 0 ? static_cast<double>(s.paid) / s.bet : 0;
  canvas.text(NumberLine("COINS  -  ", times, " TIMES THE BET"), art::kPanelFace, kGold, x, y + 14,
              Align::Center);
}

}  // namespace screens
