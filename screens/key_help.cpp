/*
 * Draws a framed panel listing the desktop keys beside what each one does. The text comes from a
 * fixed table, separate from the code that acts on the keys, so a changed key must be changed here
 * too.
 */
#include "screens/key_help.h"

#include <array>
#include <string_view>

#include "art/fonts.h"
#include "platform/canvas.h"
#include "screens/stats_text.h"

namespace screens {

namespace {
struct KeyLine {
  std::string_view keys, control;
};
// As the desktop backend maps them.
constexpr std::array<KeyLine, 13> kKeys{{
    {"SPACE OR ENTER", "START, OR PLAY ON THE TITLE"},
    {"1", "BET ONE"},
    {"M", "BET MAX"},
    {"Q", "QUICK PICK"},
    {"E", "ERASE"},
    {"S", "SPEED"},
    {"C", "CREDIT IN COINS OR DOLLARS"},
    {"A", "AUTOMATIC ROLLING"},
    {"H", "HOME"},
    {"U", "UNLOCKABLES"},
    {"ESCAPE OR BACKSPACE", "BACK"},
    {"F11 OR ALT+ENTER", "FULL SCREEN"},
    {"F1", "THIS LIST"},
}};
constexpr double kLeft = 250, kRight = 710, kTop = 70, kLine = 34;
}  // namespace

void KeyHelp::onDraw(platform::Canvas& canvas) {
  // The height follows the table: 13 rows put the bottom at 70 + 70 + 442 = 582. The gold
  // rectangle goes down first, and the blue one covers all but a 4 px rim.
  const double bottom = kTop + 70 + kLine * kKeys.size();
  canvas.rect(kLeft - 4, kTop - 4, kRight + 4, bottom + 4, {212, 160, 23});
  canvas.rect(kLeft, kTop, kRight, bottom, {11, 22, 60, 245});
  statsText(canvas, "KEYS", kStatsGold, (kLeft + kRight) / 2, kTop + 14, platform::Align::Center,
            art::kTitleFace);
  double y = kTop + 64;
  for (const KeyLine& line : kKeys) {
    statsText(canvas, line.keys, kStatsGold, kLeft + 200, y, platform::Align::Right);
    statsText(canvas, line.control, kStatsSand, kLeft + 226, y);
    y += kLine;
  }
}

}  // namespace screens
