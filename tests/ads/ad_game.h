#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ads/simulated_ad_network.h"
#include "automation/script_runner.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/headless/recording_canvas.h"
#include "state/game.h"

namespace ad_testing {

enum class Network { Recording, Simulated };
inline void PrintTo(Network n, std::ostream* os) {
  *os << (n == Network::Recording ? "the recording fake" : "the simulated network");
}

// A network that fills every request a second after it and closes its
// advertisement by itself three seconds after showing it.
ads::NetworkSettings quickNetwork();

// A game on the headless backend with either the recording ad fake (which
// reports an interstitial loaded) or the simulated network. Touches go through
// the script runner, so they reach the network before the game as in a real run.
class AdGame {
 public:
  explicit AdGame(Network network = Network::Recording,
                  const ads::NetworkSettings& settings = quickNetwork());
  ~AdGame();
  AdGame(const AdGame&) = delete;
  AdGame& operator=(const AdGame&) = delete;

  // Start-up, then the game screen as Play enters it at the coin value, with
  // bet 1 and the spots 1, 2 and 3 marked at the fastest draw.
  void bootToGameScreen(int denom = 1);
  // Leaves for the title screen, removing the banner as the ways off the game
  // screen do, and comes back with the spots 1, 2 and 3 marked again.
  void leaveAndReturn();
  void enter(const platform::Screen& screen);

  void runFrames(int frames);
  void runSeconds(double seconds);
  bool runUntil(const std::function<bool()>& done, double seconds = 60);
  // A script line ("press AdContinue", "tap 10 10"); false when it fails.
  bool script(std::string_view line);

  // Twenty balls, none on the spots 1, 2 and 3: a losing card of three spots.
  void queueLosingCard();
  // Hits on 1 and 2, the last ball a miss: three coins a coin bet, no bonus.
  void queueWinningCard();
  // Presses START on a queued card and runs until it is over or the overlay is
  // on its way; false if it never was.
  bool playCard();
  bool playLosingCards(int count);

  // Every text the frame shows, the network's over the game's.
  std::vector<platform::RecordingCanvas::Text> drawnTexts();
  const platform::RecordingCanvas::Text* findText(std::string_view text);
  bool showsText(std::string_view text) { return findText(text) != nullptr; }

  // How often the game made the call, in the recording fake's words.
  int calls(std::string_view call) const;
  // Whichever network runs: an interstitial was asked for since start-up (the
  // simulated one is still loading or holds it), and the banner is on show.
  bool loadRequested() const;
  bool bannerUp() const;

  state::Game& game() { return *game_; }
  state::GameState& gs() { return game_->gs; }
  platform::World& world() { return game_->world; }
  platform::RecordingAudio& audio() { return backend_.recordingAudio(); }
  platform::RecordingAdExtension& recording() { return recording_; }
  ads::SimulatedAdNetwork& simulated() { return *simulated_; }
  bool isSimulated() const { return network_ == Network::Simulated; }

 private:
  Network network_;
  std::filesystem::path folder_;
  platform::HeadlessBackend backend_;
  platform::RecordingAdExtension recording_;
  std::unique_ptr<ads::SimulatedAdNetwork> simulated_;
  std::unique_ptr<state::Game> game_;
  std::ostringstream out_, err_;
  std::unique_ptr<automation::ScriptRunner> runner_;
  platform::RecordingCanvas recorder_;
  std::vector<platform::RecordingCanvas::Text> lastTexts_;
};

}  // namespace ad_testing
