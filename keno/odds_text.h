#pragma once
#include <string>

// How the game writes odds and large whole numbers, on screen and in the tools.
namespace keno {

// With thousands separators: "8,911,711".
std::string groupedWhole(double value);
// "1 in 8,911,711"; small odds keep two decimals ("1 in 4.23"), from a thousand
// up the decimals say nothing.
std::string oddsText(double oneIn);

}  // namespace keno
