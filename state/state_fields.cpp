/*
 * Gives automation scripts and tests access to the variables of GameState by name, each with the
 * range it may hold. One table row ties a name to a pointer to member and two bounds; a caller
 * finds the row, then passes it with a GameState to the read or write function. Both apply the
 * same rule for places and let the type held in the variant choose the conversion to or from
 * double. Nothing here keeps state of its own.
 */
#include "state/state_fields.h"

#include <array>
#include <cmath>

#include "state/game_rules.h"
#include "state/whole_number.h"

namespace state {

namespace {
using G = GameState;
// Each with the values play can give it; a script may set nothing outside
// them (a draw cursor past the draw list would write past its end).
constexpr double kMoney = 1e13;  // dollars: far beyond any play, still drawn plainly
constexpr double kCoins = 1e12;
constexpr double kTally = 2147483647;  // the largest int
// A spot's state as its number, Plain (0) to Drawn (3).
constexpr double kSpotLowest = static_cast<int>(Spot::Plain);
constexpr double kSpotHighest = static_cast<int>(Spot::Drawn);
// The text and the member come from the same token, so a row's name cannot drift from the variable
// it reaches.
#define FIELD(name, lo, hi) \
  StateField { #name, &G::name, lo, hi }
// The bounds are looser than the start-up repairs: denom takes 3 here, though it is no coin value,
// and 0, which start-up turns into 1.
const std::array kFields{
    FIELD(denom, 0, 10000),
    FIELD(music, 0, 2),
    FIELD(theme, 0, 1),
    FIELD(speedpick, 0, 3),
    FIELD(showcredits, 0, 2),
    FIELD(firstlaunch, 0, 1),
    FIELD(level, 0, 1000),
    FIELD(levelhealth, 0, 100),
    FIELD(unlockscarab, 0, 5),
    FIELD(unlockfaces, 0, 5),
    FIELD(unlockeyes, 0, 5),
    FIELD(unlockmouths, 0, 5),
    FIELD(unlockpendants, 0, 5),
    FIELD(unlockhairs, 0, 5),
    FIELD(unlockrandombonuses, 0, 1),
    FIELD(unlockautoroll, 0, 1),
    FIELD(unlockanimatedneska, 0, 1),
    FIELD(unlockhiddenbet, 0, 1),
    FIELD(unlocknoads, 0, 1),
    FIELD(credit, 0, kMoney),
    FIELD(overall, -kMoney, kMoney),
    FIELD(wins, 0, kTally),
    FIELD(losses, 0, kTally),
    FIELD(gooseeggs, 0, kTally),
    FIELD(bestwin, 0, kMoney),
    FIELD(denom2, 0, 100),
    FIELD(bet, 0, 10),
    FIELD(credits, -kCoins * 100, kCoins * 100),
    FIELD(paid, 0, kCoins),
    FIELD(session, 0, kMoney),
    FIELD(n, kSpotLowest, kSpotHighest),
    FIELD(numberspicked, 0, 10),
    FIELD(swipe, 0, 1),
    FIELD(shuffleup, 0, 10),
    FIELD(same, 0, 1),
    FIELD(z, 0, 80),
    FIELD(marked, 0, 20),
    FIELD(last, 0, 80),
    FIELD(hit, 0, 10),
    FIELD(tempsound, 0, 1),
    FIELD(ispicking, 0, 1),
    FIELD(gameover, 0, 1),
    FIELD(runthru, 0, 1),
    FIELD(bonusauto, 0, 1),
    FIELD(spins, 0, kBonusPlays),
    FIELD(bonuspaid, 0, kCoins),
    FIELD(bigbonus, 0, 1),
    FIELD(b, kSpotLowest, kSpotHighest),
    FIELD(hit2, 0, 10),
    FIELD(paid2, 0, kCoins),
    FIELD(spincount, 0, kLossesPerInterstitial - 1),
    FIELD(adisready, 0, 1),
    FIELD(sessionwagered, 0, kMoney),
    FIELD(sessionmoney, 0, kMoney),
    FIELD(sessionpercent, 0, kMoney),
    FIELD(colorchange, 0, 1),
    FIELD(statsscroll, 0, 3),
    FIELD(nextunlockable, 0, 1000),
    FIELD(levelflasher, 0, 1),
    FIELD(comingfromhome, 0, 2),
    FIELD(showinginfo, 0, 1),
    FIELD(showinginfo2, 0, 1),
    FIELD(showinginfo3, 0, 1),
    FIELD(autorollisactive, 0, 1),
};
#undef FIELD
// This counts the rows alone; a variable added to GameState without a row still compiles.
static_assert(kFields.size() == 64, "GameState has 64 variables");

}  // namespace

// An array type added to the variant needs its own line here, or its fields count as single values
// and are indexed at place 0.
int StateField::places() const {
  if (std::holds_alternative<OneBased<int, 80> GameState::*>(member)) return 80;
  if (std::holds_alternative<OneBased<Spot, 80> GameState::*>(member)) return 80;
  if (std::holds_alternative<OneBased<int, 20> GameState::*>(member)) return 20;
  return 0;
}

// Both bounds are included. Fractions pass even for whole-number fields and are rounded later: for
// bet (0 to 10), 9.6 is allowed and stored as 10, while 10.4 is refused.
bool StateField::allows(double value) const {
  return std::isfinite(value) && value >= lowest && value <= highest;
}

std::span<const StateField> stateFields() { return kFields; }

// Names match exactly, case included. The pointer leads into the static table, so the caller never
// frees it.
const StateField* findStateField(std::string_view name) {
  for (const StateField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

bool readStateField(const GameState& s, const StateField& f, int place, double& out) {
  const int places = f.places();
  // Place 0 and a single value must go together: for n, with 80 places, 0 and 81 fail, and for
  // bet, 1 fails. `out` is then left untouched.
  if ((places == 0) != (place == 0) || place < 0 || place > places) return false;
  std::visit(
      [&](auto member) {
        using M = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_arithmetic_v<M>) {
          out = static_cast<double>(s.*member);
        } else {
          // Spot is a scoped enum with no implicit conversion to double, so both kinds of array go
          // through int.
          out = static_cast<int>((s.*member)[place]);
        }
      },
      f.member);
  return true;
}

bool writeStateField(GameState& s, const StateField& f, int place, double value) {
  const int places = f.places();
  if ((places == 0) != (place == 0) || place < 0 || place > places) return false;
  // Checked before the visit, so a refused value changes nothing.
  if (!f.allows(value)) return false;
  std::visit(
      [&](auto member) {
        using M = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<M, double>) {
          s.*member = std::isfinite(value) ? value : 0;
        } else if constexpr (std::is_arithmetic_v<M>) {
          // Halves round away from zero, so 2.5 becomes 3.
          s.*member = toWhole<M>(value);
        } else {
          // A spot's state is written as its number; the range is checked above.
          using Place = std::remove_cvref_t<decltype((s.*member)[place])>;
          (s.*member)[place] = static_cast<Place>(toWhole<int>(value));
        }
      },
      f.member);
  // Only the named variable changes: marking a spot in n leaves numberspicked as it was.
  return true;
}

}  // namespace state
