/*
 * Paints one statistics page from the player's recorded draws: one or two heat maps of the 80
 * numbers, then the hottest and coldest numbers with their counts. compose picks the layout from
 * the lengths of the two runs. drawHeatMap sets out a grid and asks heat for each cell's colour,
 * which blend mixes from two fixed colours. Nothing is kept between calls, and the closing note on
 * independent draws appears even when there is no history.
 */
#include "screens/hot_and_cold_panel.h"

#include <algorithm>

#include "screens/stats_text.h"

namespace screens {

using platform::Align;
using platform::Canvas;
using platform::Color;

namespace {

constexpr double kGridTop = 104;
// Columns repeat every 34 px, so a map is 337 px wide: the left one spans 226 to 563, the right
// one 592 to 929.
constexpr double kCell = 31;
constexpr double kCellGap = 3;
constexpr double kShortLeft = 226, kLongLeft = 592;
constexpr Color kCold{40, 90, 210};
constexpr Color kEven{214, 196, 150};
constexpr Color kHot{220, 50, 30};

Color blend(Color from, Color to, double t) {
  // Clamping keeps each mixed channel between its two ends, so the cast to a byte cannot overflow;
  // a count of three times the expectation gives t = 2, drawn as 1.
  t = std::clamp(t, 0.0, 1.0);
  const auto mix = [t](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * t); };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 255};
}

// Sand at the expected count, bluer below it, redder above; twice the
// expectation (or none at all) is the full colour.
Color heat(std::int64_t count, double expected) {
  if (expected <= 0) return kEven;
  const double ratio = static_cast<double>(count) / expected;
  // With 25 expected, a count of 30 gives 1.2, a fifth of the way to red; a count of 20 gives 0.8,
  // a fifth of the way to blue.
  return ratio < 1 ? blend(kEven, kCold, 1 - ratio) : blend(kEven, kHot, ratio - 1);
}

// "THE LAST 100 DRAWS" or, while the history holds no more, "ALL 64 DRAWS".
std::string runCaption(int draws, int run) {
  return (draws < run ? "ALL " : "THE LAST ") + std::to_string(draws) + " DRAWS";
}

// The board as the card lays it out: eight rows of ten.
void drawHeatMap(Canvas& canvas, double left, const std::array<std::int64_t, 81>& counts, int draws,
                 const std::string& caption) {
  const double expected = draws / 4.0;
  statsText(canvas, caption + ", EACH EXPECTED " + quarterText(draws), kStatsGold,
            left + 5 * (kCell + kCellGap), kGridTop - 30, Align::Center, art::kStatsNoteFace);
  // Slot 0 of the counts is not read. Number 37 falls in column 6, row 3, both counted from 0, at
  // left + 204 and y = 194.
  for (int k = 1; k <= 80; ++k) {
    const double x = left + ((k - 1) % 10) * (kCell + kCellGap);
    const double y = kGridTop + ((k - 1) / 10) * (kCell - 4 + kCellGap);
    canvas.rect(x, y, x + kCell, y + kCell - 4,
                heat(counts[static_cast<std::size_t>(k)], expected));
    canvas.text(std::to_string(k), art::kPanelFace, {20, 14, 4}, x + kCell / 2, y + 5,
                Align::Center);
  }
}

// Five numbers with their counts, from the `from`-th on.
std::string countsLine(const std::array<keno::NumberCount, keno::kHotAndColdShown>& numbers,
                       std::size_t from) {
  std::string line;
  // Reads half the list, so `from` may be at most the other half or the index leaves the array.
  for (std::size_t i = from; i < from + keno::kHotAndColdShown / 2; ++i) {
    if (!line.empty()) line += "      ";
    line += std::to_string(numbers[i].number) + " (" + std::to_string(numbers[i].count) + ")";
  }
  return line;
}

}  // namespace

void HotAndColdPanel::compose(Canvas& canvas) const {
  const keno::PlayerStats& st = stats();
  if (st.draws == 0) {
    statsText(canvas, "NO DRAWS RECORDED YET.", kStatsSand, kPanelLeft, 84);
  } else {
    // Until the history is longer than the short run the two maps would be
    // the same: one, centred, shows it.
    if (st.longDraws > st.shortDraws) {
      drawHeatMap(canvas, kShortLeft, st.shortCounts, st.shortDraws,
                  runCaption(st.shortDraws, keno::kShortRun));
      drawHeatMap(canvas, kLongLeft, st.longCounts, st.longDraws,
                  runCaption(st.longDraws, keno::kLongRun));
    } else {
      // Captioned against the short run: a history exactly that long reads THE LAST, not ALL.
      drawHeatMap(canvas, (kShortLeft + kLongLeft) / 2, st.longCounts, st.longDraws,
                  runCaption(st.longDraws, keno::kShortRun));
    }
    const std::string expected = quarterText(st.longDraws);
    statsText(canvas,
              "THE TEN HOTTEST OF " + runCaption(st.longDraws, keno::kLongRun) +
                  ", WITH THEIR COUNTS (EACH EXPECTED " + expected + ")",
              kStatsRed, kPanelLeft, 370, Align::Left, art::kStatsNoteFace);
    statsText(canvas, countsLine(st.hottest, 0), kStatsSand, kPanelLeft, 392);
    statsText(canvas, countsLine(st.hottest, 5), kStatsSand, kPanelLeft, 420);
    statsText(canvas, "THE TEN COLDEST", kStatsCyan, kPanelLeft, 456, Align::Left,
              art::kStatsNoteFace);
    statsText(canvas, countsLine(st.coldest, 0), kStatsSand, kPanelLeft, 478);
    statsText(canvas, countsLine(st.coldest, 5), kStatsSand, kPanelLeft, 506);
  }
  statsText(canvas, "EVERY DRAW IS INDEPENDENT OF THE DRAWS BEFORE IT: A HOT NUMBER IS NO MORE",
            kStatsCyan, kPanelLeft, 548);
  statsText(canvas, "LIKELY TO COME AGAIN, AND A COLD ONE IS NEVER DUE.", kStatsCyan, kPanelLeft,
            578);
}

}  // namespace screens
