/*
 * Offers preset values for the auto-stop rules as buttons on one statistics page. A rule and an
 * index pick a value from the tables; a press writes it into game().autoStop, and each step
 * compares that setting with the button's own value to find the frame. Choosing one value thus
 * releases the previous one without any link between buttons.
 */
#include "screens/auto_stop_choice.h"

#include <array>

#include "art/screen_sprites.h"
#include "art/sounds.h"
#include "platform/canvas.h"
#include "platform/number_format.h"
#include "screens/stats_pages.h"
#include "screens/stats_text.h"

namespace screens {

namespace {
using Values = std::array<double, AutoStopChoice::kChoicesPerRule>;
constexpr Values kAfterCardsValues{0, 10, 25, 50, 100, 250, 500};
constexpr Values kPaysValues{0, 10, 25, 50, 100, 500, 1000};
// This rule is a plain switch; -1 fills the unused slots and never equals the 0 or 1 that
// current() returns for it.
constexpr Values kBonusValues{0, 1, -1, -1, -1, -1, -1};
constexpr Values kCreditValues{0, 1000, 2500, 5000, 10000, 25000, 50000};

const Values& valuesOf(AutoStopChoice::Rule rule) {
  switch (rule) {
    case AutoStopChoice::kAfterCards:
      return kAfterCardsValues;
    case AutoStopChoice::kPaysTimesBet:
      return kPaysValues;
    case AutoStopChoice::kOnBonus:
      return kBonusValues;
    default:
      return kCreditValues;
  }
}

// Gives every rule's setting as a double, so that chosen() needs a single comparison; the bonus
// flag becomes 1 or 0.
double current(const state::AutoStopRules& rules, AutoStopChoice::Rule rule) {
  switch (rule) {
    case AutoStopChoice::kAfterCards:
      return rules.afterCards;
    case AutoStopChoice::kPaysTimesBet:
      return rules.paysTimesBet;
    case AutoStopChoice::kOnBonus:
      return rules.onBonus ? 1 : 0;
    default:
      return rules.creditBelow;
  }
}

// The reverse of current(): the whole-number rules are cast back to int, and the bonus flag is on
// for values above 0.
void set(state::AutoStopRules& rules, AutoStopChoice::Rule rule, double value) {
  switch (rule) {
    case AutoStopChoice::kAfterCards:
      rules.afterCards = static_cast<int>(value);
      break;
    case AutoStopChoice::kPaysTimesBet:
      rules.paysTimesBet = static_cast<int>(value);
      break;
    case AutoStopChoice::kOnBonus:
      rules.onBonus = value > 0;
      break;
    default:
      rules.creditBelow = value;
      break;
  }
}
}  // namespace

double AutoStopChoice::valueOf(Rule rule, int index) {
  // An index outside the table gives -1 instead of reading past its end.
  return index >= 0 && index < kChoicesPerRule ? valuesOf(rule)[static_cast<std::size_t>(index)]
                                               : -1;
}

std::string AutoStopChoice::labelOf(Rule rule, int index) {
  const double value = valueOf(rule, index);
  // Index 0 holds 0 in each table, so this one test labels the off button of every rule. Index 3
  // gives "50X" for the pays rule and "$5000" for the credit rule.
  if (value == 0) return "OFF";
  switch (rule) {
    case kOnBonus:
      return "ON";
    case kPaysTimesBet:
      return std::to_string(static_cast<int>(value)) + "X";
    case kCreditBelow:
      return "$" + std::to_string(static_cast<int>(value));
    default:
      return std::to_string(static_cast<int>(value));
  }
}

void AutoStopChoice::onCreate() {
  setSprite(art::kLookButton);
  // The label is built once, while the frame is refreshed each step.
  label_ = labelOf(rule_, index_);
  onStep();
}

bool AutoStopChoice::onShow() const { return game().statsPage == kAutoStopPage; }

bool AutoStopChoice::chosen() const {
  // Exact comparison works for values stored by set(), because the table entries are whole numbers
  // that a double holds exactly.
  return current(game().autoStop, rule_) == valueOf(rule_, index_);
}

void AutoStopChoice::onStep() {
  visible = onShow();
  // Locked takes precedence over chosen.
  frame = locked() ? 2 : chosen() ? 1 : 0;
}

void AutoStopChoice::onPress() {
  // The page is tested here too, so a button whose page is not showing ignores presses.
  if (!onShow() || locked() || chosen()) return;
  playSound(art::kMenuSelect);
  set(game().autoStop, rule_, valueOf(rule_, index_));
}

void AutoStopChoice::onDraw(platform::Canvas& canvas) {
  if (!visible) return;
  Object::onDraw(canvas);
  statsText(canvas, label_, art::lookButtonInk(static_cast<int>(frame)), x, y - 10,
            platform::Align::Center, art::kPanelFace);
}

}  // namespace screens
