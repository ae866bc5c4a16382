#include "art/fonts.h"

#include <array>

namespace art {

namespace {
// Bebas Neue and League Spartan are display faces with capitals that read well
// small; DejaVu Sans Bold carries the cent sign crisply at any size.
constexpr std::array<platform::FontInfo, kFontCount> kCatalogue{{
    {"Caption", "BebasNeue-Regular.otf", 26},
    // "$100" fits the right-hand column's well at this size, 2 px clear of its rim.
    {"CoinValue", "DejaVuSansCondensed-Bold.ttf", 19},
    {"CoinButton", "DejaVuSansCondensed-Bold.ttf", 21},
    {"ReadOut", "LeagueSpartan-Bold.otf", 20},
    {"Prompt", "BebasNeue-Regular.otf", 28},
    {"Spot", "LeagueSpartan-Bold.otf", 20},
    {"Button", "BebasNeue-Regular.otf", 26},
    {"Title", "BebasNeue-Regular.otf", 32},
    {"OverlayLarge", "BebasNeue-Regular.otf", 110},
    {"OverlayCaption", "BebasNeue-Regular.otf", 48},
    {"Panel", "BebasNeue-Regular.otf", 18},
    {"Catalogue", "BebasNeue-Regular.otf", 18},
    // The statistics pages have the room to set their small print larger than
    // the help panels can.
    {"StatsNote", "BebasNeue-Regular.otf", 20},
    {"BoxCaption", "BebasNeue-Regular.otf", 16},
    // Twice the spots' figures, to be read at arm's length.
    {"CallOut", "LeagueSpartan-Bold.otf", 40},
}};
}  // namespace

std::span<const platform::FontInfo> fontCatalogue() { return kCatalogue; }

}  // namespace art
