/*
 * Turns argv into a CommandLine in one pass from left to right, stopping at the first bad option
 * with a message in error. An option that needs a value takes the next argument whatever it looks
 * like, and a repeated option overwrites the earlier value. Fields filled before a failure stay
 * filled, so out counts only after true.
 */
#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace app {

const char* usage() {
  return "usage: keno [--headless] [--seed N] [--save-dir DIR] [--script FILE|-]\n"
         "            [--banner-ad-unit ID] [--window WxH]\n"
         "  --headless        run with no window and no sound (needs --script)\n"
         "  --seed N          fix the random seed, so a session replays exactly\n"
         "  --save-dir DIR    keep savedata.ini in DIR instead of the user's data folder\n"
         "  --script FILE     run player actions from FILE ('-' reads standard input)\n"
         "  --banner-ad-unit  the banner's ad-unit identifier (or KENO_BANNER_AD_UNIT)\n"
         "  --window WxH      open the window at that size in pixels (2340x1080, a phone)\n";
}

namespace {
// "WxH" with both at least 1 and at most 16384.
bool parseWindowSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x': "1280x720x2" leaves "720x2" as the height, which whole refuses.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  auto whole = [](std::string_view part, int& into) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), into);
    // from_chars stops quietly at the first non-digit, so only the end check turns away "720p".
    return ec == std::errc{} && end == part.data() + part.size() && into >= 1 && into <= 16384;
  };
  return whole(text.substr(0, x), width) && whole(text.substr(x + 1), height);
}
}  // namespace

bool parseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Moves the loop's own i: with --seed at 1 the value is read at 2, and the loop resumes at 3.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--seed") {
      if (!value(text)) return false;
      // Being unsigned, it refuses "-1"; a number past 64 bits fails through ec.
      std::uint64_t seed = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc{} || end != text.data() + text.size()) {
        error = "--seed needs a whole number";
        return false;
      }
      out.seed = seed;
    } else if (arg == "--save-dir") {
      if (!value(out.saveDir)) return false;
    } else if (arg == "--script") {
      if (!value(out.script)) return false;
    } else if (arg == "--banner-ad-unit") {
      if (!value(out.bannerAdUnit)) return false;
    } else if (arg == "--window") {
      if (!value(text)) return false;
      if (!parseWindowSize(text, out.windowWidth, out.windowHeight)) {
        error = "--window needs a size such as 1280x720";
        return false;
      }
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  // Checked after the loop so that --script may come before or after --headless.
  if (out.headless && out.script.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  return true;
}

}  // namespace app
