#pragma once
#include "platform/sprite.h"
#include "state/game.h"

namespace progression {

// A help button: each press opens or closes its panel, with a click either
// way. Its flag says whether the panel is open; the button shows frame 1 then.
class HelpButton : public state::GameObject {
 public:
  void onCreate() override;
  void onStep() override;
  void onPress() override;

 protected:
  HelpButton(platform::SpriteId look, int state::GameState::*flag, int layer)
      : look_(look), flag_(flag), layer_(layer) {}

 private:
  // The panel picture, created at its place and removed again.
  virtual void openPanel() = 0;
  virtual void closePanel() = 0;

  platform::SpriteId look_;
  int state::GameState::*flag_;
  int layer_;
};

// The help button of one panel kind, which names its own place.
template <class Panel>
class PanelHelpButton : public HelpButton {
 protected:
  using HelpButton::HelpButton;

 private:
  void openPanel() override { world().template create<Panel>(Panel::kX, Panel::kY); }
  void closePanel() override { world().template removeAll<Panel>(); }
};

}  // namespace progression
