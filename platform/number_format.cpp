#include "platform/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

NumberText exactNumber(double value) {
  NumberText t;
  if (!std::isfinite(value)) value = 0;
  if (value == 0) value = 0;  // no "-0"
  auto [end, ec] = std::to_chars(t.buf.data(), t.buf.data() + t.buf.size(), value);
  t.len = ec == std::errc{} ? static_cast<int>(end - t.buf.data()) : 0;
  return t;
}

namespace {
constexpr double kLargestPlain = 1e15;
}  // namespace

NumberText screenNumber(double value) {
  NumberText t;
  if (!std::isfinite(value)) value = 0;
  if (std::fabs(value) >= kLargestPlain) {
    // Beyond any money play can reach (a damaged file, a script): a short
    // form that still fits, never an empty or cut-off text.
    t.len = std::snprintf(t.buf.data(), t.buf.size(), "%.6g", value);
  } else if (value == std::floor(value)) {
    if (value == 0) value = 0;
    t.len = std::snprintf(t.buf.data(), t.buf.size(), "%.0f", value);
  } else {
    // Round half away from zero on the cents, as a player reads money.
    const double cents = std::round(value * 100.0);
    double v = cents / 100.0;
    if (v == 0) v = 0;
    t.len = std::snprintf(t.buf.data(), t.buf.size(), "%.2f", v);
  }
  if (t.len < 0 || t.len >= static_cast<int>(t.buf.size())) t.len = 0;
  return t;
}

bool parseNumber(std::string_view text, double& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace platform
