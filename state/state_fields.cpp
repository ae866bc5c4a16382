#include "state/state_fields.h"

#include <array>
#include <cmath>

#include "state/whole_number.h"

namespace state {

namespace {
using G = GameState;
#define FIELD(name) StateField{#name, &G::name}
const std::array kFields{
    FIELD(denom),          FIELD(music),          FIELD(theme),
    FIELD(speedpick),      FIELD(showcredits),    FIELD(firstlaunch),
    FIELD(level),          FIELD(levelhealth),    FIELD(unlockscarab),
    FIELD(unlockfaces),    FIELD(unlockeyes),     FIELD(unlockmouths),
    FIELD(unlockpendants), FIELD(unlockhairs),    FIELD(unlockrandombonuses),
    FIELD(unlockautoroll), FIELD(unlockanimatedneska), FIELD(unlockhiddenbet),
    FIELD(unlocknoads),    FIELD(credit),         FIELD(overall),
    FIELD(wins),           FIELD(losses),         FIELD(gooseeggs),
    FIELD(bestwin),        FIELD(denom2),         FIELD(bet),
    FIELD(credits),        FIELD(paid),           FIELD(session),
    FIELD(n),              FIELD(numberspicked),  FIELD(swipe),
    FIELD(shuffleup),      FIELD(same),           FIELD(z),
    FIELD(marked),         FIELD(last),           FIELD(hit),
    FIELD(tempsound),      FIELD(ispicking),      FIELD(gameover),
    FIELD(runthru),        FIELD(bonusauto),      FIELD(spins),
    FIELD(bonuspaid),      FIELD(bigbonus),       FIELD(b),
    FIELD(hit2),           FIELD(paid2),          FIELD(spincount),
    FIELD(adisready),      FIELD(sessionwagered), FIELD(sessionmoney),
    FIELD(sessionpercent), FIELD(colorchange),    FIELD(statsscroll),
    FIELD(nextunlockable), FIELD(levelflasher),   FIELD(comingfromhome),
    FIELD(showinginfo),    FIELD(showinginfo2),   FIELD(showinginfo3),
    FIELD(autorollisactive),
};
#undef FIELD
static_assert(kFields.size() == 64, "GameState has 64 variables");

}  // namespace

int StateField::places() const {
  if (std::holds_alternative<OneBased<int, 80> GameState::*>(member)) return 80;
  if (std::holds_alternative<OneBased<int, 20> GameState::*>(member)) return 20;
  return 0;
}

std::span<const StateField> stateFields() { return kFields; }

const StateField* findStateField(std::string_view name) {
  for (const StateField& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

bool readStateField(const GameState& s, const StateField& f, int place, double& out) {
  const int places = f.places();
  if ((places == 0) != (place == 0) || place < 0 || place > places) return false;
  std::visit(
      [&](auto member) {
        using M = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_arithmetic_v<M>) {
          out = static_cast<double>(s.*member);
        } else {
          out = (s.*member)[place];
        }
      },
      f.member);
  return true;
}

bool writeStateField(GameState& s, const StateField& f, int place, double value) {
  const int places = f.places();
  if ((places == 0) != (place == 0) || place < 0 || place > places) return false;
  std::visit(
      [&](auto member) {
        using M = std::remove_cvref_t<decltype(s.*member)>;
        if constexpr (std::is_same_v<M, double>) {
          s.*member = std::isfinite(value) ? value : 0;
        } else if constexpr (std::is_arithmetic_v<M>) {
          s.*member = toWhole<M>(value);
        } else {
          (s.*member)[place] = toWhole<int>(value);
        }
      },
      f.member);
  return true;
}

}  // namespace state
