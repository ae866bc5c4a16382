#include "screens/controller.h"

#include <algorithm>

#include "art/fonts.h"
#include "art/sounds.h"
#include "keno/denomination_button.h"
#include "platform/canvas.h"
#include "platform/frames.h"
#include "platform/number_format.h"
#include "progression/its_locked.h"
#include "progression/unlock_ladder.h"
#include "screens/level_gauge.h"
#include "screens/start_up_notice.h"
#include "screens/transitions_in.h"

namespace screens {

using platform::Align;
using platform::Canvas;
namespace colors = platform::colors;

namespace {
// The badge sits 4 px right of and 27 px below its button's position.
constexpr double kBadgeDx = 4;
constexpr double kBadgeDy = 27;

constexpr double kTitleMusicGain = 0.5;
constexpr double kStatisticsSeconds = 3.0;
constexpr double kTitleMusicDelaySeconds = 0.1;

// The credit plate at the top of the backdrop holds the credit and the statistics.
constexpr double kPlateCentreX = 480;
constexpr double kCreditY = 10;
constexpr double kStatisticsY = 46;
// The caption stands over the avatar (see game_start_layout.cpp).
constexpr double kAvatarCaptionX = 480;
constexpr double kAvatarCaptionY = 112;
constexpr double kAvatarCaptionLine = 30;
// The level block, in the shaded patch of sky under the moon.
constexpr double kLevelX = 632;
constexpr double kCurrentLevelY = 214;
constexpr double kGaugeTop = 252;
constexpr double kGaugeWidth = 290;
constexpr double kGaugeHeight = 24;
constexpr double kNextUnlockY = 286;

// A line of text built in a fixed buffer, so drawing never allocates.
class TextLine {
 public:
  TextLine& operator<<(std::string_view text) {
    const int room = static_cast<int>(sizeof buf_) - len_ - 1;
    const int n = std::min(room, static_cast<int>(text.size()));
    for (int i = 0; i < n; ++i) buf_[len_ + i] = text[static_cast<std::size_t>(i)];
    len_ += n;
    return *this;
  }
  TextLine& operator<<(double number) { return *this << platform::screenNumber(number).view(); }
  operator std::string_view() const { return {buf_, static_cast<std::size_t>(len_)}; }

