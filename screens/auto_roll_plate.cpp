/*
 * Builds the stop-rule text and draws the plate for automatic rolling. onStep compares each
 * frame's rolling and picking state with the last one's to count cards, and keeps the rule line
 * made at switch-on. onDraw shows those stored values only while rolling is active.
 */
#include "screens/auto_roll_plate.h"

#include <vector>

#include "art/fonts.h"
#include "platform/canvas.h"
#include "platform/number_format.h"
#include "screens/number_line.h"

namespace screens {

using platform::Align;

namespace {
constexpr int kPlateLayer = -9;  // with the other notices, in front of the card
// The night sky right of the banner advertisement.
constexpr double kX = 837, kTop = 2, kHalfWidth = 118, kHeight = 74;
constexpr platform::Color kPlate{5, 10, 28, 238};
constexpr platform::Color kRim{212, 160, 23};
constexpr platform::Color kGold{255, 213, 74};

std::string joined(const std::vector<std::string>& parts) {
  std::string line;
  for (const std::string& part : parts) line += (line.empty() ? "" : ", ") + part;
  return line;
}
}  // namespace

std::string stopRuleLine(const state::AutoStopRules& rules) {
  const std::string credit = "$" + std::string(platform::screenNumber(rules.creditBelow).view());
  std::vector<std::string> full, brief;
  if (rules.afterCards > 0) {
    full.push_back("AFTER " + std::to_string(rules.afterCards) + " CARDS");
    brief.push_back(std::to_string(rules.afterCards) + " CARDS");
  }
  if (rules.onBonus) {
    full.push_back("AT A BONUS ROUND");
    brief.push_back("BONUS");
  }
  if (rules.paysTimesBet > 0) {
    full.push_back("AT A WIN OF " + std::to_string(rules.paysTimesBet) + "X THE BET");
    brief.push_back(std::to_string(rules.paysTimesBet) + "X WIN");
  }
  if (rules.creditBelow > 0) {
    full.push_back("WITH CREDIT BELOW " + credit);
    brief.push_back("BELOW " + credit);
  }
  // A single rule gets its full wording, several share the line in brief: 10 cards alone gives
  // "STOPS AFTER 10 CARDS", with the bonus rule added "STOPS: 10 CARDS, BONUS".
  if (full.empty()) return {};
  if (full.size() == 1) return "STOPS " + full.front();
  return "STOPS: " + joined(brief);
}

void AutoRollPlate::onCreate() { setLayer(kPlateLayer); }

// A card starts when `ispicking` rises; the switch-on starts one in the same
// frame, which counts as the first.
void AutoRollPlate::onStep() {
  const state::GameState& s = gs();
  const bool on = s.autorollisactive == 1;
  // Switch-on restarts the count; rules changed while rolling runs do not show until the next
  // switch-on.
  if (on && !wasOn_) {
    cards_ = s.ispicking == 1 ? 1 : 0;
    stopRule_ = stopRuleLine(game().autoStop);
  } else if (on && lastPicking_ == 0 && s.ispicking == 1) {
    cards_ += 1;
  }
  // Stored while rolling is off too, so the next frame's changes are judged against this frame and
  // a card that stays at 1 counts once.
  wasOn_ = on;
  lastPicking_ = s.ispicking;
}

void AutoRollPlate::onDraw(platform::Canvas& canvas) {
  if (gs().autorollisactive != 1) return;
  // The rim fills the whole area first; the plate, inset by 1, leaves it showing as a border.
  canvas.rect(kX - kHalfWidth, kTop, kX + kHalfWidth, kTop + kHeight, kRim);
  canvas.rect(kX - kHalfWidth + 1, kTop + 1, kX + kHalfWidth - 1, kTop + kHeight - 1, kPlate);
  const NumberLine count("AUTO: ", cards_, cards_ == 1 ? " CARD PLAYED" : " CARDS PLAYED");
  canvas.text(count, art::kButtonFace, kGold, kX, kTop + 3, Align::Center);
  canvas.text("TOUCH AUTO TO STOP", art::kPanelFace, platform::colors::kWhite, kX, kTop + 32,
              Align::Center);
  if (!stopRule_.empty())
    canvas.text(stopRule_, art::kPanelFace, kGold, kX, kTop + 52, Align::Center);
}

}  // namespace screens
