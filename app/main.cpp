// keno: the game, in a window or headless under a script of player actions.
#include <sodium.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "ads/simulated_ad_network.h"
#include "app/command_line.h"
#include "app/exit_codes.h"
#include "art/fonts.h"
#include "art/sounds.h"
#include "art/sprites.h"
#include "art/voice_lines.h"
#include "automation/script_runner.h"
#include "keno/record_rules.h"
#include "platform/default_save_folder.h"
#include "platform/headless/headless_backend.h"
#include "platform/save_folder_lock.h"
#include "platform/save_writer.h"
#include "screens/game_hooks.h"
#include "state/game.h"

#ifdef KENO_HAVE_SDL
#include <SDL.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "platform/sdl/art_cache.h"
#include "platform/sdl/background_sounds.h"
#include "platform/sdl/sdl_backend.h"
#endif

#ifdef __EMSCRIPTEN__
#include "web/browser_loop.h"
#endif

namespace {

// The user's data folder: $XDG_DATA_HOME/keno/keno/, else ~/.local/share/keno/keno/.
// An empty XDG_DATA_HOME counts as unset, as the XDG base-directory rules say;
// SDL would take it as a path and put the save at /keno/keno/.
std::filesystem::path defaultSaveFolder() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && !*data) unsetenv("XDG_DATA_HOME");
#ifdef KENO_HAVE_SDL
  if (char* pref = SDL_GetPrefPath("keno", "keno")) {
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
  }
#endif
  return platform::defaultSaveFolder();
}

state::GameConfig configFrom(const app::CommandLine& cl) {
  state::GameConfig config;
  config.saveFolder = cl.saveDir.empty() ? defaultSaveFolder() : std::filesystem::path(cl.saveDir);
  config.seed = cl.seed;
  config.headless = cl.headless;
  if (!cl.bannerAdUnit.empty()) {
    config.bannerAdUnit = cl.bannerAdUnit;
  } else if (const char* unit = std::getenv("KENO_BANNER_AD_UNIT"); unit && *unit) {
    config.bannerAdUnit = unit;
  }
  return config;
}

#ifdef KENO_HAVE_SDL
#ifndef __EMSCRIPTEN__
// The cores the game may run on: a container or `taskset` may allow fewer than
// the machine has, which std::thread::hardware_concurrency does not see.
unsigned usableCores() {
#ifdef __linux__
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return CPU_COUNT(&allowed);
#endif
  return std::thread::hardware_concurrency();
}
#endif

std::filesystem::path assetFolder() {
  if (const char* dir = std::getenv("KENO_ASSET_DIR"); dir && *dir) return dir;
  return KENO_ASSET_DIR;
}

// The sounds are made on a thread that yields to the game's own whenever the
// cores are all busy: on two cores, making them (some 50 ms of work, begun as
// the window opens) took a core from the first frame's art, fonts and drawing,
// which the game's first frame waits for and the title tune a tenth of a
// second later does not.
void makeSoundsAtLowPriority() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  thread_local bool lowered = false;
  constexpr int kNiceness = 10;
  if (!lowered) setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
  lowered = true;
#endif
}

// The spoken lines are recordings; everything else is synthesised.
std::vector<std::int16_t> samplesOf(art::Sound sound) {
  std::vector<std::int16_t> samples;
  if (art::isVoiceLine(sound)) samples = art::loadVoiceLine(sound, assetFolder());
  if (samples.empty()) samples = art::synthesize(sound);
  return samples;
}

#ifndef __EMSCRIPTEN__
// The title tune is 36 s, 3 MB of samples and 10 MB while it is made: it is
// made once into the user's cache and streamed from there. The short sounds
// are held in memory, where they start without a wait.
std::optional<platform::SoundFile> fileFor(art::Sound sound) {
  if (sound != art::kEgyptianMusic1) return std::nullopt;
  const std::filesystem::path art = platform::ArtCache::defaultFolder();
  const std::string build = platform::SoundFile::thisBuild();
  if (art.empty() || build.empty()) return std::nullopt;
  return platform::SoundFile(art.parent_path() / "sounds", art::soundName(sound), build);
}
#endif

platform::BackgroundSounds::Making makeSound(platform::SoundId id) {
  makeSoundsAtLowPriority();
  const auto sound = static_cast<art::Sound>(id);
#ifndef __EMSCRIPTEN__
  if (const auto file = fileFor(sound)) {
    if (platform::OpenFile made = file->open())
      return platform::BackgroundSounds::Making(std::move(made));
    std::vector<std::int16_t> samples = samplesOf(sound);
    // A cache that cannot be written leaves the samples held, as before.
    if (file->write(samples)) {
      if (platform::OpenFile made = file->open())
        return platform::BackgroundSounds::Making(std::move(made));
    }
    return samples;
  }
#endif
  return samplesOf(sound);
}

