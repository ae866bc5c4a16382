/*
 * Prints with explicit lengths, since a string view need not end in a null.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {

void logLine(std::string_view level, std::string_view message) {
  std::fprintf(stderr, "keno: %.*s: %.*s\n", static_cast<int>(level.size()), level.data(),
               static_cast<int>(message.size()), message.data());
}

}  // namespace platform
