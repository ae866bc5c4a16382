#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/headless/recording_ad_extension.h"
#include "platform/world.h"
#include "state/game.h"

namespace state {
// A failed check on a spot names its state, not its bytes.
inline void PrintTo(Spot spot, std::ostream* out) {
  constexpr const char* kNames[] = {"Plain", "Marked", "Hit", "Drawn"};
  const int number = static_cast<int>(spot);
  if (number >= 0 && number <= 3)
    *out << "Spot::" << kNames[number];
  else
    *out << "Spot(" << number << ")";
}
}  // namespace state

namespace testing_support {

// Twenty distinct balls to queue for a draw: `leading` first, then misses
// counted down from 80, and `lastBall` as the twentieth when one is given
// (cards that use it mark spots below 61).
std::vector<int> balls(std::vector<int> leading, int lastBall = 0);

// A game on the headless backend with a save folder of its own, a fixed seed,
// recorded sound and the recording ad fake.
class Harness {
 public:
  // `saveFile` is written as "savedata.ini" before start-up when not empty.
  explicit Harness(const std::string& saveFile = {}, std::uint64_t seed = 7);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Start-up and the title screen.
  bool boot();
  // Boots, then moves to the game screen as Play does.
  void bootToGameScreen();

  void runFrames(int frames);
  void runSeconds(double seconds);
  // Runs frames until `done` holds; false if `seconds` of game time pass first.
  bool runUntil(const std::function<bool()>& done, double seconds = 600);

  // A touch pressed and released on the first instance of T (or on the given object).
  template <class T>
  void press() {
    platform::Object* o = world().first<T>();
    if (o) press(*o);
  }
  void press(const platform::Object& o);
  void tap(double x, double y);
  // One touch down on the first spot, over each further spot for one frame, released.
  void drag(std::initializer_list<int> spots);
  void backKey();
  // Marks spots 1..`spots` and queues a draw that hits `hits` of them, the other
  // balls from 41 up; the last ball is a hit when `lastIsHit`.
  void markAndQueueCard(int spots, int hits, bool lastIsHit = false);
  // A key of the game's controls, as the desktop sends it, and one frame.
  void key(platform::GameKey key);

  // Every text of the frame as drawn now.
  std::vector<std::string> screenTexts();
  // The same, with their faces, colours and places.
  std::vector<platform::RecordingCanvas::Text> drawnTexts();
  // The pictures of the frame as drawn now, back to front.
  std::vector<platform::RecordingCanvas::Sprite> drawnSprites();
  // The first drawn text that reads `text`, or nullptr; the answer stays valid.
  const platform::RecordingCanvas::Text* findText(const std::string& text);
  bool showsText(const std::string& text);

  // The save file as it is on disk.
  std::string saveFileText() const;
  double savedValue(const std::string& section, const std::string& key) const;
  bool saveFileHasKey(const std::string& section, const std::string& key) const;

  state::Game& game() { return *game_; }
  state::GameState& gs() { return game_->gs; }
  platform::World& world() { return game_->world; }
  platform::RecordingAudio& audio() { return backend_.recordingAudio(); }
  platform::RecordingAdExtension& ads() { return ads_; }
  const std::filesystem::path& saveFolder() const { return folder_; }
  std::filesystem::path savePath() const { return folder_ / "savedata.ini"; }

 private:
  std::filesystem::path folder_;
  platform::HeadlessBackend backend_;
  platform::RecordingAdExtension ads_;
  std::unique_ptr<state::Game> game_;
  platform::RecordingCanvas recorder_;
  std::deque<platform::RecordingCanvas::Text> found_;
};

}  // namespace testing_support
