#include <gtest/gtest.h>

#include "keno/bet_one.h"
#include "keno/card_layout.h"
#include "platform/object.h"
#include "progression/help_panels.h"
#include "screens/screens.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// A fingertip lands up to 24 stage pixels from a button's middle; small
// pictures still take such a touch.
TEST(TouchTargets, ASpotAndASmallHelpButtonAnswerAFingertipBesideTheirPictures) {
  Harness h;
  h.bootToGameScreen();
  h.press<keno::BetOne>();
  const keno::Point spot = keno::spotCentre(12);  // its picture is 44 pixels tall
  h.tap(spot.x, spot.y + 23);
  EXPECT_EQ(h.gs().n[12], state::Spot::Marked);

  Harness u;
  u.boot();
  u.gs().level = 999;
  u.world().goTo(screens::kUnlockablesRoom);
  u.runFrames(2);
  const platform::Object* help = u.world().first<progression::ShowTinyHelp>();
  ASSERT_NE(help, nullptr);
  u.tap(help->centreX(), help->centreY() - 23);  // its picture is 28 pixels
  EXPECT_EQ(u.gs().showinginfo2, 1);
}

}  // namespace
