// soak: plays card after card under automatic rolling, random bonuses on, and
// checks the game's promises on every frame; it stops at the first one broken.
//
//   soak [--cards N] [--seed S]      N cards (1,000,000 unless told), seed S (7)
//
// Exit status: 0 every card played and settled, 1 a check broke, 2 bad usage.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ads/ad_continue.h"
#include "keno/auto_roll_button.h"
#include "keno/banners.h"
#include "keno/bet_max.h"
#include "keno/bonus_doors.h"
#include "keno/card_layout.h"
#include "keno/crown.h"
#include "keno/quick_pick.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/ini_store.h"
#include "platform/kind.h"
#include "screens/controller_bonus_credits_show.h"
#include "screens/game_hooks.h"
#include "screens/screens.h"
#include "state/game.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTopUpBelow = 1000;
constexpr double kTopUp = 5000;
constexpr double kMoneyTolerance = 1e-6;
// Far above the longest card (a random bonus, doors and twelve doubled plays).
const int kLongestCardFrames = platform::frames(180.0);
// Automatic rolling waits two seconds between cards; give it some slack.
const int kLongestPauseFrames = platform::frames(10.0);
// Objects a finished card may leave beyond the first card's end: banners that
// come and go with levels. A leak of one object a card passes this quickly.
constexpr std::size_t kObjectSlack = 32;
constexpr int kMostOfOneKind = 100;  // the 80 spots are the largest family
constexpr long kMemoryGrowthLimitKb = 16 * 1024;
// The animated avatar's clips, all standing on one spot: one may finish while
// the next plays, never more.
constexpr std::string_view kAvatarClips[] = {
    "NeskaBummer",  "NeskaDarn",  "NeskaFrowning", "NeskaLooking",      "NeskaNice",
    "NeskaNuetral", "NeskaSweet", "NeskaWaiting",  "NeskaTalkGoodLuck", "NeskaWink"};
constexpr int kMostClipsAtOnce = 2;
// About one card in seventeen opens the bonus round and one in seventy brings a
// random bonus: a thousand cards with neither did not play what is soaked here.
constexpr long long kCardsThatMustSeeBonuses = 1000;

struct Options {
  long long cards = 1'000'000;
  std::uint64_t seed = 7;
};

bool parseWhole(std::string_view text, std::uint64_t& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc{} && end == text.data() + text.size();
}

