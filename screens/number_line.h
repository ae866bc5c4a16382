#pragma once
#include <cstdio>
#include <string_view>

#include "platform/number_format.h"

namespace screens {

// A text followed by a number (and maybe a tail), built in a fixed buffer so
// drawing never allocates.
struct NumberLine {
  char buf[64];
  int len = 0;
  NumberLine(std::string_view text, double number, std::string_view tail = "") {
    const platform::NumberText n = platform::screenNumber(number);
    len = std::snprintf(buf, sizeof buf, "%.*s%.*s%.*s", static_cast<int>(text.size()), text.data(),
                        n.len, n.buf.data(), static_cast<int>(tail.size()), tail.data());
    if (len < 0) len = 0;
    if (len >= static_cast<int>(sizeof buf)) len = static_cast<int>(sizeof buf) - 1;
  }
  operator std::string_view() const { return {buf, static_cast<std::size_t>(len)}; }
};

}  // namespace screens
