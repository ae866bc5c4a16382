/*
 * Tests that ChangedAreas covers every box added to it with a short list of rectangles, joining
 * boxes that overlap and, past a limit, the pair that is cheapest to join. The table gives boxes
 * in the order they are added and the exact areas expected, order included; a separate test covers
 * the queries and clearing.
 */
#include "platform/sdl/changed_areas.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace platform {
namespace {

bool operator==(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

struct AreasCase {
  const char* what;
  std::vector<SDL_Rect> added;
  std::vector<SDL_Rect> areas;
  // GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
  friend void PrintTo(const AreasCase& c, std::ostream* out) { *out << c.what; }
};

class ChangedAreasAdd : public testing::TestWithParam<AreasCase> {};

TEST_P(ChangedAreasAdd, KeepsEveryChangedPixelInFewAreas) {
  const AreasCase& c = GetParam();
  ChangedAreas changes;
  for (const SDL_Rect& box : c.added) changes.add(box);
  const std::vector<SDL_Rect> areas(changes.areas().begin(), changes.areas().end());
  EXPECT_EQ(areas.size(), c.areas.size());
  // Stops at the shorter list, so a wrong count, already reported above, does not index past the
  // end.
  for (std::size_t i = 0; i < std::min(areas.size(), c.areas.size()); ++i) {
    EXPECT_TRUE(areas[i] == c.areas[i]) << "area " << i << ": " << areas[i].x << "," << areas[i].y
                                        << " " << areas[i].w << "x" << areas[i].h;
  }
  for (const SDL_Rect& box : c.added) {
    // Boxes without width or height are ignored by add, so nothing need contain them.
    if (box.w > 0 && box.h > 0) {
      EXPECT_TRUE(changes.contains(box));
    }
  }
}

// In the last case 700 to 704 and 706 to 710 become one area at 700, 10 wide, which leaves eight.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedAreasAdd,
    testing::Values(AreasCase{"apart, kept apart",
                              {{0, 0, 10, 10}, {50, 50, 10, 10}},
                              {{0, 0, 10, 10}, {50, 50, 10, 10}}},
                    AreasCase{
                        "overlapping, joined", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
                    AreasCase{"empty boxes ignored", {{0, 0, 0, 10}, {3, 3, 5, -1}}, {}},
                    // The third box joins the first two, which then overlap each other.
                    AreasCase{"a bridge joins two areas",
                              {{0, 0, 10, 10}, {30, 0, 10, 10}, {5, 2, 30, 4}},
                              {{0, 0, 40, 10}}},
                    // Nine areas in a row: the two nearest (the last pair) are joined.
                    AreasCase{"past the most, the cheapest pair is joined",
                              {{0, 0, 4, 4},
                               {100, 0, 4, 4},
                               {200, 0, 4, 4},
                               {300, 0, 4, 4},
                               {400, 0, 4, 4},
                               {500, 0, 4, 4},
                               {600, 0, 4, 4},
                               {700, 0, 4, 4},
                               {706, 0, 4, 4}},
                              {{0, 0, 4, 4},
                               {100, 0, 4, 4},
                               {200, 0, 4, 4},
                               {300, 0, 4, 4},
                               {400, 0, 4, 4},
                               {500, 0, 4, 4},
                               {600, 0, 4, 4},
                               {700, 0, 10, 4}}}),
    [](const auto& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

TEST(ChangedAreas, TouchesAndContainsLookAtEveryArea) {
  ChangedAreas changes;
  changes.add({0, 0, 10, 10});
  changes.add({100, 100, 10, 10});
  // Spans 105 to 125 across and 95 to 105 down: it shares only a corner with the second area, so
  // it touches but is not contained.
  EXPECT_TRUE(changes.touches({105, 95, 20, 10}));
  EXPECT_FALSE(changes.contains({105, 95, 20, 10}));
  EXPECT_TRUE(changes.contains({101, 101, 5, 5}));
  // Lies between the two areas, yet inside the box around both, so one overall bounding box would
  // wrongly say it touches.
  EXPECT_FALSE(changes.touches({20, 20, 50, 50}));
  changes.clear();
  EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace platform
