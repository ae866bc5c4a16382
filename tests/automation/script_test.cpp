/*
 * Tests the script language from outside and inside: most tests start the real keno program
 * through the shell and judge it by its exit code, output and saved files, while the ScriptRunner
 * tests drive a runner in this process to count frames. The helpers write a script to a folder,
 * run the program on it and collect the results. The exit codes checked are 0 for a finished
 * script, 1 for no display, 2 for a malformed line and 3 for a command that failed as it ran.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/script_runner.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// The result of one run. The code stays -1 if the program could not be started or was ended by a
// signal instead of exiting.
struct KenoRun {
  int code = -1;
  std::string out;
  std::string err;
};

// Runs the real keno binary headless on a script given on standard input.
KenoRun runKeno(const std::string& script, const std::filesystem::path& saveDir,
                const std::string& extra = "--seed 7") {
  // The pipe carries only standard output, so the errors go to a file that is read afterwards.
  // saveDir must exist already, as this file and the script are both written into it.
  const std::filesystem::path errFile = saveDir / "stderr.txt";
  const std::string command = std::string(KENO_BINARY) + " --headless " + extra + " --save-dir '" +
                              saveDir.string() + "' --script - 2>'" + errFile.string() + "'";
  const std::filesystem::path scriptFile = saveDir / "script.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program opens it.
  std::ofstream(scriptFile) << script;
  KenoRun run;
  FILE* pipe = popen((command + " <'" + scriptFile.string() + "'").c_str(), "r");
  if (!pipe) return run;
  char buf[4096];
  // Reads to the end of the output before pclose, since a program blocked on a full pipe would
  // never exit. The byte count is passed on because fread adds no terminator.
  std::size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
  const int status = pclose(pipe);
  // pclose gives a wait status, not the exit code, which has to be taken out of it and exists only
  // after a normal exit.
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream err;
  // An empty file sets the stream's fail bit here, but str() still gives the empty string that is
  // wanted.
  err << std::ifstream(errFile).rdbuf();
  run.err = err.str();
  return run;
}

// Runs the real keno binary headless with no --save-dir, under `environment`
// (words for env(1)); the exit code.
int runKenoIn(const std::string& environment, const std::string& script,
              const std::filesystem::path& dir) {
  const std::filesystem::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  // The environment is put in as it stands, so callers must quote values themselves. The output is
  // thrown away because these tests look only at the code and the files left behind.
  const std::string command = "env " + environment + " " + KENO_BINARY +
                              " --headless --seed 7 --script '" + scriptFile.string() +
                              "' >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test an empty folder and removes it afterwards. The process id in the name keeps test
// programs running at the same time apart.
class KenoBinary : public ::testing::Test {
 protected:
  KenoBinary()
      : dir(std::filesystem::temp_directory_path() / ("keno-bin-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir);
  }
  ~KenoBinary() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(KenoBinary, PlaysAScriptAndPrintsWhatItAsks) {
  const KenoRun run = runKeno(
      "# to the game screen, bet and mark a card\n"
      "screen\n"
      "press Play\n"
      "until screen == ClassicRoom timeout 1\n"
      "press BetOne\n"
      "press BetOne\n"
      "drag 1 2 3 13\n"
      "press Normal40\n"
      "print bet numberspicked n[13] n[40] credit\n"
      "count Normal\n"
      "count Normal17\n"
      "count Crown\n"
      "wait 30f\n"
      "until colorchange == 1 timeout 2\n"
      "set credit 4999.95\n"
      "print credit\n"
      "quit\n"
      "print bet\n",
      dir);
  EXPECT_EQ(run.code, 0) << run.err;
  // The drag marks 1, 2, 3 and 13 and the press adds 40, which makes five spots. Nothing follows
  // the credit because the print after quit must not run.
  EXPECT_EQ(run.out,
            "screen GameStart\n"
            "bet 2\nnumberspicked 5\nn[13] 1\nn[40] 1\ncredit 5000\n"
            "count Normal 80\ncount Normal17 1\ncount Crown 0\n"
            "credit 4999.95\n");
}

TEST_F(KenoBinary, SavesWhatThePlayerChangesAcrossLaunches) {
  // The first launch has to end well before the second reads the same folder, hence the assertion.
  ASSERT_EQ(runKeno("press Play\npress SpeedPick\npress OpenButtonLong\nquit\n", dir).code, 0);
  const KenoRun again = runKeno("print speedpick showcredits firstlaunch credit\n", dir);
  EXPECT_EQ(again.out, "speedpick 3\nshowcredits 2\nfirstlaunch 1\ncredit 5000\n");
}

TEST_F(KenoBinary, SavesInTheUsersDataFolderWithAnEmptyXdgDataHomeCountedAsUnset) {
  struct Case {
    const char* what;
    std::string environment;
    std::filesystem::path folder;
  };
  const std::filesystem::path home = dir / "home", data = dir / "data";
  const Case cases[] = {
      {"unset", "-u XDG_DATA_HOME", home / ".local/share/keno/keno"},
      {"empty", "XDG_DATA_HOME=", home / ".local/share/keno/keno"},
      {"set", "XDG_DATA_HOME='" + data.string() + "'", data / "keno/keno"},
  };
  for (const Case& c : cases) {
    // The first two cases save in the same place, so a file left by one would let the next pass
    // without saving.
    std::filesystem::remove_all(home);
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(home);
    ASSERT_EQ(runKenoIn(c.environment + " HOME='" + home.string() + "'",
                        "press Play\npress BetMax\nquit\n", dir),
              0)
        << c.what;
    EXPECT_TRUE(std::filesystem::exists(c.folder / "savedata.ini")) << c.what;
  }
}

// With no display to show a window on, the game says so and ends at once
// with code 1, before it touches the save folder: a run nobody sees never
// holds it from the next real start. `timeout` turns a game that plays on
// unseen into code 124.
TEST_F(KenoBinary, WithNoDisplayItSaysSoAndEndsBeforeTouchingTheSaveFolder) {
  // The save folder is only named here and not created, so finding it later means that the game
  // made it.
  const std::filesystem::path save = dir / "save", errFile = dir / "stderr.txt";
  // The wait is longer than the 30 seconds of the timeout, so a script run that goes on without a
  // window is stopped by it and not by its own quit.
  std::ofstream(dir / "script.txt") << "wait 60\nquit\n";
  for (const std::string& script :
       {std::string(), " --script '" + (dir / "script.txt").string() + "'"}) {
    SCOPED_TRACE(script.empty() ? "a player's run" : "a script");
    // Pointing XDG_RUNTIME_DIR at the test folder matters as well, because Wayland clients look
    // there for a default socket even when WAYLAND_DISPLAY is unset.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + dir.string() +
        "' SDL_AUDIODRIVER=dummy timeout 30 " + KENO_BINARY + " --save-dir '" + save.string() +
        "'" + script + " </dev/null >/dev/null 2>'" + errFile.string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::stringstream err;
    err << std::ifstream(errFile).rdbuf();
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(save));
  }
}

TEST_F(KenoBinary, TextsListWhatTheScreenShows) {
  const KenoRun run = runKeno("press Play\npress BetMax\ntexts\n", dir);
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("MAKE BET - MARK SPOTS AND TOUCH START\n"), std::string::npos);
  // The line breaks on both sides make this a whole line, so a 10 inside a longer number or text
  // does not count.
  EXPECT_NE(run.out.find("\n10\n"), std::string::npos) << "the bet";
}

TEST_F(KenoBinary, AMalformedLineStopsTheRunWithCodeTwoNamingTheLine) {
  const struct {
    const char* line;
  } cases[] = {{"jump 3"},
               {"set nothing 1"},
               {"set n[81] 1"},
               {"press Nobody"},
               {"wait soon"},
               {"until bet ~ 3"},
               {"drag 0 1"},
               {"print n[0]"},
               {"tap 10"},
               {"key home"},
               {"until count Crown == x"},
               // Values outside what the variable can hold: a draw cursor past
               // the draw list, a spot state, a bet, negative money.
               {"set marked 80"},
               {"set n[5] 4"},
               {"set bet 11"},
               {"set credit -1"},
               {"set levelhealth 1e300"}};
  for (const auto& c : cases) {
    // The bad line stands between two good ones: the first print must have run, giving "bet 0",
    // and the last must not, so no credit appears.
    const KenoRun run = runKeno(std::string("print bet\n") + c.line + "\nprint credit\n", dir);
    EXPECT_EQ(run.code, 2) << c.line;
    EXPECT_EQ(run.out, "bet 0\n") << c.line;
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
  }
}

TEST(ScriptRunner, TouchesFarOffTheScreenStayOnItsEdgeAndCostOneShortFrame) {
  Harness h;
  h.boot();
  std::ostringstream out, err;
  platform::HeadlessBackend backend;
  automation::ScriptRunner runner(h.game(), backend, out, err);
  const auto start = h.world().frameNumber();
  // Coordinates far beyond the range of a 32-bit integer, in both directions; each line must still
  // succeed.
  for (const char* line : {"down 100 100", "move 1e15 0", "move 12884901000 -1e300",
                           "move -1e15 1e15", "up", "tap 1e300 -1e300"})
    EXPECT_EQ(runner.runLine(line, 1), 0) << line;
  // The down, three moves and the up are five touches, and the tap is two more, a down and an up.
  EXPECT_EQ(h.world().frameNumber() - start, 7) << "one frame a touch";
}

TEST_F(KenoBinary, AnUntilThatTimesOutFailsWithCodeThree) {
  // The bet starts at 0 and nothing in the script raises it, so the condition can never come true.
  const KenoRun run = runKeno("until bet == 3 timeout 0.5\n", dir);
  EXPECT_EQ(run.code, 3);
  EXPECT_NE(run.err.find("timed out"), std::string::npos);
}

TEST_F(KenoBinary, ScreenshotsNeedAWindow) {
  const KenoRun run = runKeno("screenshot shot.png\n", dir);
  // The line is well formed but cannot be carried out headless, so the code is 3, as for a
  // timeout, and not 2.
  EXPECT_EQ(run.code, 3);
}

TEST_F(KenoBinary, DumpPrintsEveryVariable) {
  const KenoRun run = runKeno("dump\n", dir);
  EXPECT_NE(run.out.find("denom 1\n"), std::string::npos);
  EXPECT_NE(run.out.find("n[80] 0\n"), std::string::npos);
  EXPECT_NE(run.out.find("z[20] 0\n"), std::string::npos);
  EXPECT_NE(run.out.find("autorollisactive 0\n"), std::string::npos);
  int lines = 0;
  for (char c : run.out) lines += c == '\n';
  // 60 single values, three lists of 80 and the 20 balls of z make 320 lines. A variable added to
  // the dump changes this sum.
  EXPECT_EQ(lines, 60 + 80 * 3 + 20);
}

TEST(ScriptRunner, WaitCountsGameTimeInSecondsOrFrames) {
  Harness h;
  h.boot();
  std::ostringstream out, err;
  platform::HeadlessBackend backend;
  automation::ScriptRunner runner(h.game(), backend, out, err);
  const auto start = h.world().frameNumber();
  EXPECT_EQ(runner.runLine("wait 2.5", 1), 0);
  // The game runs 60 frames a second, so 2.5 seconds are 150 frames; the 7 frames waited next
  // bring the total to 157.
  EXPECT_EQ(h.world().frameNumber() - start, 150);
  EXPECT_EQ(runner.runLine("wait 7f", 2), 0);
  EXPECT_EQ(h.world().frameNumber() - start, 157);
}

}  // namespace
