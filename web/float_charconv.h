#pragma once
// The browser build's C++ library (emscripten 3.1.6's libc++) has std::to_chars
// and std::from_chars for integers only. These give the same results for
// double, and on the web build they stand in for the missing overloads
// (web/web.cmake includes this header first into the files that need them).
#include <charconv>
#include <system_error>

namespace web {

// As std::to_chars(first, last, value): the shortest text that reads back as
// `value`, fixed or scientific, whichever is shorter (fixed on a tie).
std::to_chars_result doubleToChars(char* first, char* last, double value);
// As std::from_chars(first, last, value) with chars_format::general.
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value);

}  // namespace web

#if defined(__EMSCRIPTEN__) && defined(KENO_WEB_FLOAT_CHARCONV)
namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web::doubleToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return web::doubleFromChars(first, last, value);
}
}  // namespace std
#endif
