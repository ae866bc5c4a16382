#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
  bool headless = false;
  bool help = false;
  std::optional<std::uint64_t> seed;
  std::string saveDir;
  std::string script;  // "-" is standard input
  std::string bannerAdUnit;
  int windowWidth = 0;  // --window WxH; 0 leaves the size to the game
  int windowHeight = 0;
};

// Parses argv; false with a message when an option is unknown or lacks its value.
bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
const char* usage();

}  // namespace app
