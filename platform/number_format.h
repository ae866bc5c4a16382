#pragma once
#include <array>
#include <string_view>

namespace platform {

// A small fixed buffer so formatting a number never allocates in a frame.
struct NumberText {
  std::array<char, 40> buf{};
  int len = 0;
  std::string_view view() const { return {buf.data(), static_cast<std::size_t>(len)}; }
  operator std::string_view() const { return view(); }
};

// The shortest text that reads back as exactly the same double ("4999.95", "5000").
NumberText exactNumber(double value);

// The screen's standard form: a whole value without decimals, any other value
// rounded to two decimals ("5000", "66.67", "12.50", "-12.50").
NumberText screenNumber(double value);

// Parses a whole string as a finite double; nullopt-like: returns false when it
// does not parse or is NaN or infinite.
bool parseNumber(std::string_view text, double& out);

}  // namespace platform
