#pragma once
#include <string_view>

namespace platform {

// One line to standard error, prefixed with "keno: ". The game logs rarely:
// a missing sound device, a save folder that cannot be written.
void logLine(std::string_view level, std::string_view message);
inline void logWarning(std::string_view message) { logLine("warning", message); }
inline void logInfo(std::string_view message) { logLine("info", message); }

}  // namespace platform
