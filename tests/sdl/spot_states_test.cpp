// A drawn spot must read from across a room: the game's own picture of the
// card, taken by the game, is measured on the tiles' faces, and a spot drawn
// differs from the same spot undrawn by WCAG's 3:1 for a change of state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "keno/card_layout.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

double channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const platform::Color& c) {
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The median luminance of the face left of the spot's number, clear of its
// rim, its corner studs and its figures.
double faceLuminance(const Picture& picture, int spot) {
  const keno::Point centre = keno::spotCentre(spot);
  std::vector<double> face;
  for (int dy = -7; dy <= 7; ++dy) {
    for (int dx = -19; dx <= -13; ++dx) {
      face.push_back(
          luminance(picture.at(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy)));
    }
  }
  std::nth_element(face.begin(), face.begin() + face.size() / 2, face.end());
  return face[face.size() / 2];
}

// Two spots of the card: one in a state before its ball is drawn, one in the
// state that ball brings.
struct StatePair {
  const char* what;
  int undrawnSpot, drawnSpot;
};

class SpotStates : public testing::Test {
 protected:
  // The game screen as the game draws it, with spot 1 plain, 2 drawn and not
  // marked, 3 marked and 4 a hit.
  static void SetUpTestSuite() {
    folder_ = new TestAssets();
    const auto shot = folder_->dir() / "card.png";
    const std::string script =
        "press Play\nset n[1] 0\nset n[2] 3\nset n[3] 1\nset n[4] 2\n"
        "wait 3.2\nscreenshot " +
        shot.string() + "\n";
    const std::string command = std::string("printf '") + script + "' | '" + KENO_BINARY +
                                "' --seed 1 --save-dir '" + (folder_->dir() / "save").string() +
                                "' --script - >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    picture_ = new Picture(Picture::load(shot));
  }
  static void TearDownTestSuite() {
    delete picture_;
    delete folder_;
  }
  static TestAssets* folder_;
  static Picture* picture_;
};

TestAssets* SpotStates::folder_ = nullptr;
Picture* SpotStates::picture_ = nullptr;

TEST_F(SpotStates, ADrawnSpotDiffersFromAnUndrawnOneByThreeToOne) {
  ASSERT_EQ(picture_->width(), 960);
  const StatePair pairs[] = {{"a spot the player did not mark", 1, 2},
                             {"a spot the player marked", 3, 4}};
  for (const StatePair& p : pairs) {
    const double undrawn = faceLuminance(*picture_, p.undrawnSpot);
    const double drawn = faceLuminance(*picture_, p.drawnSpot);
    const double ratio = contrast(undrawn, drawn);
    std::printf("%s: %.2f:1\n", p.what, ratio);
    EXPECT_GE(ratio, 3.0) << p.what;
  }
}

}  // namespace
}  // namespace sdltest
