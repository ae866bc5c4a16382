#pragma once
#include <cstdint>

namespace platform {

// What the player did, in logical screen pixels. The mouse is a touch on the
// desktop; Backspace, Escape and the phone's back button are the back key.
struct InputEvent {
  enum class Type : std::uint8_t { Down, Move, Up, Back, Quit };
  Type type;
  double x = 0;
  double y = 0;
  // A move that jumps to its point without passing over what lies between
  // (scripted drags); a finger's moves sweep the path between.
  bool jump = false;
};

}  // namespace platform
