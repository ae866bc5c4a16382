#pragma once
#include <span>
#include <string_view>
#include <variant>

#include "state/game_state.h"

namespace state {

// The variables of GameState by name, for automation scripts and tests.
struct StateField {
  std::string_view name;
  std::variant<int GameState::*, long long GameState::*, double GameState::*,
               OneBased<int, 80> GameState::*, OneBased<int, 20> GameState::*,
               OneBased<Spot, 80> GameState::*>
      member;
  // The values it may hold (each place of an array alike).
  double lowest;
  double highest;
  // 0 for a single value, else the number of places (counted from 1).
  int places() const;
  bool allows(double value) const;
};

std::span<const StateField> stateFields();
const StateField* findStateField(std::string_view name);

// Reads or writes one value; `place` is 0 for a single value, 1.. for arrays.
// False when the place does not exist or the value lies outside the field's
// range (nothing is written then).
bool readStateField(const GameState& s, const StateField& f, int place, double& out);
bool writeStateField(GameState& s, const StateField& f, int place, double value);

}  // namespace state
