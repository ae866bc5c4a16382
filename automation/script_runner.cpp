/*
 * Plays a text script against the game, one command per line. `run` reads lines, `runLine` splits
 * them into words and `execute` picks the command, which changes state directly, feeds touches or
 * advances frames. Game time moves only through `frame`, so a script controls exactly how many
 * frames pass between its steps. Commands return a code: success continues, while a malformed line
 * or a failed step ends the run with a message on the error stream.
 */
#include "automation/script_runner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "keno/card_layout.h"
#include "platform/frames.h"
#include "platform/number_format.h"
#include "state/state_fields.h"

namespace automation {

namespace {

// Used by `until` when the line gives no timeout; this is game time, counted in frames, not time
// on the clock.
constexpr double kDefaultTimeoutSeconds = 600;

// The words are views into `line`, so the caller's text must outlive them. A '#' starts a comment
// even inside a word: "print credit#now" gives "print" and "credit".
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  const std::size_t hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    const std::size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    // Trailing blanks leave an empty stretch at the end of the line, which must not become a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool parseInt(std::string_view text, long long& out) {
  double v = 0;
  // The bound of 1e15 stays below 2^53, where a double still holds every whole number exactly, so
  // the cast loses nothing. It also stops infinity, and NaN fails the comparison with its own
  // floor.
  if (!platform::parseNumber(text, v) || v != std::floor(v) || std::fabs(v) > 1e15) return false;
  out = static_cast<long long>(v);
  return true;
}

// "2.5" seconds or "30f" frames of game time.
bool parseDuration(std::string_view text, std::int64_t& frames) {
  if (!text.empty() && text.back() == 'f') {
    long long n = 0;
    if (!parseInt(text.substr(0, text.size() - 1), n) || n < 0) return false;
    frames = n;
    return true;
  }
  double seconds = 0;
  // The upper limit keeps the frame count well within range for the rounding below, which goes to
  // the nearest frame; a very short time can therefore become zero frames.
  if (!platform::parseNumber(text, seconds) || seconds < 0 || seconds > 1e7) return false;
  frames = std::llround(seconds * platform::kFramesPerSecond);
  return true;
}

// A variable reference: "credit" or "n[17]".
struct VarRef {
  const state::StateField* field = nullptr;
  // Counted from 1. Zero means a plain variable or, for an array field, the whole array; callers
  // that need a single value must refuse the latter.
  int place = 0;
};

// Accepts a plain name, an array name alone or one place of an array. `ref` may be partly filled
// on failure, so it counts only when the result is true.
bool parseVar(std::string_view text, VarRef& ref) {
  std::string_view name = text;
  int place = 0;
  const std::size_t open = text.find('[');
  if (open != std::string_view::npos) {
    // With the last character known to be ']', the text holds at least two characters from the '['
    // on, so the length computed below cannot wrap. For "n[17]" it is 5 - 1 - 2 = 2, which cuts
    // out "17".
    if (text.back() != ']') return false;
    long long k = 0;
    if (!parseInt(text.substr(open + 1, text.size() - open - 2), k)) return false;
    name = text.substr(0, open);
    place = static_cast<int>(k);
    // A coarse limit for any array; the field's own number of places is checked once the field is
    // known.
    if (k < 1 || k > 80) return false;
  }
  ref.field = state::findStateField(name);
  if (!ref.field) return false;
  const int places = ref.field->places();
  if (place == 0 && places != 0 && open == std::string_view::npos) return true;  // whole array
  // A plain variable takes no index, not even [1].
  if (places == 0 && place != 0) return false;
  if (places != 0 && (place < 1 || place > places)) return false;
  ref.place = place;
  return true;
}

// A kind by name; a trailing number picks one instance ("Normal17").
struct KindRef {
  int kind = -1;
  // Zero stands for no particular instance.
  int number = 0;
};

// The full name is tried first, so a kind whose own name ends in digits is found as such.
// Otherwise "Normal17" splits into "Normal" and 17. A suffix of 0 is accepted but acts like no
// number at all.
bool parseKind(std::string_view text, KindRef& ref) {
  ref.kind = platform::findKind(text);
  if (ref.kind >= 0) return true;
  std::size_t digits = text.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(text[digits - 1]))) --digits;
  if (digits == 0 || digits == text.size()) return false;
  ref.kind = platform::findKind(text.substr(0, digits));
  long long n = 0;
  if (ref.kind < 0 || !parseInt(text.substr(digits), n)) return false;
  ref.number = static_cast<int>(n);
  return true;
}

