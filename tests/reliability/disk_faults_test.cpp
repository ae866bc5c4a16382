#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "keno/auto_roll_button.h"
#include "keno/start_roll.h"
#include "platform/save_folder_lock.h"
#include "screens/screens.h"
#include "state/card_history.h"
#include "state/save_file.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Harness;

constexpr uid_t kUnprivileged = 65534;  // "nobody": permissions bind it, unlike root
constexpr rlim_t kTinyFileLimit = 64;   // bytes; a whole save is several times this
constexpr const char* kTinyDisk = "size=64k";
constexpr int kCardsWhileBlocked = 30;
constexpr auto kChildTimeLimit = std::chrono::minutes(3);

// What stands between the game and its save. Each step returns empty, or why
// the obstacle cannot be put up on this machine (the case is then skipped).
struct Obstacle {
  const char* name;
  std::string (*prepare)(const fs::path& folder);  // before start-up
  std::string (*block)(const fs::path& folder);
  void (*unblock)(const fs::path& folder);
  void (*teardown)(const fs::path& folder);
  const char* shown;  // the first line the screen shows while it stands
};

std::string nothing(const fs::path&) { return {}; }
void nothingToUndo(const fs::path&) {}

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A file the obstacle must refuse; empty when it did.
std::string expectWritesRefused(const fs::path& folder) {
  const fs::path probe = folder / "probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return {};
  const bool wrote = ::write(fd, "x", 1) == 1 && ::fsync(fd) == 0;
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote ? "writes still go through" : "";
}

// --- the save file replaced by a folder -----------------------------------------

std::string folderInPlaceOfTheFile(const fs::path& folder) {
  fs::remove(folder / state::kSaveFileName);
  fs::create_directory(folder / state::kSaveFileName);
  return {};
}

void fileBackInPlace(const fs::path& folder) { fs::remove(folder / state::kSaveFileName); }

// --- a folder the game may not write ----------------------------------------------

// Root writes through any permission, so as root the child gives its rights
// up for a user that permissions bind; the folder becomes that user's own.
std::string dropRootRights(const fs::path& folder) {
  if (::geteuid() != 0) return {};
  if (::chown(folder.c_str(), kUnprivileged, kUnprivileged) != 0) return errnoText("chown");
  if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 || ::setuid(kUnprivileged) != 0)
    return errnoText("giving up root");
  return {};
}

std::string readOnlyFolder(const fs::path& folder) {
  if (std::string why = dropRootRights(folder); !why.empty()) return why;
  if (::chmod(folder.c_str(), 0555) != 0) return errnoText("chmod");
  return expectWritesRefused(folder);
}

void writableFolder(const fs::path& folder) { ::chmod(folder.c_str(), 0755); }

// --- file systems of the child's own: read-only, or full ---------------------------

bool writeProcFile(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// Without root, a user namespace of its own lets the child mount where the
// system allows that; it keeps its own user and group ids inside.
std::string ownUserNamespace() {
  const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
    return errnoText("unshare (no mount namespace, with or without root)");
  if (!writeProcFile("/proc/self/setgroups", "deny") ||
      !writeProcFile("/proc/self/uid_map", uid + " " + uid + " 1") ||
      !writeProcFile("/proc/self/gid_map", gid + " " + gid + " 1"))
    return errnoText("mapping the user namespace");
  return {};
}

std::string ownMounts() {
  if (::unshare(CLONE_NEWNS) != 0) {
    if (std::string why = ownUserNamespace(); !why.empty()) return why;
  }
  if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return errnoText("making mounts private");
  return {};
}

std::string readOnlyFileSystem(const fs::path& folder) {
  if (std::string why = ownMounts(); !why.empty()) return why;
  if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
      ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
    return errnoText("read-only bind mount");
  return expectWritesRefused(folder);
}

void unmount(const fs::path& folder) { ::umount2(folder.c_str(), MNT_DETACH); }

std::string tinyDisk(const fs::path& folder) {
  if (std::string why = ownMounts(); !why.empty()) return why;
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, kTinyDisk) != 0) return errnoText("tmpfs");
  return {};
}

fs::path fillerOf(const fs::path& folder) { return folder / "filler"; }

std::string fillTheDisk(const fs::path& folder) {
  const int fd = ::open(fillerOf(folder).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return errnoText("filler");
  const std::string block(4096, 'f');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  while (::write(fd, block.data(), 1) > 0) {
  }
  ::close(fd);
  return expectWritesRefused(folder);
}

void emptyTheDisk(const fs::path& folder) { fs::remove(fillerOf(folder)); }

// --- a file-size limit: the disk is full for this process ---------------------------

rlim_t& usualFileLimit() {
  static rlim_t limit = RLIM_INFINITY;
  return limit;
}

std::string fileSizeLimit(const fs::path&) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return errnoText("getrlimit");
  usualFileLimit() = limit.rlim_cur;
  limit.rlim_cur = kTinyFileLimit;
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return errnoText("setrlimit");
  return {};
}

