#pragma once
#include "state/game.h"

namespace screens {

// The list of the desktop's keys, shown over any screen by F1 until F1 again.
// It only shows.
class KeyHelp final : public state::GameObject {
  KENO_KIND(KeyHelp)

 public:
  void onCreate() override { setLayer(-9); }
  void onDraw(platform::Canvas& canvas) override;
};

}  // namespace screens
