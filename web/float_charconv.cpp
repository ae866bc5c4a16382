#include "web/float_charconv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace web {

namespace {

constexpr int kMaxDigits = 17;  // enough for every double to read back exactly

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Fewest significant digits whose scientific text reads back as `value`.
int shortestDigits(double value) {
  char text[64];
  for (int digits = 1; digits < kMaxDigits; ++digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    if (std::strtod(text, nullptr) == value) return digits;
  }
  return kMaxDigits;
}

// The value with `digits` significant digits, in scientific or fixed notation.
// As std::to_chars does, a fixed whole number is written out exactly.
std::string formatted(double value, int digits, bool scientific) {
  char sci[64];
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, value);
  if (scientific) return sci;
  const char* p = sci;
  std::string out;
  if (*p == '-') out += *p++;
  std::string mantissa;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa += *p;
  }
  const int exponent = std::atoi(p + 1);
  const int count = static_cast<int>(mantissa.size());
  if (exponent >= count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", value);
    return whole;
  }
  if (exponent >= 0) {
    out += mantissa.substr(0, static_cast<std::size_t>(exponent) + 1);
    out += '.';
    out += mantissa.substr(static_cast<std::size_t>(exponent) + 1);
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += mantissa;
  }
  return out;
}

// Where the longest prefix of [first, last) that reads as a decimal number ends
// (sign, digits, point, exponent), or `first` when none does.
const char* endOfDecimal(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  const char* digitsStart = p;
  while (p != last && isDigit(*p)) ++p;
  bool anyDigit = p != digitsStart;
  if (p != last && *p == '.') {
    const char* afterPoint = ++p;
    while (p != last && isDigit(*p)) ++p;
    anyDigit = anyDigit || p != afterPoint;
  }
  if (!anyDigit) return first;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    const char* exponentStart = q;
    while (q != last && isDigit(*q)) ++q;
    if (q != exponentStart) p = q;
  }
  return p;
}

// "inf", "infinity" and "nan" in any case, after an optional minus.
const char* endOfSpecial(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  auto matches = [&](const char* word) {
    const std::size_t n = std::strlen(word);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if ((p[i] | 0x20) != word[i]) return false;
    }
    return true;
  };
  if (matches("infinity") || matches("inf")) {
    const char* end = p + (matches("infinity") ? 8 : 3);
    value = negative ? -HUGE_VAL : HUGE_VAL;
    return end;
  }
  if (matches("nan")) {
    value = negative ? -std::nan("") : std::nan("");
    return p + 3;
  }
  return first;
}

}  // namespace

std::to_chars_result doubleToChars(char* first, char* last, double value) {
  std::string text;
  if (std::isnan(value)) {
    text = std::signbit(value) ? "-nan" : "nan";
  } else if (std::isinf(value)) {
    text = value < 0 ? "-inf" : "inf";
  } else if (value == 0) {
    text = std::signbit(value) ? "-0" : "0";
  } else {
    const int digits = shortestDigits(value);
    const std::string fixed = formatted(value, digits, false);
    const std::string scientific = formatted(value, digits, true);
    text = scientific.size() < fixed.size() ? scientific : fixed;
  }
  if (static_cast<std::size_t>(last - first) < text.size()) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value) {
  double special = 0;
  if (const char* end = endOfSpecial(first, last, special); end != first) {
    value = special;
    return {end, std::errc{}};
  }
  const char* end = endOfDecimal(first, last);
  if (end == first) return {first, std::errc::invalid_argument};
  const std::string text(first, end);
  errno = 0;
  const double read = std::strtod(text.c_str(), nullptr);
  // Too large, or too small for even the smallest subnormal.
  if (errno == ERANGE && (std::isinf(read) || read == 0)) {
    return {end, std::errc::result_out_of_range};
  }
  value = read;
  return {end, std::errc{}};
}

}  // namespace web
