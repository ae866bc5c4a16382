/*
 * Pairs each page number, counted from 1, with the label on its tab and its heading, through one
 * table that must stay in the order of the enum.
 */
#pragma once
#include <array>
#include <string_view>

namespace screens {

// The statistics screen's pages, numbered as their tabs are (StatsTab1 ...).
enum StatsPage : int {
  kDoingPage = 1,
  kCreditPage,
  kHotAndColdPage,
  kFairPage,
  kOddsPage,
  kLastCardsPage,
  kAutoStopPage,
  kLastStatsPage = kAutoStopPage,
};

struct StatsPageNames {
  std::string_view tab;
  std::string_view heading;
};

inline constexpr std::array<StatsPageNames, kLastStatsPage> kStatsPageNames{{
    {"HOW YOU DO", "HOW YOU ARE DOING"},
    {"CREDIT", "CREDIT OVER THE LAST 500 CARDS"},
    {"HOT & COLD", "HOT AND COLD NUMBERS"},
    {"IS IT FAIR?", "IS IT FAIR?"},
    {"THE ODDS", "THE ODDS"},
    {"LAST 20", "THE LAST 20 CARDS"},
    {"AUTO STOP", "AUTOMATIC ROLLING THAT STOPS BY ITSELF"},
}};

// Page 1 reads entry 0 and page 7 entry 6; the index is not checked, so the caller must pass a
// page from kDoingPage to kLastStatsPage.
inline constexpr const StatsPageNames& statsPageNames(int page) {
  return kStatsPageNames[static_cast<std::size_t>(page - 1)];
}

}  // namespace screens
