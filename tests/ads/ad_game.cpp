/*
 * Runs a whole game for the advertising tests, with its saves in a temporary folder and its ads
 * going either to a recorder of calls or to a simulated network. A test boots to the game screen
 * first, queues the balls it wants, then plays cards through script lines while the runner steps
 * frames. Afterwards it looks at the texts drawn, the calls recorded or the simulated network's
 * state. The marks 1 to 3 are shared ground between the set-up and the queued draws.
 */
#include "tests/ads/ad_game.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "ads/ad_transparent.h"
#include "keno/start_roll.h"
#include "platform/frames.h"
#include "screens/game_hooks.h"
#include "screens/screens.h"

namespace ad_testing {

namespace {

std::filesystem::path makeTempFolder() {
  std::error_code ec;
  // The error_code overload yields false instead of throwing where the folder does not exist.
  const bool shm = std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0;
  const std::filesystem::path root = shm ? "/dev/shm" : std::filesystem::temp_directory_path();
  std::string pattern = (root / "keno-ads-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so `pattern` holds the real path afterwards.
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

}  // namespace

ads::NetworkSettings quickNetwork() {
  ads::NetworkSettings s;
  s.loadSeconds = 1;
  s.failChance = 0;
  s.closeAfterSeconds = 3;
  s.closesItself = true;
  return s;
}

AdGame::AdGame(Network network, const ads::NetworkSettings& settings)
    : network_(network), folder_(makeTempFolder()) {
  recording_.loaded = true;
  platform::AdExtension* ads = &recording_;
  // With the simulated network the game never receives recording_, so calls() has nothing to
  // count; with the recorder, `settings` goes unused.
  if (network == Network::Simulated) {
    simulated_ = std::make_unique<ads::SimulatedAdNetwork>(settings);
    ads = simulated_.get();
  }
  state::GameConfig config;
  config.saveFolder = folder_;
  config.seed = 7;
  game_ = std::make_unique<state::Game>(backend_.audio(), *ads, config, screens::gameHooks());
  runner_ = std::make_unique<automation::ScriptRunner>(*game_, backend_, out_, err_);
}

AdGame::~AdGame() {
  // Taken down in reverse order of building: the runner works on the game, and the game saves into
  // the folder removed last. A failed removal is ignored.
  runner_.reset();
  game_.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder_, ec);
}

void AdGame::bootToGameScreen(int denom) {
  game_->boot();
  // Set after the boot because start-up reads denom from the save file and zeroes bet.
  gs().denom = denom;
  enter(screens::kClassicRoom);
  gs().bet = 1;
  gs().speedpick = 3;
  for (int k = 1; k <= 3; ++k) gs().n[k] = state::Spot::Marked;
  // Writing n does not update the count, so it is set by hand to match the three marks.
  gs().numberspicked = 3;
}

void AdGame::enter(const platform::Screen& screen) {
  world().goTo(screen);
  runFrames(1);
}

void AdGame::leaveAndReturn() {
  game_->ads.bannerRemove();  // as every way off the game screen does
  enter(screens::kGameStart);
  enter(screens::kClassicRoom);
  // The same marks again, so that the queued draws keep their meaning after the return.
  for (int k = 1; k <= 3; ++k) gs().n[k] = state::Spot::Marked;
  gs().numberspicked = 3;
}

void AdGame::runFrames(int frames) { runner_->frames(frames); }

void AdGame::runSeconds(double seconds) { runFrames(platform::frames(seconds)); }

bool AdGame::runUntil(const std::function<bool()>& done, double seconds) {
  // The condition is tested before each frame, so one that already holds costs no frame; the test
  // after the loop catches one that the last frame made true.
  for (int i = 0; i < platform::frames(seconds); ++i) {
    if (done()) return true;
    runFrames(1);
  }
  return done();
}

bool AdGame::script(std::string_view line) { return runner_->runLine(line, 1) == 0; }

void AdGame::queueLosingCard() {
  // Twenty balls, 41 to 60, miss all three marks.
  for (int k = 41; k <= 60; ++k) game_->cardSeeds.queueBall(k);
}

void AdGame::queueWinningCard() {
  game_->cardSeeds.queueBall(1);
  game_->cardSeeds.queueBall(2);
  // Eighteen balls, 41 to 58, complete the twenty: marks 1 and 2 are hit, 3 is missed.
  for (int k = 41; k <= 58; ++k) game_->cardSeeds.queueBall(k);
}

bool AdGame::playCard() {
  // A press that is accepted but starts no pick also counts as failure.
  if (!script("press StartRoll") || gs().ispicking != 1) return false;
  const keno::StartRoll* start = world().first<keno::StartRoll>();
  return runUntil([&] {
    // Whichever comes first ends the wait, so true does not prove that the pick is over: the
    // overlay timer or the ad overlay may have stopped the wait while ispicking is still 1.
    return gs().ispicking == 0 || start->timerRunning(keno::StartRoll::kOverlayShow) ||
           world().exists<ads::AdTransparent>();
  });
}

bool AdGame::playLosingCards(int count) {
  for (int i = 0; i < count; ++i) {
    // Queued anew for each card, just before it is played.
    queueLosingCard();
    if (!playCard()) return false;
  }
  return true;
}

std::vector<platform::RecordingCanvas::Text> AdGame::drawnTexts() {
  recorder_.beginFrame();
  world().draw(recorder_);
  game_->ads.draw(recorder_);
  return recorder_.texts();
}

const platform::RecordingCanvas::Text* AdGame::findText(std::string_view text) {
  // Kept in a member because the returned pointer leads into it; the next findText() invalidates
  // that pointer.
  lastTexts_ = drawnTexts();
  const auto it = std::find_if(lastTexts_.begin(), lastTexts_.end(),
                               [&](const auto& t) { return t.text == text; });
  return it == lastTexts_.end() ? nullptr : &*it;
}

int AdGame::calls(std::string_view call) const {
  // Compares whole entries, arguments included, so "bannerCreate" alone does not count
  // "bannerCreate 6 false".
  return static_cast<int>(std::count(recording_.calls().begin(), recording_.calls().end(), call));
}

bool AdGame::loadRequested() const {
  // The recorder answers from its list of past calls, the simulated network from its present
  // state.
  if (!simulated_) return calls("interstitialLoad") > 0;
  return simulated_->interstitial() != ads::SimulatedAdNetwork::Interstitial::None;
}

// The fake's banner is up when the last banner call created or showed it.
bool AdGame::bannerUp() const {
  if (simulated_) return simulated_->banner() == ads::SimulatedAdNetwork::Banner::Shown;
  const auto& c = recording_.calls();
  // Searches from the newest entry back; rfind at position 0 is a prefix test. With no banner
  // entry at all the answer is false.
  const auto last = std::find_if(
      c.rbegin(), c.rend(), [](const std::string& call) { return call.rfind("banner", 0) == 0; });
  return last != c.rend() && (*last == "bannerCreate 6 false" || *last == "bannerShow");
}

}  // namespace ad_testing