bool parseOptions(int argc, char** argv, Options& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t value = 0;
    if (i + 1 >= argc || !parseWhole(argv[i + 1], value)) return false;
    ++i;
    if (arg == "--cards" && value > 0) {
      out.cards = static_cast<long long>(value);
    } else if (arg == "--seed") {
      out.seed = value;
    } else {
      return false;
    }
  }
  return true;
}

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// In memory where the machine offers it: every save syncs, and a million cards
// would otherwise wait on the disk.
fs::path makeSaveFolder() {
  std::error_code ec;
  const fs::path root = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                            ? fs::path("/dev/shm")
                            : fs::temp_directory_path();
  std::string pattern = (root / "keno-soak-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

bool near(double a, double b) { return std::fabs(a - b) < kMoneyTolerance; }

int marksOnCard(const state::GameState& s) {
  int marks = 0;
  for (int k = 1; k <= keno::kSpots; ++k) marks += state::isMarked(s.n[k]) ? 1 : 0;
  return marks;
}

bool anyDoor(const platform::World& w) {
  return w.exists<keno::BonusActivatedLeft>() || w.exists<keno::BonusActivatedRight>() ||
         w.exists<keno::BonusWinLeft>() || w.exists<keno::BonusWinRight>() ||
         w.exists<keno::BonusLoseLeft>() || w.exists<keno::BonusLoseRight>();
}

bool bonusOnShow(const platform::World& w) {
  return anyDoor(w) || w.exists<keno::BonusText>() || w.exists<keno::RandomBonusText>() ||
         w.exists<screens::ControllerBonusCreditsShow>();
}

bool anyTimerRunning(const platform::Object& o) {
  for (int t = 0; t < platform::kTimerCount; ++t)
    if (o.timerRunning(t)) return true;
  return false;
}

class Soak {
 public:
  Soak(const fs::path& folder, std::uint64_t seed)
      : game_(backend_.audio(), ads_, configFor(folder, seed), screens::gameHooks()) {
    ads_.loaded = true;  // every twelfth losing card brings the overlay and its interstitial
    for (std::string_view name : kAvatarClips)
      if (const int kind = platform::findKind(name); kind >= 0)
        clipKinds_.push_back(static_cast<platform::KindId>(kind));
  }

  // The game screen at ten coins on ten spots, automatic rolling switched on.
  bool start() {
    game_.boot();
    s().unlockautoroll = 1;
    s().unlockrandombonuses = 1;
    s().unlockanimatedneska = 1;
    s().speedpick = 3;
    game_.world.goTo(screens::kClassicRoom);
    if (!step()) return false;
    if (!press<keno::BetMax>() || s().bet != 10) return broken("BET MAX did not set ten coins");
    drag({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    if (broken_.empty() && s().numberspicked != 10) return broken("the drag marked no ten spots");
    if (!press<keno::AutoRollButton>() || s().autorollisactive != 1 || s().ispicking != 1)
      return broken("the auto-roll button did not start a card");
    return true;
  }

  // Runs until `cards` have started.
  bool playCards(long long cards) {
    while (started_ < cards)
      if (!stepAsPlayer()) return false;
    return true;
  }

  // Switches automatic rolling off where the button allows it and lets the
  // last card end; then every card charged must have been settled.
  bool finish() {
    while (s().bonusauto == 1)
      if (!stepAsPlayer()) return false;
    if (!press<keno::AutoRollButton>() || s().autorollisactive != 0)
      return broken("the auto-roll button did not switch off");
    while (s().ispicking == 1 || startRoll().timerRunning(keno::StartRoll::kRandomBonusOrNextCard))
      if (!stepAsPlayer()) return false;
    if (settled() != started_)
      return broken("cards started " + std::to_string(started_) + " but settled " +
                    std::to_string(settled()));
    if (started_ >= kCardsThatMustSeeBonuses && (bonusRounds_ == 0 || randomBonuses_ == 0))
      return broken(std::to_string(started_) + " cards brought " + std::to_string(bonusRounds_) +
                    " bonus rounds and " + std::to_string(randomBonuses_) + " random bonuses");
    return broken(savedMatchesMemory());
  }

  // The first promise broken, or empty.
  const std::string& why() const { return broken_; }
  long long cards() const { return started_; }
  long long frames() const { return frames_; }
  long long bonusRounds() const { return bonusRounds_; }
  long long randomBonuses() const { return randomBonuses_; }
  long long interstitials() const { return interstitials_; }
  const state::GameState& gs() const { return game_.gs; }

 private:
  static state::GameConfig configFor(const fs::path& folder, std::uint64_t seed) {
    state::GameConfig config;
    config.saveFolder = folder;
    config.seed = seed;
    config.headless = true;
    return config;
  }
  // False with `why` kept when `why` says something broke; true when it is empty.
  bool broken(std::string why) {
    if (why.empty()) return true;
    if (broken_.empty()) broken_ = std::move(why);
    return false;
  }
  state::GameState& s() { return game_.gs; }
  platform::World& world() { return game_.world; }
  keno::StartRoll& startRoll() { return *world().first<keno::StartRoll>(); }
  long long settled() const { return static_cast<long long>(gs().wins) + gs().losses; }

  template <class T>
  bool press() {
    const platform::Object* o = world().first<T>();
    if (!o) return false;
    const double x = o->centreX(), y = o->centreY();
    world().pushInput({platform::InputEvent::Type::Down, x, y});
    if (!step()) return false;
    world().pushInput({platform::InputEvent::Type::Up, x, y});
    return step();
  }

  void drag(std::initializer_list<int> spots) {
    using T = platform::InputEvent::Type;
    bool first = true;
    keno::Point at{};
    for (int spot : spots) {
      at = keno::spotCentre(spot);
      world().pushInput({first ? T::Down : T::Move, at.x, at.y, true});
      if (!step()) return;
      first = false;
    }
    world().pushInput({T::Up, at.x, at.y});
    step();
  }

  // A frame, and CONTINUE touched whenever the overlay before an interstitial
  // asks for it, as a player would.
  bool stepAsPlayer() {
    if (!step()) return false;
    if (!world().exists<ads::AdContinue>()) return true;
    ++interstitials_;
    return press<ads::AdContinue>();
  }

  // One frame, then every check of it; false once something broke.
  bool step() {
    const Before before = remember();
    game_.frame(nullptr);
    ++frames_;
    return broken(checkFrame(before));
  }

  struct Before {
    double credit;
    double wagered;
    bool inPlay;
    bool bonus;
    bool announced;
  };
  Before remember() const {
    return {gs().credit, gs().sessionwagered, gs().ispicking == 1, gs().bonusauto == 1,
            game_.world.exists<keno::RandomBonusText>()};
  }

  std::string checkFrame(const Before& before) {
    const bool cardStarted = gs().sessionwagered > before.wagered + kMoneyTolerance;
    if (cardStarted) {
      if (std::string why = checkCardStart(before); !why.empty()) return why;
    }
    countRounds(before);
    for (auto check : {&Soak::checkMoney, &Soak::checkMarks, &Soak::checkDrawList,
                       &Soak::checkCardMoves, &Soak::checkObjects}) {
      if (std::string why = (this->*check)(before, cardStarted); !why.empty()) return why;
    }
    return {};
  }

  // A card may start only once the last one is settled and over (its bonus round
  // too), and its charge is on disk.
  std::string checkCardStart(const Before& before) {
    if (before.inPlay)
      return "card " + std::to_string(started_ + 1) + " started over a card in play";
    if (settled() != started_)
      return "card " + std::to_string(started_ + 1) + " started with " + std::to_string(settled()) +
             " of " + std::to_string(started_) + " settled";
    ++started_;
    const double wager = s().bet * s().denom2;
    if (!near(gs().sessionwagered - before.wagered, wager)) return "a card start charged twice";
    // The fakes' logs of sounds and ad calls grow with play; they are not the game's memory.
    backend_.recordingAudio().clear();
    ads_.clear();
    return savedMatchesMemory();
  }

  void countRounds(const Before& before) {
    if (gs().bonusauto == 1 && !before.bonus) ++bonusRounds_;
    const bool announced = world().exists<keno::RandomBonusText>();
    if (announced && !before.announced) ++randomBonuses_;
  }

  // Credit moves only by a card's charge (after any top-up) or by a payment.
  std::string checkMoney(const Before& before, bool cardStarted) {
    if (gs().credit < 0) return "credit below zero";
    const double change = gs().credit - before.credit;
    if (near(change, 0)) return {};
    const double wager = gs().bet * gs().denom2;
    if (cardStarted) {
      const bool toppedUp = before.credit < kTopUpBelow && near(change, kTopUp - wager);
      if (near(change, -wager) || toppedUp) return {};
    } else if (change > 0 && (near(change, static_cast<double>(gs().paid) * gs().denom2) ||
                              near(change, static_cast<double>(gs().bonuspaid) * gs().denom2))) {
      return {};
    }
    return "credit moved by " + std::to_string(change) + " outside a charge or a payment";
  }

  std::string checkMarks(const Before&, bool) {
    const int marks = marksOnCard(gs());
    if (marks > keno::kMaxMarks || gs().numberspicked > keno::kMaxMarks)
      return "more than ten spots marked";
    if (marks != gs().numberspicked && !keno::QuickPick::running(world()))
      return "numberspicked " + std::to_string(gs().numberspicked) + " but " +
             std::to_string(marks) + " spots marked";
    return {};
  }

  // The balls drawn so far are the first places of the list, distinct spots.
  std::string checkDrawList(const Before&, bool) {
    std::array<bool, keno::kSpots + 1> seen{};
    for (int i = 1; i <= keno::kBalls; ++i) {
      const int ball = gs().z[i];
      if (ball == 0) continue;
      if (ball < 1 || ball > keno::kSpots) return "a ball numbered " + std::to_string(ball);
      if (seen[static_cast<std::size_t>(ball)]) return "ball " + std::to_string(ball) + " twice";
      seen[static_cast<std::size_t>(ball)] = true;
    }
    if (gs().ispicking == 1) {
      for (int i = 1; i <= std::min(gs().marked, keno::kBalls); ++i)
        if (gs().z[i] == 0) return "ball " + std::to_string(i) + " of the draw is missing";
    }
    return {};
  }

  // A card in play always has something under way that will end it, or waits
  // for the player's CONTINUE; between cards the next automatic card is coming.
  std::string checkCardMoves(const Before&, bool cardStarted) {
    const bool inPlay = gs().ispicking == 1;
    framesInState_ = (cardStarted || inPlay != wasInPlay_) ? 0 : framesInState_ + 1;
    wasInPlay_ = inPlay;
    keno::StartRoll& start = startRoll();
    if (inPlay) {
      const bool waitsForPlayer = world().exists<ads::AdContinue>();
      if (!anyTimerRunning(start) && !bonusOnShow(world()) && !waitsForPlayer)
        return "a card in play has stalled";
      if (framesInState_ > kLongestCardFrames) return "a card has been in play too long";
      return {};
    }
    if (gs().autorollisactive == 1 && !start.timerRunning(keno::StartRoll::kRandomBonusOrNextCard))
      return "automatic rolling stopped between cards";
    if (framesInState_ > kLongestPauseFrames) return "no card has started for too long";
    return {};
  }

  std::string checkObjects(const Before&, bool) {
    const platform::World& w = world();
    if (w.count<keno::Crown>() > 2) return "more than two crowns";
    int clips = 0;
    for (platform::KindId kind : clipKinds_) {
      const int count = w.count(kind);
      if (count > 1)
        return std::to_string(count) + " " + std::string(platform::kindName(kind)) +
               " clips at once";
      clips += count;
    }
    if (clips > kMostClipsAtOnce) return std::to_string(clips) + " avatar clips at once";
    for (platform::KindId k = 0; !platform::kindName(k).empty(); ++k) {
      if (w.count(k) > kMostOfOneKind)
        return std::to_string(w.count(k)) + " objects of kind " +
               std::string(platform::kindName(k));
      if (k + 1 == platform::kMaxKinds) break;
    }
    if (gs().ispicking == 1) return {};
    if (bonusOnShow(w)) return "a door or a bonus is left over after its card";
    if (!objectsBetweenCards_) objectsBetweenCards_ = w.objectCount();
    if (w.objectCount() > *objectsBetweenCards_ + kObjectSlack)
      return "objects pile up between cards: " + std::to_string(w.objectCount()) + " after " +
             std::to_string(*objectsBetweenCards_);
    return {};
  }

  // The money keys on disk are the ones in memory: every change was committed.
  std::string savedMatchesMemory() {
    platform::IniStore saved(game_.save.path());
    saved.open();
    const double credit = saved.read("fakemoney", "credit", -1);
    const double wins = saved.read("fakemoney", "wins", 0);
    const double losses = saved.read("fakemoney", "losses", 0);
    if (credit != gs().credit || wins != gs().wins || losses != gs().losses) {
      std::ostringstream why;
      why << "the save file holds credit " << credit << ", wins " << wins << ", losses " << losses
          << " but the game " << gs().credit << ", " << gs().wins << ", " << gs().losses;
      return why.str();
    }
    return {};
  }

  platform::HeadlessBackend backend_;
  platform::RecordingAdExtension ads_;
  state::Game game_;
  long long started_ = 0;
  long long frames_ = 0;
  long long bonusRounds_ = 0;
  long long randomBonuses_ = 0;
  long long interstitials_ = 0;
  long long framesInState_ = 0;
  bool wasInPlay_ = false;
  std::optional<std::size_t> objectsBetweenCards_;
  std::vector<platform::KindId> clipKinds_;
  std::string broken_;
};

void printFigures(const Soak& soak, double seconds, long startKb, long endKb) {
  std::cout << "soak: cards " << soak.cards() << ", frames " << soak.frames() << ", wins "
            << soak.gs().wins << ", losses " << soak.gs().losses << ", bonus rounds "
            << soak.bonusRounds() << " (random " << soak.randomBonuses() << "), interstitials "
            << soak.interstitials() << ", level " << soak.gs().level << ", wall " << seconds
            << " s, VmRSS " << startKb << " kB at start, " << endKb << " kB at end" << std::endl;
}

int run(const Options& options, const fs::path& folder) {
  const long startKb = residentKb();
  const auto began = Clock::now();
  Soak soak(folder, options.seed);
  std::string why;
  if (!soak.start() || !soak.playCards(options.cards) || !soak.finish()) why = soak.why();
  const long endKb = residentKb();
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  printFigures(soak, seconds, startKb, endKb);
  if (why.empty() && endKb - startKb > kMemoryGrowthLimitKb) why = "resident memory keeps growing";
  if (!why.empty()) {
    std::cerr << "soak: broken at card " << soak.cards() << ", frame " << soak.frames() << ": "
              << why << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::cerr << "usage: soak [--cards N] [--seed S]\n";
    return 2;
  }
  const fs::path folder = makeSaveFolder();
  if (folder.empty()) {
    std::cerr << "soak: cannot make a save folder\n";
    return 1;
  }
  const int status = run(options, folder);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return status;
}