// Gives null when no such object exists at the moment; callers have to check.
platform::Object* instanceOf(const platform::World& world, const KindRef& ref) {
  const auto kind = static_cast<platform::KindId>(ref.kind);
  return ref.number == 0 ? world.first(kind) : world.numbered(kind, ref.number);
}

// With a number the answer is only 0 or 1, for whether that one instance exists.
int countOf(const platform::World& world, const KindRef& ref) {
  if (ref.number == 0) return world.count(static_cast<platform::KindId>(ref.kind));
  return instanceOf(world, ref) ? 1 : 0;
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

bool parseOp(std::string_view text, Op& op) {
  if (text == "==")
    op = Op::Eq;
  else if (text == "!=")
    op = Op::Ne;
  else if (text == "<")
    op = Op::Lt;
  else if (text == "<=")
    op = Op::Le;
  else if (text == ">")
    op = Op::Gt;
  else if (text == ">=")
    op = Op::Ge;
  else
    return false;
  return true;
}

// Equality is exact, without a tolerance, so `==` on a fractional value needs precisely the stored
// number.
bool compare(double a, Op op, double b) {
  switch (op) {
    case Op::Eq:
      return a == b;
    case Op::Ne:
      return a != b;
    case Op::Lt:
      return a < b;
    case Op::Le:
      return a <= b;
    case Op::Gt:
      return a > b;
    case Op::Ge:
      return a >= b;
  }
  return false;
}

double readVar(const state::GameState& s, const VarRef& ref) {
  double v = 0;
  state::readStateField(s, *ref.field, ref.place, v);
  return v;
}

}  // namespace

// The recorder gets the canvas only from a backend that presents pictures; otherwise it gets null
// and serves to collect the texts drawn.
ScriptRunner::ScriptRunner(state::Game& game, platform::Backend& backend, std::ostream& out,
                           std::ostream& err)
    : game_(game),
      backend_(backend),
      out_(out),
      err_(err),
      recorder_(backend.presents() ? &backend.canvas() : nullptr) {}

// Advances the game by one frame; all the commands that let time pass come through here. Input is
// polled each time even though only a quit request is used. Without a watcher the game receives no
// recorder and skips drawing, which lets scripts run fast.
void ScriptRunner::frame() {
  backend_.pollInput([this](const platform::InputEvent& e) {
    // A script owns the touch; the window may still be closed.
    if (e.type == platform::InputEvent::Type::Quit) game_.world.endGame();
  });
  if (backend_.watched()) {
    backend_.beginFrame();
    recorder_.beginFrame();
    game_.frame(&recorder_);
    backend_.endFrame();
  } else {
    game_.frame(nullptr);
  }
}

void ScriptRunner::drawNow() {
  if (backend_.watched()) return;  // the last frame was drawn
  // Frames nobody watches are not drawn; draw the current state now, which is
  // what the last frame would have shown.
  recorder_.beginFrame();
  // A presenting backend needs its frame opened and closed around the drawing. The advertisements
  // come after the world in both branches, so they lie on top.
  if (backend_.presents()) {
    backend_.beginFrame();
    game_.world.draw(recorder_);
    game_.ads.draw(recorder_);
    backend_.endFrame();
  } else {
    game_.world.draw(recorder_);
    game_.ads.draw(recorder_);
  }
}

// Stops early once the world has ended, so a long wait cannot run on after a quit.
void ScriptRunner::frames(std::int64_t count) {
  for (std::int64_t i = 0; i < count && !game_.world.ended(); ++i) frame();
}

int ScriptRunner::run(std::istream& script) {
  std::string line;
  int lineNumber = 0;
  // The checks come before `getline`, so no further line is consumed after a quit. Blank and
  // comment lines still count towards the line number, which keeps messages in step with the
  // script file.
  while (!quit_ && !game_.world.ended() && std::getline(script, line)) {
    const int code = runLine(line, ++lineNumber);
    if (code != kDone) return code;
  }
  out_.flush();
  return kDone;
}

int ScriptRunner::runLine(std::string_view line, int lineNumber) {
  const Words words = splitWords(line);
  if (words.empty()) return kDone;
  // Headless play runs far ahead of the disk. Nothing a line reports leaves
  // before the disk holds what the game handed its writer, so whoever reads
  // the output and stops the game (a kill the moment the balls shown make a
  // loss certain) finds every card charged there to finish. The line's steps
  // need not wait for it: every line ends with the writer idle, so only the
  // first one's run beside a write, start-up's (a first launch's new save),
  // which then overlaps the first frame. With nothing waiting this costs a lock.
  const int code = execute(words, line, lineNumber);
  game_.save.waitUntilWritten();
  out_.flush();
  return code;
}