 private:
  char buf_[64];
  int len_ = 0;
};

void shadowed(Canvas& canvas, std::string_view text, platform::FontId face, platform::Color color,
              double x, double y, Align align, double dx = 2, double dy = 2, double rotation = 0) {
  canvas.text(text, face, colors::kBlack, x + dx, y + dy, align, rotation);
  canvas.text(text, face, color, x, y, align, rotation);
}
}  // namespace

void Controller::onScreenStart() {
  state::GameState& s = gs();
  if (!game().startUpNotice.empty() && !world().exists<StartUpNotice>())
    world().create<StartUpNotice>(0, 0);
  const bool backThroughTheWipe = s.comingfromhome == 2;
  if (backThroughTheWipe) world().create<TransitionsIn>(0, 0);
  // Through the wipe the music that plays goes on; any other arrival starts it afresh.
  if (s.music == 1 && !backThroughTheWipe) {
    restartTitleMusic();
  } else {
    letTitleMusicGo(game());  // not started here
  }
  setTimer(kStatistics, 1);
  placeLockBadges();
  setNextUnlockable();
}

// The tune is held from here until it has played out: made again now if it
// went, it is there long before the tenth of a second is up.
void Controller::restartTitleMusic() {
  game().audio.prepare(art::kEgyptianMusic1);
  game().audio.stop(art::kEgyptianMusic1);
  setTimer(kTitleMusic, platform::frames(kTitleMusicDelaySeconds));
}

void letTitleMusicGo(state::Game& game) { game.audio.release(art::kEgyptianMusic1); }

void Controller::placeLockBadges() {
  platform::World& w = world();
  auto badge = [&w](const keno::DenominationButton& button) {
    if (button.badged()) w.create<progression::ItsLocked>(button.x + kBadgeDx, button.y + kBadgeDy);
  };
  w.forEach<keno::De100>(badge);
  w.forEach<keno::De500>(badge);
  w.forEach<keno::De1000>(badge);
  w.forEach<keno::De2500>(badge);
  w.forEach<keno::De5000>(badge);
  w.forEach<keno::De10000>(badge);
}

// From the top of the ladder on there is nothing further to name; the value stays.
void Controller::setNextUnlockable() {
  if (const auto next = progression::nextRung(gs().level)) gs().nextunlockable = *next;
}

void Controller::onTimer(int timer) {
  switch (timer) {
    case kStatistics:
      turnStatistics();
      break;
    case kTitleMusic:
      game().audio.setGain(art::kEgyptianMusic1, kTitleMusicGain);
      game().audio.play(art::kEgyptianMusic1, false);
      letTitleMusicGo(game());  // it goes when it ends or is stopped
      break;
    default:
      break;
  }
}

void Controller::turnStatistics() {
  state::GameState& s = gs();
  s.statsscroll += 1;
  if (s.statsscroll > 3) s.statsscroll = 1;
  setTimer(kStatistics, platform::frames(kStatisticsSeconds));
}

void Controller::onBackKey() { world().endGame(); }

void Controller::onDraw(Canvas& canvas) {
  drawCredit(canvas);
  drawStatistics(canvas);
  // Reads downwards beside the coin values; its shadow falls left and up.
  shadowed(canvas, "CHOOSE DENOMINATION", art::kTitleFace, colors::kYellow, 44, 116, Align::Left,
           -2, -2, 298);
  drawAvatarCaption(canvas);
  drawLevel(canvas);
}

void Controller::drawCredit(Canvas& canvas) const {
  TextLine line;
  line << "CREDIT $" << gs().credit;
  shadowed(canvas, line, art::kTitleFace, colors::kYellow, kPlateCentreX, kCreditY, Align::Center);
}

void Controller::drawStatistics(Canvas& canvas) const {
  const state::GameState& s = gs();
  TextLine line;
  switch (s.statsscroll) {
    case 1:
      line << "OVERALL W/L $" << s.overall;
      break;
    case 2: {
      const int settled = s.wins + s.losses;
      if (settled > 0) {
        line << "WIN PERCENT: " << static_cast<double>(s.wins) / settled * 100 << "%";
      } else {
        line << "WIN PERCENT: 0%";
      }
      break;
    }
    case 3:
      line << "BEST CARD PAY $" << s.bestwin;
      break;
    default:
      return;
  }
  canvas.text(line, art::kCaptionFace, colors::kWhite, kPlateCentreX, kStatisticsY, Align::Center);
}

void Controller::drawAvatarCaption(Canvas& canvas) const {
  shadowed(canvas, "NESKA", art::kTitleFace, colors::kWhite, kAvatarCaptionX, kAvatarCaptionY,
           Align::Center);
  shadowed(canvas, "AVATAR", art::kTitleFace, colors::kWhite, kAvatarCaptionX,
           kAvatarCaptionY + kAvatarCaptionLine, Align::Center);
}

void Controller::drawLevel(Canvas& canvas) const {
  const state::GameState& s = gs();
  TextLine current;
  current << "CURRENT LEVEL: " << s.level;
  shadowed(canvas, current, art::kCaptionFace, colors::kYellow, kLevelX, kCurrentLevelY,
           Align::Left);
  TextLine next;
  next << "NEXT UNLOCKABLE AT LEVEL: ";
  // Past the last rung there is nothing left to unlock, whatever the variable holds.
  if (s.level >= progression::kUnlockLadder.back()) {
    next << "NONE";
  } else {
    next << s.nextunlockable;
  }
  shadowed(canvas, next, art::kCaptionFace, colors::kWhite, kLevelX, kNextUnlockY, Align::Left);
  drawLevelGauge(canvas, kLevelX, kGaugeTop, kLevelX + kGaugeWidth, kGaugeTop + kGaugeHeight,
                 s.levelhealth);
}

}  // namespace screens
