#pragma once
#include <string>

#include "state/game.h"

namespace keno {

// Says for a few seconds why automatic rolling stopped by itself. It only
// shows: nothing waits for it.
class AutoStopNotice final : public state::GameObject {
  KENO_KIND(AutoStopNotice)

 public:
  static constexpr double kShowSeconds = 4.0;

  void onCreate() override;
  void onTimer(int timer) override;
  void onDraw(platform::Canvas& canvas) override;
  void say(std::string reason) { reason_ = std::move(reason); }
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

}  // namespace keno
