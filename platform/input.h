#pragma once
#include <cstdint>

namespace platform {

// The desktop's keys for the game's controls; a backend maps its keyboard to them.
enum class GameKey : std::uint8_t {
  None,
  Start,
  BetOne,
  BetMax,
  QuickPick,
  Erase,
  Speed,
  CreditSwitch,
  AutoRoll,
  Home,
  Unlockables,
  Help,
};

// What the player did, in logical screen pixels. The mouse is a touch on the
// desktop; Backspace, Escape and the phone's back button are the back key.
struct InputEvent {
  enum class Type : std::uint8_t { Down, Move, Up, Back, Quit, Key };
  Type type;
  double x = 0;
  double y = 0;
  // A move that jumps to its point without passing over what lies between
  // (scripted drags); a finger's moves sweep the path between.
  bool jump = false;
  GameKey key = GameKey::None;  // for Type::Key
};

}  // namespace platform