// For a line that cannot be understood or holds a value out of range. A correct line that the game
// could not satisfy goes to `failed`, whose code differs, so a caller can tell the two apart.
int ScriptRunner::malformed(int lineNumber, std::string_view line, std::string_view why) {
  err_ << "keno: script line " << lineNumber << ": " << why << ": " << line << "\n";
  return kMalformed;
}

int ScriptRunner::failed(int lineNumber, std::string_view why) {
  err_ << "keno: script line " << lineNumber << ": " << why << "\n";
  return kFailed;
}

void ScriptRunner::touch(platform::InputEvent::Type type, double x, double y, bool jump) {
  // A finger stays on the screen: far-off points would only make the path
  // between two frames endless.
  x = std::clamp(x, 0.0, platform::World::kWidth);
  y = std::clamp(y, 0.0, platform::World::kHeight);
  // Kept after clamping, so a later `up` lifts the finger where the game last saw it.
  lastX_ = x;
  lastY_ = y;
  const platform::InputEvent event{type, x, y, jump};
  // An advertisement has first claim on a touch; the world sees only what it leaves. The frame
  // that follows lets the event take effect before the next one is sent, so a tap takes two
  // frames.
  if (!game_.ads.takesTouch(event)) game_.world.pushInput(event);
  frame();
}

// Dispatches on the first word; `n` is the line number for messages. Each command checks its
// argument count before acting, so a malformed line changes nothing.
int ScriptRunner::execute(const Words& w, std::string_view line, int n) {
  using T = platform::InputEvent::Type;
  const std::string_view cmd = w[0];
  const std::size_t args = w.size() - 1;
  auto point = [&](double& x, double& y) {
    return args == 2 && platform::parseNumber(w[1], x) && platform::parseNumber(w[2], y);
  };
  double x = 0, y = 0;
  if (cmd == "seed") {
    long long seed = 0;
    if (args != 1 || !parseInt(w[1], seed)) return malformed(n, line, "seed needs a whole number");
    // Both random sources take the same seed, and the next card's seed is settled again last, once
    // the new one is in place. A negative seed wraps to a large unsigned value.
    game_.random.reseed(static_cast<std::uint64_t>(seed));
    game_.cardSeeds.fix(static_cast<std::uint64_t>(seed));
    state::refixNextCardSeed(game_);
    return kDone;
  }
  if (cmd == "set") return doSet(w, line, n);
  if (cmd == "press") return doPress(w, line, n);
  if (cmd == "tap") {
    if (!point(x, y)) return malformed(n, line, "tap needs X Y");
    touch(T::Down, x, y);
    touch(T::Up, x, y);
    return kDone;
  }
  if (cmd == "down" || cmd == "move") {
    if (!point(x, y)) return malformed(n, line, "needs X Y");
    // The finger stays down across the following lines until an `up`, so a script can hold or draw
    // a path by hand.
    touch(cmd == "down" ? T::Down : T::Move, x, y);
    return kDone;
  }
  if (cmd == "up") {
    if (args != 0) return malformed(n, line, "up takes nothing");
    touch(T::Up, lastX_, lastY_);
    return kDone;
  }
  if (cmd == "drag") return doDrag(w, line, n);
  if (cmd == "key") {
    if (args != 1 || w[1] != "back") return malformed(n, line, "the only key is back");
    const platform::InputEvent back{T::Back};
    // A full-screen advertisement takes the back key as it takes touches.
    if (!game_.ads.takesTouch(back)) game_.world.pushInput(back);
    frame();
    return kDone;
  }
  if (cmd == "wait") {
    std::int64_t count = 0;
    if (args != 1 || !parseDuration(w[1], count)) return malformed(n, line, "wait needs T or Nf");
    // "wait 0f" is valid and runs no frame.
    frames(count);
    return kDone;
  }
  if (cmd == "until") return doUntil(w, line, n);
  if (cmd == "print") return doPrint(w, line, n);
  if (cmd == "dump") {
    if (args != 0) return malformed(n, line, "dump takes nothing");
    doDump();
    return kDone;
  }
  if (cmd == "count") {
    KindRef kind;
    if (args != 1 || !parseKind(w[1], kind)) return malformed(n, line, "unknown object kind");
    out_ << "count " << w[1] << " " << countOf(game_.world, kind) << "\n";
    return kDone;
  }
  if (cmd == "screen") {
    if (args != 0) return malformed(n, line, "screen takes nothing");
    const platform::Screen* s = game_.world.screen();
    out_ << "screen " << (s ? s->name : "none") << "\n";
    return kDone;
  }
  if (cmd == "texts") {
    if (args != 0) return malformed(n, line, "texts takes nothing");
    doTexts();
    return kDone;
  }
  if (cmd == "contrast") {
    if (args != 1) return malformed(n, line, "contrast needs a file name");
    std::string error;
    // Unwatched frames were not drawn, so the picture must be brought up to date before it is
    // measured. A backend that presents nothing is still asked, and its refusal becomes the error
    // message.
    if (backend_.presents()) drawNow();
    if (!backend_.writeTextContrast(std::string(w[1]), error))
      return failed(n, "contrast: " + error);
    return kDone;
  }
  if (cmd == "screenshot") {
    const bool whole = args == 2 && w[2] == "window";
    if (args != 1 && !whole) return malformed(n, line, "screenshot needs a file name [window]");
    std::string error;
    if (backend_.presents()) drawNow();
    const std::string file(w[1]);
    const bool saved =
        whole ? backend_.windowScreenshot(file, error) : backend_.screenshot(file, error);
    if (!saved) return failed(n, "screenshot: " + error);
    return kDone;
  }
  if (cmd == "quit") {
    if (args != 0) return malformed(n, line, "quit takes nothing");
    // Only sets the flag; the line still finishes normally and `run` stops before reading another.
    quit_ = true;
    return kDone;
  }
  return malformed(n, line, "unknown command");
}

