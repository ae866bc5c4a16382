/*
 * Checks on four screens that a failed save puts up a notice at once and that a later successful
 * save of the same file takes it down.
 */
#include "screens/save_failure_notice.h"

#include <gtest/gtest.h>

#include "screens/screens.h"
#include "state/save_file.h"
#include "tests/harness.h"

namespace {

using platform::SaveFailure;
using platform::SaveFailures;
using testing_support::Harness;

constexpr const char* kDiskFull = "NOT SAVING: THE DISK IS FULL";

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct OnScreen {
  const char* name;
  const platform::Screen* screen;
};

class SaveFailureOnEveryScreen : public testing::TestWithParam<OnScreen> {};

TEST_P(SaveFailureOnEveryScreen, ShowsWhileTheSaveFailsAndGoesWhenItWorks) {
  Harness h;
  ASSERT_TRUE(h.boot());
  h.world().goTo(*GetParam().screen);
  h.runSeconds(1.5);
  const std::filesystem::path save = h.saveFolder() / state::kSaveFileName;
  EXPECT_FALSE(h.showsText(kDiskFull));

  // Keeps whatever the report writes to stderr out of the test output.
  testing::internal::CaptureStderr();
  SaveFailures::shared().failed(save, SaveFailure::DiskFull, "cannot write: No space left");
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(h.showsText(kDiskFull));
  EXPECT_TRUE(h.showsText("PLAY GOES ON; SAVED WHEN IT CAN BE"));

  // The failures are shared by the whole process, so this also leaves the next screen's test to
  // start without one.
  SaveFailures::shared().saved(save);
  EXPECT_FALSE(h.showsText(kDiskFull));
}

INSTANTIATE_TEST_SUITE_P(Screens, SaveFailureOnEveryScreen,
                         testing::Values(OnScreen{"Title", &screens::kGameStart},
                                         OnScreen{"Game", &screens::kClassicRoom},
                                         OnScreen{"Unlockables", &screens::kUnlockablesRoom},
                                         OnScreen{"Statistics", &screens::kStatsRoom}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
