#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "art/fonts.h"
#include "platform/canvas.h"

// How the statistics screen writes: shadowed text in the panel, money, shares.
namespace screens {

inline constexpr double kPanelLeft = 225;
inline constexpr double kPanelRight = 930;
inline constexpr double kPanelCentre = 577;
inline constexpr platform::Color kStatsGold{245, 215, 110};
inline constexpr platform::Color kStatsSand{240, 228, 200};
inline constexpr platform::Color kStatsCyan{127, 211, 255};
inline constexpr platform::Color kStatsRed{255, 120, 100};
inline constexpr platform::Color kStatsGreen{140, 230, 140};

// Text with its shadow 2 pixels right and down.
void statsText(platform::Canvas& canvas, std::string_view text, platform::Color color, double x,
               double y, platform::Align align = platform::Align::Left,
               platform::FontId face = art::kCaptionFace);

std::string dollarText(double dollars);  // "$12.50", "$-3", the screen's form
std::string percentText(double ratio);   // 0.9211 as "92.11%"
std::string decimalText(double value, int decimals);
std::string pValueText(double p);  // "0.412", or "BELOW 0.001"
// A quarter of `count`, as each number's expected count in that many draws:
// "25", "2.5", "0.25", no digit lost and none too many.
std::string quarterText(std::int64_t count);

}  // namespace screens