// Writes straight into the game state without running a frame, so several `set` lines in a row
// take effect together before the game next moves.
int ScriptRunner::doSet(const Words& w, std::string_view line, int n) {
  VarRef var;
  double value = 0;
  if (w.size() != 3 || !parseVar(w[1], var) || !platform::parseNumber(w[2], value))
    return malformed(n, line, "set needs a known variable and a number");
  // A bare array name parses as the whole array, which cannot take one number.
  if (var.field->places() != 0 && var.place == 0)
    return malformed(n, line, "set needs one place of an array, as n[17]");
  if (!state::writeStateField(game_.gs, *var.field, var.place, value)) {
    const std::string range = std::string(platform::exactNumber(var.field->lowest).view()) +
                              " to " +
                              std::string(platform::exactNumber(var.field->highest).view());
    return malformed(n, line, "the value lies outside " + range);
  }
  return kDone;
}

// Presses an object by name at its centre. An unknown kind is a malformed line, but a known kind
// with no instance present is a failed step.
int ScriptRunner::doPress(const Words& w, std::string_view line, int n) {
  KindRef kind;
  if (w.size() != 2 || !parseKind(w[1], kind)) return malformed(n, line, "unknown object kind");
  const platform::Object* target = instanceOf(game_.world, kind);
  if (!target) return failed(n, std::string("no ") + std::string(w[1]) + " on screen");
  // Read before the first touch, because that touch runs a frame in which the object may move or
  // vanish; `target` must not be used after it.
  const double x = target->centreX(), y = target->centreY();
  touch(platform::InputEvent::Type::Down, x, y);
  touch(platform::InputEvent::Type::Up, x, y);
  return kDone;
}

// All spot numbers are checked before the first touch, so a bad one leaves no finger on the card.
// Each event takes one frame: "drag 1 5" is down on 1, move to 5 and up, three frames in all.
int ScriptRunner::doDrag(const Words& w, std::string_view line, int n) {
  if (w.size() < 2) return malformed(n, line, "drag needs spot numbers");
  std::vector<keno::Point> points;
  for (std::size_t i = 1; i < w.size(); ++i) {
    long long spot = 0;
    if (!parseInt(w[i], spot) || spot < 1 || spot > keno::kSpots)
      return malformed(n, line, "drag takes spot numbers 1 to 80");
    points.push_back(keno::spotCentre(static_cast<int>(spot)));
  }
  using T = platform::InputEvent::Type;
  touch(T::Down, points[0].x, points[0].y);
  // The last argument marks these moves as jumps from one centre to the next.
  for (std::size_t i = 1; i < points.size(); ++i) touch(T::Move, points[i].x, points[i].y, true);
  touch(T::Up, points.back().x, points.back().y);
  return kDone;
}