void noFileSizeLimit(const fs::path&) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = usualFileLimit();
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

const Obstacle kObstacles[] = {
    {"SaveFileReplacedByAFolder", nothing, folderInPlaceOfTheFile, fileBackInPlace, nothingToUndo,
     "NOT SAVING: FILE BLOCKED"},
    {"ReadOnlySaveFolder", nothing, readOnlyFolder, writableFolder, nothingToUndo,
     "NOT SAVING: FOLDER READ-ONLY"},
    {"ReadOnlyFileSystem", nothing, readOnlyFileSystem, unmount, nothingToUndo,
     "NOT SAVING: FOLDER READ-ONLY"},
    {"FullDisk", tinyDisk, fillTheDisk, emptyTheDisk, unmount, "NOT SAVING: THE DISK IS FULL"},
    {"FileSizeLimit", nothing, fileSizeLimit, noFileSizeLimit, nothingToUndo,
     "NOT SAVING: THE DISK IS FULL"},
};

// Standard error into a pipe that never blocks the game: a flood of warnings
// would be cut short, not hang the run.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) return;
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(pipe_[1], STDERR_FILENO);
  }
  ~StderrCapture() {
    std::fflush(stderr);
    if (saved_ >= 0) ::dup2(saved_, STDERR_FILENO);
    for (int fd : {pipe_[0], pipe_[1], saved_})
      if (fd >= 0) ::close(fd);
  }
  // Warnings whose line names `file`.
  int warnings(std::string_view file) {
    std::fflush(stderr);
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_[0], buffer, sizeof buffer)) > 0;)
      text_.append(buffer, static_cast<std::size_t>(got));
    int count = 0;
    for (auto at = text_.find("warning:"); at != std::string::npos;
         at = text_.find("warning:", at + 1)) {
      const std::string_view line = std::string_view(text_).substr(at, text_.find('\n', at) - at);
      if (line.find(file) != std::string_view::npos) ++count;
    }
    return count;
  }

 private:
  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  std::string text_;
};

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether a commit's temporary file ("savedata.ini.tmp...") is in the folder.
bool temporaryFileIn(const fs::path& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(std::string(state::kSaveFileName) + ".tmp", 0) == 0)
      return true;
  return false;
}

// The saved keys whose values differ between `a` and `b`.
std::string differingKeys(const state::GameState& a, const state::GameState& b) {
  std::string differ;
  for (const state::SaveKeyInfo& k : state::saveKeys()) {
    const bool same = std::visit([&](auto member) { return a.*member == b.*member; }, k.member);
    if (!same) differ += std::string(k.name) + " ";
  }
  return differ;
}

// An automatically rolling game in the child, put through one obstacle.
class BlockedGame {
 public:
  explicit BlockedGame(const Obstacle& obstacle) : obstacle_(obstacle) {}

  // Empty when the game kept its promise, "skip: ..." when the obstacle could
  // not be put up here, otherwise every promise broken.
  std::string run() {
    const fs::path folder = h_.saveFolder();
    if (std::string why = obstacle_.prepare(folder); !why.empty()) return "skip: " + why;
    startRolling();
    expect(runCards(3), "the first cards did not play");
    expect(savedState().empty(), "the save lagged before any obstacle");
    expect(!showsAnySaveFailure(), "a save failure was shown before any obstacle");
    const std::string before = fileText(h_.savePath());
    {
      StderrCapture log;
      if (std::string why = obstacle_.block(folder); !why.empty()) {
        obstacle_.unblock(folder);
        obstacle_.teardown(folder);
        return "skip: " + why;
      }
      playBlocked(before, log);
      obstacle_.unblock(folder);
      expect(h_.showsText(obstacle_.shown),
             "the failure went from the screen before a save worked");
      expect(runCards(1), "no card started once the save could be written again");
      expect(!showsAnySaveFailure(), "the screen still says the save fails after it worked");
      expectOneWarningEach(log, "in all");
    }
    const std::string lag = savedState();
    expect(lag.empty(), "after recovery the file still differs in: " + lag);
    state::CardHistory onDisk(h_.saveFolder());
    onDisk.load();
    expect(
        onDisk.setAside().empty() && onDisk.records().size() == h_.game().history.records().size(),
        "after recovery the card history on disk lags");
    obstacle_.teardown(folder);
    return failures_.str();
  }

 private:
  void expect(bool ok, const std::string& what) {
    if (!ok) failures_ << what << "\n";
  }

