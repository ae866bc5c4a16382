#pragma once
#include <optional>
#include <string>

#include "keno/history_verifier.h"
#include "screens/stats_pages.h"
#include "screens/stats_panel.h"

namespace screens {

// The chi-square tests of the recorded draws and of the player's catches, with a plain reading of
// each, and how many recorded cards verify: their balls recomputed from their seeds, a few
// hundred records a frame so that a full history costs no frame.
class FairnessPanel final : public StatsPanel {
  KENO_KIND(FairnessPanel)

 public:
  static constexpr std::size_t kRecordsAFrame = 100;

  FairnessPanel() : StatsPanel(kFairPage) {}
  void onCreate() override;
  void onStep() override;
  void onDraw(platform::Canvas& canvas) override;

 private:
  void compose(platform::Canvas& canvas) const override;
  std::string verifiedLine() const;
  std::optional<keno::HistoryVerifier> verifier_;
};

}  // namespace screens
