#include "screens/win_presentation.h"

#include <cmath>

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

// The plaque lies over the card's upper block, clear of the buttons below it.
constexpr double kPlaqueX = 545, kPlaqueY = 200;
// A small win's amount sits in the band between the card's blocks, left of the
// prompt and on its baseline.
constexpr double kAmountX = 312, kAmountY = 310;
constexpr platform::Color kGold{255, 213, 74};
}  // namespace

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
  if (tier_ == WinTier::Amount) {
    drawAmount(canvas);
    return;
  }
  if (celebrating_) canvas.sprite(art::kWinRays, 0, 541, 320);
  drawPlaque(canvas, tier_ == WinTier::Celebration);
}

void WinPresentation::drawAmount(platform::Canvas& canvas) const {
  const NumberLine line("WIN ", static_cast<double>(gs().paid));
  canvas.text(line, art::kPromptFace, kGold, kAmountX, kAmountY, Align::Center);
}

void WinPresentation::drawPlaque(platform::Canvas& canvas, bool big) const {
  const state::GameState& s = gs();
  double scale = 1.0;
  if (celebrating_) {
    const double phase = static_cast<double>(age_) / platform::frames(kPulse);
    scale = 1.0 + 0.05 * std::sin(phase * 6.283185307);
  }
  canvas.sprite(art::kWinPlaque, 0, kPlaqueX, kPlaqueY, 1.0, scale, scale);
  const bool top = s.numberspicked >= keno::kMinSpots && s.numberspicked <= keno::kMaxSpots &&
                   keno::topAward(keno::payRow(s.numberspicked), s.hit);
  const char* caption = top ? "TOP AWARD" : big ? "BIG WIN" : "WIN";
  canvas.text(caption, art::kTitleFace, kGold, kPlaqueX, kPlaqueY - 55, Align::Center);
  canvas.text(platform::screenNumber(static_cast<double>(s.paid)), art::kOverlayCaptionFace,
              colors::kWhite, kPlaqueX, kPlaqueY - 24, Align::Center);
  const double times = s.bet > 0 ? static_cast<double>(s.paid) / s.bet : 0;
  canvas.text(NumberLine("COINS  -  ", times, " TIMES THE BET"), art::kPanelFace, kGold, kPlaqueX,
              kPlaqueY + 30, Align::Center);
}

}  // namespace screens
