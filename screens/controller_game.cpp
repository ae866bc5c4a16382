/*
 * Runs the game screen's timers and back key and paints its read-outs. Start and release are
 * handed on to shared functions in the state code. Drawing reads the game state afresh each time
 * and changes none of it; the one state field written here directly is colorchange, which the
 * flasher timer flips and the pay column turns into red or green ink. Several read-outs share the
 * same places on the stage, so the conditions at the top of the drawing methods decide which of
 * them shows.
 */
#include "screens/controller_game.h"

#include "art/fonts.h"
#include "art/sounds.h"
#include "keno/denomination_button.h"
#include "keno/pay_table.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "platform/number_format.h"
#include "screens/home_button.h"
#include "screens/number_line.h"
#include "screens/screens.h"
#include "state/game_rules.h"
#include "state/game_screen_start.h"

namespace screens {

using platform::Align;
using platform::Canvas;
namespace colors = platform::colors;

namespace {
constexpr std::size_t kCommitmentDigits = 12;
constexpr platform::Color kCommitmentInk{190, 205, 235};
}  // namespace

void ControllerGame::onScreenStart() { state::runGameScreenStart(game(), *this); }

void ControllerGame::onRelease() { state::runGameScreenRelease(game()); }

// The phone's back button leaves as Home does, without the click.
void ControllerGame::onBackKey() {
  // The refusal must be asked before anything is left; when it holds, the back key does nothing.
  if (leavingGameScreenRefused(world(), gs())) return;
  leaveGameScreen(game(), kGameStart);
}

void ControllerGame::onTimer(int timer) {
  state::GameState& s = gs();
  switch (timer) {
    case kFlasher:
      // Steps 0 to 1, then 1 to 2 and at once back to 0, so the flag changes once a second and a
      // full flash takes two. The timer is set again on each turn to keep the flash going.
      s.colorchange += 1;
      if (s.colorchange == 2) s.colorchange = 0;
      setTimer(kFlasher, platform::frames(1.0));
      break;
    case kShowBanner:
      game().ads.bannerShow();
      break;
    case kStopTitleMusic:
      // The title screen releases the tune's samples as soon as it starts playing, so stopping it
      // here is also what lets them go early.
      game().audio.stop(art::kEgyptianMusic1);
      break;
    default:
      break;
  }
}

void ControllerGame::onDraw(Canvas& canvas) {
  drawCaptions(canvas);
  drawCoinValue(canvas);
  drawValues(canvas);
  drawPrompt(canvas);
  drawPayColumn(canvas);
  drawLastNumberCaption(canvas);
  // Comes after the pay column because its plate has to cover what was painted in that corner
  // before it.
  drawBonusReadOuts(canvas);
  drawCommitment(canvas);
}

// In the free corner left of the banner: the commitment of the card in play,
// or between cards that of the next, fixed before the player marks it. Its
// first 12 hex digits; the history holds it whole.
void ControllerGame::drawCommitment(Canvas& canvas) const {
  const state::Game& g = game();
  // Bonus plays count as part of the card, so its commitment stays up through them even when no
  // ball is falling. The same flag picks both number and digest, which keeps the two from
  // different cards apart.
  const bool inPlay = gs().ispicking != 0 || gs().bonusauto != 0;
  const std::uint64_t card = inPlay ? g.card.card : g.nextSeed.card;
  std::string hex = inPlay ? g.card.commitment : g.nextSeed.commitment;
  // Must come before the resize, which would turn an empty string into 12 null characters.
  if (card == 0 || hex.empty()) return;
  hex.resize(kCommitmentDigits);
  // Only the letters are raised, so 3fa becomes 3FA. The string is a local copy, and the stored
  // commitment keeps its case and full length.
  for (char& c : hex)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  const auto face = art::kPanelFace;
  canvas.text("CARD " + std::to_string(card) + " SEED'S SHA-256", face, kCommitmentInk, 12, 10,
              Align::Left);
  canvas.text(hex + "...", face, kCommitmentInk, 12, 32, Align::Left);
}

void ControllerGame::drawCaptions(Canvas& canvas) const {
  const auto face = art::kBoxCaptionFace;
  canvas.text("BET", face, colors::kWhite, 230, 553, Align::Left);
  canvas.text("PAID", face, colors::kWhite, 425, 553, Align::Left);
  canvas.text("CREDIT", face, colors::kWhite, 620, 553, Align::Left);
  canvas.text("MARKED", face, colors::kWhite, 25, 455, Align::Left);
  // The caption moves right by 100 once the avatar is unlocked, leaving free the left edge above
  // the place where the classic room puts it. The value stays right-aligned at 195 either way.
  canvas.text("HIT", face, colors::kWhite, gs().unlockanimatedneska == 1 ? 125 : 25, 505,
              Align::Left);
}

void ControllerGame::drawCoinValue(Canvas& canvas) const {
  // With auto roll unlocked the value rises by 25, away from the auto roll button that the classic
  // room places below it at y 604.
  const double y = gs().unlockautoroll == 1 ? 545 : 570;
  const platform::NumberText value = keno::coinValueText(gs().denom);
  canvas.text(value, art::kCoinValueFace, colors::kBlack, 913 + 2, y + 2, Align::Center);
  canvas.text(value, art::kCoinValueFace, colors::kWhite, 913, y, Align::Center);
}

void ControllerGame::drawValues(Canvas& canvas) const {
  const state::GameState& s = gs();
  const auto face = art::kReadOutFace;
  canvas.text(platform::screenNumber(s.bet), face, colors::kWhite, 390, 551, Align::Right);
  canvas.text(platform::screenNumber(static_cast<double>(s.paid)), face, colors::kWhite, 585, 551,
              Align::Right);
  // Credits and money share one box and one right edge at 845; the dollar sign alone tells them
  // apart.
  if (s.showcredits == 1) {
    canvas.text(platform::screenNumber(static_cast<double>(s.credits)), face, colors::kWhite, 845,
                551, Align::Right);
  } else {
    canvas.text(NumberLine("$", s.credit), face, colors::kWhite, 845, 551, Align::Right);
  }
  canvas.text(platform::screenNumber(s.numberspicked), face, colors::kWhite, 195, 452,
              Align::Right);
  canvas.text(platform::screenNumber(s.hit), face, colors::kWhite, 195, 502, Align::Right);
}

void ControllerGame::drawPrompt(Canvas& canvas) const {
  const state::GameState& s = gs();
  // BallCallOut writes its ball count in this same band while ispicking is 1, so the prompt gives
  // way during a draw.
  if (s.ispicking != 0) return;
  canvas.text(
      s.session == 0 ? "MAKE BET - MARK SPOTS AND TOUCH START" : "CHANGE BET OR TOUCH START",
      art::kPromptFace, colors::kWhite, 545, 310, Align::Center);
}

void ControllerGame::drawPayColumn(Canvas& canvas) const {
  const state::GameState& s = gs();
  const auto face = art::kReadOutFace;
  canvas.text("HITS", face, colors::kGreen, 25, 120, Align::Left);
  canvas.text("OPS", face, colors::kGreen, 890, 120, Align::Left);
  canvas.text("V 3.1", face, colors::kGreen, 887, 498, Align::Left);
  canvas.text("WIN", face, colors::kGreen, 195, 120, Align::Right);
  // A pay row is looked up only for a playable number of spots; outside that range the headings
  // stand alone.
  if (s.numberspicked < keno::kMinSpots || s.numberspicked > keno::kMaxSpots) return;
  const keno::PayRow& row = keno::payRow(s.numberspicked);
  double y = 150;
  // The first paying row is at y 150 and each further hit lies 23 lower: if wins start at 3 hits,
  // the row for 5 is at 196.
  for (int hits = row.winsFrom; hits <= row.spots; ++hits, y += 23) {
    // Painted before the figures, which would otherwise vanish under the bar.
    if (s.hit == hits) drawWinningRowHighlight(canvas, y);
    const bool flashing = s.colorchange == 1 && s.hit == hits;
    const platform::Color ink = flashing ? colors::kRed : colors::kGreen;
    // Bonus plays show doubled pays, in step with the ALL WINS x2 line: a bet of 4 at a multiplier
    // of 3 reads 12 on a card and 24 in a bonus play.
    const double pay =
        static_cast<double>(s.bet) * keno::multiplier(row, hits) * (s.bonusauto == 1 ? 2 : 1);
    canvas.text(platform::screenNumber(hits), face, ink, 25, y, Align::Left);
    canvas.text(platform::screenNumber(pay), face, ink, 195, y, Align::Right);
  }
}

// A dark bar with gold edges behind the row the hits have reached, steady under
// the flash, so the row reads in red and in green alike.
void ControllerGame::drawWinningRowHighlight(Canvas& canvas, double rowTop) const {
  constexpr platform::Color kBar{10, 7, 3}, kEdge{212, 160, 23};
  // For the row at 150 the bar runs from 147 to 171, ending 2 pixels short of the next row's
  // figures at 173.
  const double top = rowTop - 3, bottom = rowTop + 21;
  canvas.rect(17, top, 203, bottom, kBar);
  canvas.rect(17, top, 203, top + 1, kEdge);
  canvas.rect(17, bottom - 1, 203, bottom, kEdge);
}

void ControllerGame::drawLastNumberCaption(Canvas& canvas) const {
  const state::GameState& s = gs();
  // In a bonus play this corner belongs to the plate and play counts of drawBonusReadOuts, so the
  // caption keeps out.
  if (s.gameover != 1 || s.bonusauto != 0) return;
  canvas.text("LAST", art::kReadOutFace, colors::kCyan, 142, 376, Align::Center);
  canvas.text("NUMBER", art::kReadOutFace, colors::kCyan, 142, 394, Align::Center);
}

void ControllerGame::drawBonusReadOuts(Canvas& canvas) const {
  const state::GameState& s = gs();
  if (s.bonusauto != 1) return;
  // The bonus read-outs take the legend's place while its marker is hidden, so
  // its empty ring goes under a plate of the panel's own dark.
  canvas.rect(16, 318, 204, 414, platform::Color{49, 33, 12});
  const auto face = art::kReadOutFace;
  canvas.text(NumberLine("BONUS CREDITS WON = ", static_cast<double>(s.bonuspaid)), face,
              colors::kLightGreen, 545, 311, Align::Center);
  canvas.text("ALL WINS x2", face, colors::kYellow, 111, 328, Align::Center);
  canvas.text(NumberLine("PLAYS: ", s.spins), face, colors::kWhite, 111, 366, Align::Center);
  // Worked out from spins, so the two counts add up to kBonusPlays.
  canvas.text(NumberLine("PLAYS LEFT: ", state::kBonusPlays - s.spins), face, colors::kWhite, 111,
              388, Align::Center);
}

}  // namespace screens
