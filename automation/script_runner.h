#pragma once
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/recording_canvas.h"
#include "state/game.h"

namespace automation {

// Runs a script of player actions against a running game, one command a line
// ('#' starts a comment). Exit codes: 0 done, 2 a malformed line, 3 a condition
// that did not come true (an `until` that timed out, a `press` of a kind that
// is not on screen, a screenshot that could not be saved).
//
//   seed N                    reseed the random source; cards' seeds follow N
//   set VAR VALUE             set a variable in memory (set n[17] 1)
//   press KIND                press the first instance at its centre (press Normal17)
//   tap X Y                   touch and release at a point
//   down X Y | move X Y | up  a gesture, one frame each
//   drag N1 N2 ...            one touch over the given spots, one frame on each
//   key back                  the back key
//   wait T                    T seconds (2.5) or frames (30f) of game time
//   until COND [timeout T]    run until COND holds: VAR OP VALUE, count KIND OP
//                             VALUE or screen == NAME, OP one of == != < <= > >=
//   print VAR...  dump  count KIND  screen  texts
//   screenshot FILE.png [window]  save the stage, or the whole window with its
//                             bars (needs a window or an offscreen one)
//   contrast FILE.tsv         each text of the frame with its contrast against
//                             the pixels behind it (needs a window)
//   quit
class ScriptRunner {
 public:
  enum ExitCode { kDone = 0, kMalformed = 2, kFailed = 3 };

  ScriptRunner(state::Game& game, platform::Backend& backend, std::ostream& out, std::ostream& err);
  int run(std::istream& script);
  // Runs one line; kDone unless it failed. Sets quit() on `quit`.
  int runLine(std::string_view line, int lineNumber);
  bool quit() const { return quit_; }

  // One frame of the game, drawn when the backend shows it.
  void frame();
  void frames(std::int64_t count);

 private:
  using Words = std::vector<std::string_view>;
  int malformed(int lineNumber, std::string_view line, std::string_view why);
  int failed(int lineNumber, std::string_view why);
  int execute(const Words& w, std::string_view line, int lineNumber);

  int doSet(const Words& w, std::string_view line, int n);
  int doPress(const Words& w, std::string_view line, int n);
  int doDrag(const Words& w, std::string_view line, int n);
  int doUntil(const Words& w, std::string_view line, int n);
  int doPrint(const Words& w, std::string_view line, int n);
  void doDump();
  void doTexts();

  void touch(platform::InputEvent::Type type, double x, double y, bool jump = false);
  void drawNow();

  state::Game& game_;
  platform::Backend& backend_;
  std::ostream& out_;
  std::ostream& err_;
  platform::RecordingCanvas recorder_;
  bool quit_ = false;
  double lastX_ = 0, lastY_ = 0;  // where the scripted touch is
};

}  // namespace automation
