/*
 * Draws the button's picture, then three white ellipses at fixed places that do not follow the
 * button.
 */
#include "progression/shiow_unlockable_levels.h"

#include "platform/canvas.h"

namespace progression {

namespace {
constexpr double kDishWidth = 50, kDishHeight = 22;
// Left and top corners: the first dish spans x 90 to 140 and y 183 to 205.
constexpr struct { double x, y; } kDishes[] = {{90, 183}, {309, 205}, {529, 228}};
}  // namespace

void ShiowUnlockableLevels::onDraw(platform::Canvas& canvas) {
  Object::onDraw(canvas);
  for (const auto& dish : kDishes)
    canvas.ellipse(dish.x, dish.y, dish.x + kDishWidth, dish.y + kDishHeight,
                   platform::colors::kWhite);
}

}  // namespace progression