// The title tune plays a tenth of a second after start, so it is made first;
// then the rest, long before anyone can press a button that sounds.
std::vector<platform::SoundId> soundOrder() {
  std::vector<platform::SoundId> order{art::kEgyptianMusic1};
  for (int s = 0; s < art::kSoundCount; ++s) {
    if (s != art::kEgyptianMusic1) order.push_back(s);
  }
  return order;
}
#endif

#ifdef KENO_HAVE_SDL
platform::SdlOptions windowOptions(const app::CommandLine& cl) {
  platform::SdlOptions options;
  options.windowWidth = cl.windowWidth;
  options.windowHeight = cl.windowHeight;
  options.assetDir = assetFolder();
  options.sprites = art::spriteCatalogue();
  options.fonts = art::fontCatalogue();
#ifdef __EMSCRIPTEN__
  // A page has no threads: the art is made between frames (a picture a frame
  // needs first is made at once), and the browser paces the frames. The title's
  // pictures come made in its data (web/title_art.cpp), read like an art cache;
  // nothing is written there, as the page's files are memory and a picture
  // stored would be a second copy of it.
  options.artWorkers = 0;
  options.artBetweenFrames = true;
  options.artCacheFolder = "/title-art";
  options.artCacheUse = platform::ArtCache::Use::ReadOnly;
#else
  // The art is made as frames first draw it, and read back from the user's
  // cache folder whenever it is drawn again. The first screen's backdrop, the
  // largest picture of the first frame, is begun before anything else.
  options.artCacheFolder = platform::ArtCache::defaultFolder();
  options.artWorkers = usableCores() > 2 ? 2 : 1;
  static const platform::SpriteId firstBackdrop[] = {screens::gameHooks().firstScreen->backdrop};
  options.firstArt = firstBackdrop;
#endif
  return options;
}

// The window's art and fonts begin on their way before the display is looked
// for, which takes longer than most of them.
using PreparedWindow = std::unique_ptr<platform::SdlBackend>;
PreparedWindow prepareWindow(const app::CommandLine& cl) {
  return platform::SdlBackend::prepare(windowOptions(cl));
}
#else
using PreparedWindow = std::nullptr_t;
PreparedWindow prepareWindow(const app::CommandLine&) { return nullptr; }
#endif

std::unique_ptr<platform::Backend> openWindow(PreparedWindow prepared, std::string& error,
                                              bool scripted, const app::CommandLine& cl) {
#ifdef KENO_HAVE_SDL
  std::unique_ptr<platform::SdlBackend> backend = std::move(prepared);
  if (!backend->open(windowOptions(cl), error)) return nullptr;
#ifdef __EMSCRIPTEN__
  backend->setPaced(false);
  (void)scripted;
#else
  if (scripted && !backend->watched()) backend->setPaced(false);
#endif
  return backend;
#else
  (void)prepared;
  (void)scripted;
  (void)cl;
  error = "this build has no window";
  return nullptr;
#endif
}

// Asked before the save folder is locked, so that a run nobody could see
// never holds it.
bool displayFound(std::string& error) {
#if defined(KENO_HAVE_SDL) && !defined(__EMSCRIPTEN__)
  return platform::SdlBackend::displayFound(error);
#elif defined(__EMSCRIPTEN__)
  (void)error;
  return true;
#else
  error = "this build has no window";
  return false;
#endif
}

int noDisplay(const std::string& error) {
  std::cerr << "keno: " << error
            << "; to play without a window run: keno --headless --script FILE (see README)\n";
  return app::kExitNoDisplay;
}

int runScript(state::Game& game, platform::Backend& backend, const std::string& file) {
  automation::ScriptRunner runner(game, backend, std::cout, std::cerr);
  if (file == "-") return runner.run(std::cin);
  std::ifstream in(file);
  if (!in) {
    std::cerr << "keno: cannot read script " << file << "\n";
    return automation::ScriptRunner::kMalformed;
  }
  return runner.run(in);
}

void runInteractive(state::Game& game, platform::Backend& backend) {
#ifdef __EMSCRIPTEN__
  web::runInBrowser(game, backend);
#endif
  while (!game.world.ended()) {
    backend.pollInput([&game](const platform::InputEvent& e) {
      if (!game.ads.takesTouch(e)) game.world.pushInput(e);
    });
    backend.beginFrame();
    game.frame(&backend.canvas());
    backend.endFrame();
  }
}

#if defined(KENO_HAVE_SDL) && !defined(__EMSCRIPTEN__)
// The message box does not wrap its text itself.
std::string wrapped(const std::string& text, std::size_t width = 64) {
  std::string out;
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    // A sentence of its own in the box, not the tail of "keno: ".
    return wrapped(static_cast<char>(text[0] - 'a' + 'A') + text.substr(1), width);
  }
  std::size_t lineStart = 0;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (out.size() > lineStart && out.size() - lineStart + word.size() >= width) {
      out += '\n';
      lineStart = out.size();
    } else if (!out.empty()) {
      out += ' ';
    }
    out += word;
  }
  return out;
}
#endif

