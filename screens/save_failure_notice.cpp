#include "screens/save_failure_notice.h"

#include "art/fonts.h"
#include "platform/canvas.h"
#include "screens/play_notice.h"
#include "screens/screens.h"

namespace screens {

using platform::SaveFailure;

namespace {
// In front of everything of the screens, behind the wipes.
constexpr int kNoticeLayer = -9;
constexpr double kHalfWidth = 118, kHeight = 48;
constexpr platform::Color kPlate{5, 10, 28, 242};
constexpr platform::Color kEdge{212, 160, 23};
constexpr platform::Color kWarning{255, 150, 120};

constexpr std::string_view kPlayGoesOn = "PLAY GOES ON; SAVED WHEN IT CAN BE";
}  // namespace

void SaveFailureNotice::onCreate() { setLayer(kNoticeLayer); }

SaveFailureNotice::Lines SaveFailureNotice::linesFor(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::None:
      return {};
    case SaveFailure::DiskFull:
      return {"NOT SAVING: THE DISK IS FULL", kPlayGoesOn};
    case SaveFailure::ReadOnly:
      return {"NOT SAVING: FOLDER READ-ONLY", kPlayGoesOn};
    case SaveFailure::FolderGone:
      return {"NOT SAVING: THE FOLDER IS GONE", kPlayGoesOn};
    case SaveFailure::FileBlocked:
      return {"NOT SAVING: FILE BLOCKED", kPlayGoesOn};
    case SaveFailure::BrowserStorageFull:
      return {"NOT SAVING: STORAGE IS FULL", kPlayGoesOn};
    case SaveFailure::BrowserStorageFailing:
      return {"NOT SAVING: STORAGE FAILS", kPlayGoesOn};
    case SaveFailure::BrowserStorageCleared:
      return {"STORAGE WAS CLEARED", "SAVING EVERYTHING AGAIN"};
    case SaveFailure::NoBrowserStorage:
      return {"PLAYING WITHOUT SAVING", "THIS BROWSER KEEPS NO STORAGE"};
  }
  return {};
}

// A free corner of each screen: the sky right of the title's level, beside
// the banner on the game screen (the left one while the top-up's plate holds
// the right), above the statistics page's title rule, and the scarab panel's
// empty top-left corner on the unlockables screen.
SaveFailureNotice::Place SaveFailureNotice::place() const {
  const platform::Screen* screen = world().screen();
  if (screen == &kClassicRoom) {
    const PlayNotice* notice = world().first<PlayNotice>();
    if (notice && notice->toppedUpOnShow()) return {123, 3};
    return {837, 3};
  }
  if (screen == &kStatsRoom) return {817, 5};
  if (screen == &kUnlockablesRoom) return {135, 470};
  return {800, 322};
}

void SaveFailureNotice::onDraw(platform::Canvas& canvas) {
  const Lines lines = linesFor(game().save.failure());
  if (lines.first.empty()) return;
  const auto [x, top] = place();
  canvas.rect(x - kHalfWidth, top, x + kHalfWidth, top + kHeight, kPlate);
  canvas.rect(x - kHalfWidth, top, x + kHalfWidth, top + 1, kEdge);
  canvas.rect(x - kHalfWidth, top + kHeight - 1, x + kHalfWidth, top + kHeight, kEdge);
  canvas.text(lines.first, art::kStatsNoteFace, kWarning, x, top + 3, platform::Align::Center);
  canvas.text(lines.second, art::kPanelFace, platform::colors::kWhite, x, top + 26,
              platform::Align::Center);
}

}  // namespace screens
