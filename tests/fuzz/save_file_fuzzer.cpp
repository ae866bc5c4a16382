// libFuzzer: any bytes as "savedata.ini", through the whole start-up and one
// visit to the game screen. Nothing may crash, hang or read out of bounds;
// after start-up every variable with a domain is inside it, and the file holds
// what the game holds, so the next start-up reads the same game back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>

#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "screens/game_hooks.h"
#include "screens/screens.h"
#include "state/game.h"
#include "state/save_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCoinValues[] = {1, 5, 10, 25, 50, 100, 500, 1000, 2500, 5000, 10000};
constexpr int kGameScreenFrames = 30;

fs::path& saveFolder() {
  static fs::path folder;
  return folder;
}

void removeSaveFolder() {
  std::error_code ec;
  fs::remove_all(saveFolder(), ec);
}

// Where the folders go: KENO_FUZZ_TMP (run-fuzzer's own, removed after the
// run, since a crash skips every clean-up here), else memory where the
// machine has it.
fs::path folderRoot() {
  if (const char* dir = std::getenv("KENO_FUZZ_TMP"); dir && *dir) return dir;
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return fs::temp_directory_path();
}

// One folder per fuzzing process.
void makeSaveFolder() {
  const fs::path root = folderRoot();
  std::string pattern = (root / "keno-fuzz-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  saveFolder() = pattern;
  std::atexit(removeSaveFolder);
}

fs::path keptCopy() { return saveFolder() / (std::string(state::kSaveFileName) + ".damaged"); }

// Each input starts from a folder without the last one's copy: copies kept
// input after input would use up their names.
void writeSaveFile(const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  fs::remove(saveFolder() / (std::string(state::kSaveFileName) + ".tmp"), ec);
  fs::remove(keptCopy(), ec);
  std::ofstream out(saveFolder() / state::kSaveFileName, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) std::abort();
}

[[noreturn]] void broken(const char* what, double value) {
  std::fprintf(stderr, "save_file_fuzzer: %s is %.17g after start-up\n", what, value);
  std::abort();
}

void expectIn(const char* name, int value, int lo, int hi) {
  if (value < lo || value > hi) broken(name, value);
}

void expectDomains(const state::GameState& s) {
  bool coin = false;
  for (int v : kCoinValues) coin = coin || s.denom == v;
  if (!coin) broken("denom", s.denom);
  expectIn("music", s.music, 1, 2);
  expectIn("speedpick", s.speedpick, 1, 3);
  expectIn("showcredits", s.showcredits, 1, 2);
  expectIn("unlockscarab", s.unlockscarab, 0, 5);
  expectIn("unlockfaces", s.unlockfaces, 0, 5);
  expectIn("unlockeyes", s.unlockeyes, 0, 5);
  expectIn("unlockmouths", s.unlockmouths, 0, 5);
  expectIn("unlockpendants", s.unlockpendants, 0, 5);
  expectIn("unlockhairs", s.unlockhairs, 0, 5);
  expectIn("unlockrandombonuses", s.unlockrandombonuses, 0, 1);
  expectIn("unlockautoroll", s.unlockautoroll, 0, 1);
  expectIn("unlockanimatedneska", s.unlockanimatedneska, 0, 1);
  expectIn("unlockhiddenbet", s.unlockhiddenbet, 0, 1);
  expectIn("unlocknoads", s.unlocknoads, 0, 1);
  expectIn("level", s.level, 1, 1000);
  expectIn("wins", s.wins, 0, std::numeric_limits<int>::max());
  expectIn("losses", s.losses, 0, std::numeric_limits<int>::max());
  expectIn("gooseeggs", s.gooseeggs, 0, std::numeric_limits<int>::max());
  if (!(s.levelhealth >= 0 && s.levelhealth <= 100)) broken("levelhealth", s.levelhealth);
  if (!(s.credit >= 0)) broken("credit", s.credit);
}

std::string fileBytes(const fs::path& file = saveFolder() / state::kSaveFileName) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What start-up wrote back is what it keeps: a second start-up would read
// exactly these values, with nothing left to repair.
void expectFileMatches(const state::GameState& s) {
  state::SaveFile again(saveFolder());
  state::GameState read;
  again.readAll(read);
  for (const state::SaveKeyInfo& k : state::saveKeys()) {
    std::visit(
        [&](auto member) {
          if (read.*member != s.*member) {
            std::fprintf(stderr,
                         "save_file_fuzzer: %.*s reads back as %.17g, the game holds %.17g\n",
                         static_cast<int>(k.name.size()), k.name.data(),
                         static_cast<double>(read.*member), static_cast<double>(s.*member));
            std::abort();
          }
        },
        k.member);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  makeSaveFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  writeSaveFile(data, size);
  platform::HeadlessBackend backend;
  platform::RecordingAdExtension ads;
  state::GameConfig config;
  config.saveFolder = saveFolder();
  config.seed = 1;
  state::Game game(backend.audio(), ads, config, screens::gameHooks());
  if (!game.boot()) {
    // Refused (too large to be a save): then it must be exactly as it was.
    if (fileBytes() != std::string(reinterpret_cast<const char*>(data), size)) {
      std::fprintf(stderr, "save_file_fuzzer: a refused file was changed\n");
      std::abort();
    }
    return 0;
  }
  expectDomains(game.gs);
  expectFileMatches(game.gs);
  // A file with values that cannot be read is kept exactly as it was.
  if (!game.save.unreadableKeys().empty() &&
      fileBytes(keptCopy()) != std::string(reinterpret_cast<const char*>(data), size)) {
    std::fprintf(stderr, "save_file_fuzzer: the copy kept is not the file as it was\n");
    std::abort();
  }
  game.world.goTo(screens::kClassicRoom);
  for (int i = 0; i < kGameScreenFrames; ++i) game.frame(nullptr);
  return 0;
}
