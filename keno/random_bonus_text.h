#pragma once
#include "state/game.h"

namespace keno {

// The banner that announces a random bonus after a losing card. While it is on
// show the bet buttons are refused.
class RandomBonusText final : public state::GameObject {
  KENO_KIND(RandomBonusText)
};

}  // namespace keno