  // One warning for the save file; at most one for the card history beside it,
  // which some obstacles (a folder in the save file's place) leave writable.
  void expectOneWarningEach(StderrCapture& log, const std::string& when) {
    const int save = log.warnings(state::kSaveFileName);
    expect(save == 1, "warned " + std::to_string(save) + " times about the save " + when);
    const int history = log.warnings(state::kHistoryFileName);
    expect(history <= 1, "warned " + std::to_string(history) + " times about the history " + when);
  }

  void startRolling() {
    h_.boot();
    state::GameState& s = h_.gs();
    s.unlockautoroll = 1;
    s.unlockrandombonuses = 1;
    s.speedpick = 3;
    using K = state::SaveKey;
    h_.game().save.save(s, {K::speedpick, K::unlockrandombonuses, K::unlockautoroll});
    h_.world().goTo(screens::kClassicRoom);
    h_.runFrames(1);
    h_.gs().bet = 10;
    h_.drag({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    h_.press<keno::AutoRollButton>();
    expect(s.autorollisactive == 1 && s.ispicking == 1, "automatic rolling did not start");
  }

  long long cardsStarted() {
    const double wager = h_.gs().bet * h_.gs().denom2;
    return wager > 0 ? std::llround(h_.gs().sessionwagered / wager) : 0;
  }

  // Plays until `cards` more have started; false if they did not come.
  bool runCards(long long cards) {
    const long long target = cardsStarted() + cards;
    return h_.runUntil([&] { return cardsStarted() >= target; }, 120.0 * cards);
  }

  // Card after card with every commit failing: play goes on, nothing on disk
  // changes and no temporary file is left behind.
  void playBlocked(const std::string& before, StderrCapture& log) {
    const state::GameState start = h_.gs();
    const long long settledBefore = h_.gs().wins + h_.gs().losses;
    expect(runCards(1), "play stopped at the first blocked save");
    expect(h_.showsText(obstacle_.shown),
           std::string("the first blocked card did not show ") + obstacle_.shown);
    expect(runCards(kCardsWhileBlocked - 1), "play stopped while the save was blocked");
    expect(h_.showsText(obstacle_.shown),
           std::string("after many blocked cards the screen no longer shows ") + obstacle_.shown);
    const state::GameState& s = h_.gs();
    expect(s.credit != start.credit, "the credit did not move");
    expect(s.wins + s.losses - settledBefore >= kCardsWhileBlocked - 1, "cards went unsettled");
    expect(!savedState().empty(), "the obstacle let the commits through");
    if (fs::is_regular_file(h_.savePath()))
      expect(fileText(h_.savePath()) == before, "the old save was changed");
    expect(!temporaryFileIn(h_.saveFolder()), "a temporary file was left behind");
    expectOneWarningEach(log, "while blocked");
  }

  // Any plate of the save's failure, of whatever kind, on the screen.
  bool showsAnySaveFailure() {
    for (const std::string& text : h_.screenTexts())
      if (text.rfind("NOT SAVING", 0) == 0) return true;
    return false;
  }

  // The saved keys where the file, read as the next start-up would, differs
  // from the game's memory.
  std::string savedState() {
    state::SaveFile file(h_.saveFolder());
    state::GameState onDisk;
    file.readAll(onDisk);
    return differingKeys(onDisk, h_.gs());
  }

  const Obstacle& obstacle_;
  Harness h_;
  std::ostringstream failures_;
};

// Runs the obstacle in a child process of its own (rights given up, limits and
// mounts stay there) and returns what the child reported.
std::string inChild(const Obstacle& obstacle, bool& exited) {
  int report[2];
  if (::pipe(report) != 0) return errnoText("pipe");
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return errnoText("fork");
  if (child == 0) {
    ::close(report[0]);
    std::string result = BlockedGame(obstacle).run();
    if (result.empty()) result = "ok";
    (void)!::write(report[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string result;
  const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
  char buffer[4096];
  for (;;) {
    pollfd p{report[0], POLLIN, 0};
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      result += "the game hung";
      break;
    }
    if (::poll(&p, 1, 1000) <= 0) continue;
    const ssize_t got = ::read(report[0], buffer, sizeof buffer);
    if (got <= 0) break;
    result.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

void PrintTo(const Obstacle& o, std::ostream* os) { *os << o.name; }

class DiskFaults : public testing::TestWithParam<Obstacle> {};

TEST_P(DiskFaults, PlayGoesOnSaysSoOnScreenWarnsOnceAndCatchesUpWhenWritingWorksAgain) {
  bool exited = false;
  const std::string result = inChild(GetParam(), exited);
  if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << "cannot be set up here: " << result.substr(6);
  EXPECT_TRUE(exited) << "the child died";
  EXPECT_EQ(result, "ok");
}

INSTANTIATE_TEST_SUITE_P(Obstacles, DiskFaults, testing::ValuesIn(kObstacles),
                         [](const testing::TestParamInfo<Obstacle>& info) {
                           return std::string(info.param.name);
                         });

// --- the save folder removed while the game runs ----------------------------------

// What a folder holds: every entry's name and a file's bytes.
std::string folderListing(const fs::path& folder) {
  std::string listing;
  std::error_code ec;
  std::vector<fs::path> entries;
  for (const auto& entry : fs::directory_iterator(folder, ec)) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries)
    listing += entry.filename().string() + ": " + fileText(entry) + "\n";
  return listing;
}

// A game holding its folder's lock, as the game's main holds it, with a card
// started on the game screen.
class GameOnALockedFolder : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(lock_.outcome(), platform::SaveFolderLock::Outcome::Held);
    h_.bootToGameScreen();
    h_.gs().bet = 1;
    h_.drag({1, 2, 3});
  }

  // One card from its start to its end; the credit and tallies before it.
  bool playACard(bool removeTheFolderMidCard) {
    h_.press<keno::StartRoll>();
    if (removeTheFolderMidCard) fs::remove_all(h_.saveFolder());
    return h_.runUntil([&] { return h_.gs().ispicking == 0; });
  }

  std::string savedState() {
    state::SaveFile file(h_.saveFolder());
    state::GameState onDisk;
    file.readAll(onDisk);
    return differingKeys(onDisk, h_.gs());
  }

  Harness h_;
  platform::SaveFolderLock lock_{h_.saveFolder()};
};

TEST_F(GameOnALockedFolder, AFolderRemovedMidCardIsMadeAgainUnderTheLockWithTheWholeSave) {
  h_.gs().level = 3;
  h_.game().save.save(h_.gs(), {state::SaveKey::level});
  const int settledBefore = h_.gs().wins + h_.gs().losses;
  StderrCapture log;
  ASSERT_TRUE(playACard(true));
  ASSERT_TRUE(fs::is_directory(h_.saveFolder())) << "the folder was not made again";
  EXPECT_EQ(savedState(), "") << "the file made again lacks these";
  state::SaveFile onDisk(h_.saveFolder());
  state::GameState saved;
  ASSERT_TRUE(onDisk.readAll(saved));
  EXPECT_EQ(saved.level, 3);
  EXPECT_EQ(saved.wins + saved.losses, settledBefore + 1) << "the card was not saved";
  EXPECT_EQ(saved.credit, h_.gs().credit);
  state::CardHistory history(h_.saveFolder());
  history.load();
  EXPECT_TRUE(history.setAside().empty() &&
              history.records().size() == h_.game().history.records().size())
      << "the card history was not written again whole";
  platform::SaveFolderLock second(h_.saveFolder());
  EXPECT_EQ(second.outcome(), platform::SaveFolderLock::Outcome::InUse)
      << "a second game could take the folder made again";
  EXPECT_EQ(log.warnings("went away"), 1);
  EXPECT_EQ(log.warnings(state::kSaveFileName), 0) << "no commit failed";
}

// Another game made the folder first: this one must never write into it, and
// says once that it saves nothing more.
TEST_F(GameOnALockedFolder, AFolderAnotherGameTookIsNeverWrittenAndSavingStopsForGood) {
  StderrCapture log;
  fs::remove_all(h_.saveFolder());
  auto other = std::make_unique<platform::SaveFolderLock>(h_.saveFolder());
  ASSERT_EQ(other->outcome(), platform::SaveFolderLock::Outcome::Held);
  std::ofstream(h_.savePath()) << "[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=5000\n";
  const std::string othersFolder = folderListing(h_.saveFolder());
  ASSERT_TRUE(playACard(false));
  EXPECT_EQ(folderListing(h_.saveFolder()), othersFolder) << "the other game's folder was written";
  EXPECT_EQ(lock_.outcome(), platform::SaveFolderLock::Outcome::Lost);
  EXPECT_TRUE(h_.game().save.unsaved());
  EXPECT_NE(h_.game().save.store().lastFailure().find("another running game"), std::string::npos)
      << h_.game().save.store().lastFailure();
  other.reset();  // the other game ends: its folder is still its save, not this game's
  ASSERT_TRUE(playACard(false));
  EXPECT_FALSE(h_.game().save.lastAttempt());
  EXPECT_EQ(folderListing(h_.saveFolder()), othersFolder) << "written once the other game ended";
  EXPECT_EQ(log.warnings("saves nothing more"), 1) << "not said once";
  EXPECT_EQ(log.warnings(state::kSaveFileName), 1) << "the failing save not warned about once";
}

}  // namespace