// Runs frames until a condition on the screen, an object count or a variable holds. The condition
// is parsed once into `holds`, which is then tested before each frame.
int ScriptRunner::doUntil(const Words& w, std::string_view line, int n) {
  // COND is the words before an optional "timeout T".
  std::size_t condEnd = w.size();
  // The prefix matters: a plain `frames` would find the member function that plays frames.
  std::int64_t timeout = platform::frames(kDefaultTimeoutSeconds);
  if (w.size() >= 3 && w[w.size() - 2] == "timeout") {
    if (!parseDuration(w.back(), timeout)) return malformed(n, line, "timeout needs T or Nf");
    // In "until credit == 5 timeout 30f" there are six words, so the condition ends at index 4 and
    // consists of words 1 to 3.
    condEnd = w.size() - 2;
  }
  const Words cond(w.begin() + 1, w.begin() + static_cast<std::ptrdiff_t>(condEnd));
  Op op{};
  std::function<bool()> holds;
  // Tested ahead of the variable form, which also has three words, so "screen" here always means
  // the current screen.
  if (cond.size() == 3 && cond[0] == "screen") {
    if (cond[1] != "==" && cond[1] != "!=") return malformed(n, line, "screen takes == or !=");
    const bool equal = cond[1] == "==";
    // Copied, and captured by value below, because the test outlives this branch and its locals.
    const std::string name(cond[2]);
    holds = [this, equal, name] {
      const platform::Screen* s = game_.world.screen();
      // Having no screen counts as matching no name, so `!=` holds then and `==` does not.
      return (s && s->name == name) == equal;
    };
  } else if (cond.size() == 4 && cond[0] == "count") {
    KindRef kind;
    double value = 0;
    if (!parseKind(cond[1], kind) || !parseOp(cond[2], op) ||
        !platform::parseNumber(cond[3], value))
      return malformed(n, line, "count KIND OP VALUE");
    holds = [this, kind, op, value] { return compare(countOf(game_.world, kind), op, value); };
  } else if (cond.size() == 3) {
    VarRef var;
    double value = 0;
    // An array needs one place here, since a comparison takes a single value.
    if (!parseVar(cond[0], var) || (var.field->places() != 0 && var.place == 0) ||
        !parseOp(cond[1], op) || !platform::parseNumber(cond[2], value))
      return malformed(n, line, "VAR OP VALUE with a known variable");
    holds = [this, var, op, value] { return compare(readVar(game_.gs, var), op, value); };
  } else {
    return malformed(n, line, "until needs a condition");
  }
  // A condition that already holds costs no frame. With a timeout of 30 frames the test runs up to
  // 31 times, the last after the thirtieth frame. The end of the world stops the wait with the
  // same message, as no later frame could change the outcome.
  for (std::int64_t i = 0; !holds(); ++i) {
    if (i >= timeout || game_.world.ended()) {
      std::string what(line);
      return failed(n, "timed out waiting for: " + what);
    }
    frame();
  }
  return kDone;
}

int ScriptRunner::doPrint(const Words& w, std::string_view line, int n) {
  if (w.size() < 2) return malformed(n, line, "print needs variables");
  std::vector<VarRef> vars;
  // Every name is resolved before anything is written, so an unknown one yields no partial output.
  for (std::size_t i = 1; i < w.size(); ++i) {
    VarRef var;
    if (!parseVar(w[i], var)) return malformed(n, line, "unknown variable");
    vars.push_back(var);
  }
  for (std::size_t i = 0; i < vars.size(); ++i) {
    const VarRef& var = vars[i];
    const int places = var.field->places();
    // A whole array becomes one line per place, such as "n[1] ..." and "n[2] ...", in the form
    // `dump` uses.
    if (places != 0 && var.place == 0) {
      for (int k = 1; k <= places; ++k) {
        double v = 0;
        state::readStateField(game_.gs, *var.field, k, v);
        out_ << var.field->name << "[" << k << "] " << platform::exactNumber(v).view() << "\n";
      }
    } else {
      // The offset skips the command word; the name is echoed as the script wrote it.
      out_ << w[i + 1] << " " << platform::exactNumber(readVar(game_.gs, var)).view() << "\n";
    }
  }
  return kDone;
}

// Writes every state field in the order of `stateFields`, with arrays spread over one line per
// place.
void ScriptRunner::doDump() {
  for (const state::StateField& f : state::stateFields()) {
    const int places = f.places();
    double v = 0;
    if (places == 0) {
      state::readStateField(game_.gs, f, 0, v);
      out_ << f.name << " " << platform::exactNumber(v).view() << "\n";
      continue;
    }
    for (int k = 1; k <= places; ++k) {
      state::readStateField(game_.gs, f, k, v);
      out_ << f.name << "[" << k << "] " << platform::exactNumber(v).view() << "\n";
    }
  }
}

void ScriptRunner::doTexts() {
  // The recorder's texts may be stale after unwatched frames, so the current state is drawn first;
  // this works without a presenting backend too.
  drawNow();
  for (const auto& t : recorder_.texts()) out_ << t.text << "\n";
}

}  // namespace automation