// What the player must know about the save: on standard error, and for a
// player at a window, who may never see a terminal, in a message box as well.
void tellThePlayer(const app::CommandLine& cl, const std::string& message) {
  std::cerr << "keno: " << message << "\n";
#if defined(KENO_HAVE_SDL) && !defined(__EMSCRIPTEN__)
  if (!cl.headless && cl.script.empty()) {
    // The box waits in a loop of its own, where SDL's handlers would only
    // queue a quit nobody reads: Ctrl+C and SIGTERM end the game as usual.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Keno of the Pharaohs", wrapped(message).c_str(),
                             nullptr);
  }
#else
  (void)cl;
#endif
}

// The saves that failed during play get one more try; what still cannot be
// written is named, so the player knows which progress the next launch lacks.
int keepProgress(const app::CommandLine& cl, state::Game& game, int code) {
  if (!game.history.lastAttempt())
    std::cerr << "keno: warning: the card history " << game.history.path().string()
              << " could not be written; its newest cards were not kept\n";
  if (game.save.lastAttempt()) return code;
  tellThePlayer(
      cl, "the save file " + game.save.path().string() +
              " could not be written; this progress was not kept: " + game.save.notKept(game.gs));
  return code == app::kExitDone ? app::kExitProgressNotSaved : code;
}

}  // namespace

int main(int argc, char** argv) {
  app::CommandLine cl;
  std::string error;
  if (!app::parseCommandLine(argc, argv, cl, error)) {
    std::cerr << "keno: " << error << "\n" << app::usage();
    return app::kExitUsage;
  }
  if (cl.help) {
    std::cout << app::usage();
    return 0;
  }
  // libsodium asks to be started before any other call of it; in a page this
  // is also where its random bytes are tied to the browser's
  // crypto.getRandomValues, without which randombytes_buf would throw.
  if (sodium_init() < 0) std::cerr << "keno: warning: libsodium did not start\n";

  PreparedWindow prepared = cl.headless ? PreparedWindow() : prepareWindow(cl);
  if (!cl.headless && !displayFound(error)) return noDisplay(error);
  const state::GameConfig config = configFrom(cl);
  platform::SaveFolderLock lock(config.saveFolder);
  if (lock.outcome() == platform::SaveFolderLock::Outcome::InUse) {
    tellThePlayer(cl, "the save folder " + config.saveFolder.string() +
                          " is in use by another running game; close that one first");
    return app::kExitSaveFolderInUse;
  }
  if (lock.outcome() == platform::SaveFolderLock::Outcome::Unsupported) {
    std::cerr << "keno: warning: cannot lock the save folder " << config.saveFolder.string() << " ("
              << lock.why() << "); do not start a second game on it\n";
  }

  std::unique_ptr<platform::Backend> backend;
  std::unique_ptr<platform::Audio> sounds;  // the window's sound, made while the game starts
  if (cl.headless) {
    backend = std::make_unique<platform::HeadlessBackend>();
  } else {
    backend = openWindow(std::move(prepared), error, !cl.script.empty(), cl);
    if (!backend) return noDisplay(error);
#ifdef KENO_HAVE_SDL
    sounds =
        std::make_unique<platform::BackgroundSounds>(backend->audio(), soundOrder(), makeSound);
#endif
  }
  platform::Audio& audio = sounds ? *sounds : backend->audio();

  // Headless there is no player to touch an advertisement's close button.
  ads::NetworkSettings network;
  network.closesItself = cl.headless;
  network.seed = cl.seed.value_or(std::random_device{}());
  ads::SimulatedAdNetwork ads(network);
#ifndef __EMSCRIPTEN__
  // Outlives the game, which hands it the last of its writes as it ends.
  platform::SaveWriter writer;
#endif
  state::Game game(audio, ads, config, screens::gameHooks());
  keno::checkHistoryByTheRules(game.history);
#ifndef __EMSCRIPTEN__
  // A frame never waits for the disk. A page has no threads; there a commit
  // only writes to memory, and the page copies it out on its own. One writer
  // for both files keeps the order they were handed over in: the history's
  // line of a card reaches the disk before the save's commit of it.
  game.save.writeInBackground(writer);
  game.history.writeInBackground(writer);
#endif
  if (!game.boot()) {
    // Never played over: a first-launch file would replace the player's.
    tellThePlayer(cl, "will not start: the save file " + game.save.path().string() +
                          " is there but cannot be used (" + game.save.readProblem() +
                          "). It is left exactly as it is; move it away or mend it, then start "
                          "again.");
    return app::kExitSaveFileUnusable;
  }
  if (!cl.script.empty()) return keepProgress(cl, game, runScript(game, *backend, cl.script));
  runInteractive(game, *backend);
  return keepProgress(cl, game, app::kExitDone);
}
