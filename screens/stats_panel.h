#pragma once
#include "keno/player_stats.h"
#include "keno/return_band.h"
#include "screens/panel_picture.h"
#include "state/game.h"

namespace screens {

// What the statistics screen's panels share: the page each belongs to, the
// figures (worked out once when the screen starts), and the panel's drawing,
// composed from them once and drawn while its page is on show.
class StatsPanel : public state::GameObject {
 public:
  void onCreate() override { recompose(); }
  void onDraw(platform::Canvas& canvas) override;

 protected:
  explicit StatsPanel(int page) : page_(page) {}
  bool onShow() const { return game().statsPage == page_; }
  const keno::PlayerStats& stats() const;
  const keno::ReturnBand& band() const;
  // Makes the drawing again, for a panel whose choices changed.
  void recompose();
  virtual void compose(platform::Canvas& canvas) const = 0;

 private:
  int page_;
  PanelPicture picture_;
};

}  // namespace screens
