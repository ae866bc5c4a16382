/*
 * Runs a whole game without a window for the tests. The constructor builds the game on its own
 * temporary save folder but leaves start-up to boot(). The input helpers push an event into the
 * world and then run a frame, so they use up game time: two frames for a tap, one for a key, one
 * per spot plus the release for a drag. Tests that count frames must allow for that. The text and
 * sprite helpers draw the world as it stands, and the save helpers read the file on disk.
 */
#include "tests/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "keno/card_layout.h"
#include "keno/record_rules.h"
#include "platform/frames.h"
#include "platform/ini_store.h"
#include "screens/game_hooks.h"
#include "screens/screens.h"

namespace testing_support {

// The result is in draw order: balls({1}, 2) gives 1, then 80 down to 63, then 2, twenty in all.
std::vector<int> balls(std::vector<int> leading, int lastBall) {
  std::vector<int> out = leading;
  const std::size_t misses = lastBall ? 19 : 20;
  for (int k = 80; out.size() < misses; --k)
    if (std::find(leading.begin(), leading.end(), k) == leading.end() && k != lastBall)
      out.push_back(k);
  if (lastBall) out.push_back(lastBall);
  return out;
}

namespace {
// In memory where the machine offers it: every save syncs to disk, and long
// runs of cards would otherwise spend their time waiting for the disk.
std::filesystem::path tempRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

std::filesystem::path makeTempFolder() {
  std::string pattern = (tempRoot() / "keno-test-XXXXXX").string();
  // mkdtemp writes the real name over the X's in `pattern`, so the string returned names the new
  // folder.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}
}  // namespace

// backend_ and ads_ are declared before game_, so they exist when the game is built from them and
// outlive it. The temporary stream closes at the end of its statement, so the save file is
// complete by then.
Harness::Harness(const std::string& saveFile, std::uint64_t seed) : folder_(makeTempFolder()) {
  if (!saveFile.empty()) std::ofstream(savePath(), std::ios::binary) << saveFile;
  state::GameConfig config;
  config.saveFolder = folder_;
  config.seed = seed;
  game_ = std::make_unique<state::Game>(backend_.audio(), ads_, config, screens::gameHooks());
  keno::checkHistoryByTheRules(game_->history);
}

Harness::~Harness() {
  std::error_code ec;
  // Missing owner rights would stop the removal, so they are added back first. The error_code
  // forms keep a failure from throwing out of the destructor.
  std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(folder_, ec);
}

bool Harness::boot() { return game_->boot(); }

void Harness::bootToGameScreen() {
  boot();
  world().goTo(screens::kClassicRoom);
  runFrames(1);
}

void Harness::runFrames(int frames) {
  for (int i = 0; i < frames; ++i) game_->frame(nullptr);
}

void Harness::runSeconds(double seconds) { runFrames(platform::frames(seconds)); }

// The condition is tested before each frame and once after the last, so one that already holds
// costs no game time.
bool Harness::runUntil(const std::function<bool()>& done, double seconds) {
  const int limit = platform::frames(seconds);
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    runFrames(1);
  }
  return done();
}

void Harness::press(const platform::Object& o) { tap(o.centreX(), o.centreY()); }

void Harness::tap(double x, double y) {
  world().pushInput({platform::InputEvent::Type::Down, x, y});
  runFrames(1);
  world().pushInput({platform::InputEvent::Type::Up, x, y});
  runFrames(1);
}

void Harness::drag(std::initializer_list<int> spots) {
  using T = platform::InputEvent::Type;
  bool first = true;
  keno::Point last{};
  for (int spot : spots) {
    last = keno::spotCentre(spot);
    world().pushInput({first ? T::Down : T::Move, last.x, last.y, true});
    runFrames(1);
    first = false;
  }
  // The release repeats the last spot's place. An empty list still sends it, at a default point.
  world().pushInput({T::Up, last.x, last.y});
  runFrames(1);
}

void Harness::backKey() {
  world().pushInput({platform::InputEvent::Type::Back});
  runFrames(1);
}

void Harness::markAndQueueCard(int spots, int hits, bool lastIsHit) {
  for (int k = 1; k <= spots; ++k) gs().n[k] = state::Spot::Marked;
  gs().numberspicked = spots;
  std::vector<int> balls;
  for (int k = 1; k <= hits; ++k) balls.push_back(k);
  for (int k = 41; static_cast<int>(balls.size()) < 20; ++k) balls.push_back(k);
  // With 3 spots and 2 hits the balls are 1, 2, 41 to 58; the swap makes that 58, 2, 41 to 57, 1.
  // Spots must stay below 41, or filler balls would hit as well.
  if (lastIsHit && hits > 0) std::swap(balls.front(), balls.back());
  for (int b : balls) game().cardSeeds.queueBall(b);
}

void Harness::key(platform::GameKey key) {
  platform::InputEvent event{platform::InputEvent::Type::Key};
  event.key = key;
  world().pushInput(event);
  runFrames(1);
}

std::vector<std::string> Harness::screenTexts() {
  recorder_.beginFrame();
  world().draw(recorder_);
  std::vector<std::string> texts;
  for (const auto& t : recorder_.texts()) texts.push_back(t.text);
  return texts;
}

std::vector<platform::RecordingCanvas::Text> Harness::drawnTexts() {
  recorder_.beginFrame();
  world().draw(recorder_);
  return recorder_.texts();
}

std::vector<platform::RecordingCanvas::Sprite> Harness::drawnSprites() {
  recorder_.beginFrame();
  world().draw(recorder_);
  return recorder_.sprites();
}

const platform::RecordingCanvas::Text* Harness::findText(const std::string& text) {
  for (const auto& t : drawnTexts()) {
    if (t.text != text) continue;
    // drawnTexts() returns a copy that ends with this call, so the match is stored. A deque keeps
    // pointers to its elements valid as it grows at the end.
    found_.push_back(t);  // kept for the harness's life, so earlier answers stay valid
    return &found_.back();
  }
  return nullptr;
}

bool Harness::showsText(const std::string& text) {
  for (const std::string& t : screenTexts())
    if (t == text) return true;
  return false;
}

std::string Harness::saveFileText() const {
  std::ifstream in(savePath(), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double Harness::savedValue(const std::string& section, const std::string& key) const {
  // A separate store opened on the file shows what was really written, not what the game holds in
  // memory. The fallback -12345 marks a missing key, so saveFileHasKey cannot tell a stored -12345
  // from none.
  platform::IniStore store(savePath());
  store.open();
  return store.read(section, key, -12345);
}

bool Harness::saveFileHasKey(const std::string& section, const std::string& key) const {
  return savedValue(section, key) != -12345;
}

}  // namespace testing_support
