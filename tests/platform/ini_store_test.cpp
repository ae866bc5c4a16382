/*
 * Checks the store that keeps the game's numbers in an INI text file: what it reads from odd or
 * damaged files, what text it writes, and what survives a failed or interrupted commit. A store
 * loads the file at its first open, takes writes in memory and puts the whole document on disk at
 * close. The tests therefore write through one store and check the result with a second store or
 * from the raw bytes. The later tests block the path, plant stale temporary files or kill a
 * writing process, and then require one complete document.
 */
#include "platform/ini_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/atomic_file.h"

namespace fs = std::filesystem;
using Store = platform::IniStore;

namespace {

// What read returns for a missing or unreadable value. The tests store no -1, so it cannot be
// confused with a value that was read.
constexpr double kFallback = -1;

// mkdtemp fills in the six X's in place, so it needs the string's own writable buffer. On failure
// the path is empty, which SetUp turns into a failed test.
fs::path makeTempFolder() {
  std::string pattern = (fs::temp_directory_path() / "keno-ini-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// Binary mode keeps carriage returns and NUL bytes as given, and trunc drops whatever the file
// held before.
void put(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Stream buffer iterators copy every byte, white space included, where >> would skip it. A missing
// file gives an empty string, so tests that care about existence check that separately.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// += adds to the file name itself, giving savedata.ini.tmp; the / operator would name a file
// inside a folder.
fs::path tempOf(const fs::path& file) {
  fs::path temp = file;
  temp += ".tmp";
  return temp;
}

int warningsIn(const std::string& log) {
  int count = 0;
  for (auto at = log.find("warning"); at != std::string::npos; at = log.find("warning", at + 1)) {
    ++count;
  }
  return count;
}

// A string literal with its NUL bytes kept.
template <std::size_t N>
std::string bytes(const char (&literal)[N]) {
  // N counts the literal's closing NUL, which is left out: "a\0b" has N = 4 and gives 3 bytes.
  // Building the string from the pointer alone would stop at the first NUL.
  return std::string(literal, N - 1);
}

// The seed is fixed, so the junk is the same in every run and a failure can be repeated.
std::string binaryJunk(std::size_t size) {
  std::mt19937 bytes(12345);
  std::string junk(size, '\0');
  for (char& c : junk) c = static_cast<char>(bytes() & 0xFF);
  return junk;
}

}  // namespace

// Every test works in its own empty folder.
class IniStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = makeTempFolder();
    // A fatal failure here keeps the test body from running with an empty folder_, where file()
    // would name a savedata.ini in the working directory.
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed clean-up cannot fail a test that
    // has passed.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path file() const { return folder_ / "savedata.ini"; }
  // Uses a store of its own, so the value comes from the disk and not from the writer's memory.
  // The writer must have closed successfully first.
  double readBack(std::string_view section, std::string_view key) const {
    Store store(file());
    store.open();
    return store.read(section, key, kFallback);
  }

  fs::path folder_;
};

TEST_F(IniStore, RoundTripsSectionsAndKeys) {
  Store store(file());
  store.open();
  store.write("prefs", "denom", 5);
  store.write("prefs", "music", 2);
  store.write("achievements", "level", 3);
  store.write("fakemoney", "credit", 4999.95);
  store.write("fakemoney", "Credit", 1);  // names are case-sensitive: a key of its own
  ASSERT_TRUE(store.close());

  // Sections and keys stand in the order of their first write.
  EXPECT_EQ(contents(file()),
            "[prefs]\ndenom=5\nmusic=2\n[achievements]\nlevel=3\n"
            "[fakemoney]\ncredit=4999.95\nCredit=1\n");
  EXPECT_EQ(readBack("prefs", "denom"), 5);
  EXPECT_EQ(readBack("prefs", "music"), 2);
  EXPECT_EQ(readBack("achievements", "level"), 3);
  EXPECT_EQ(readBack("fakemoney", "credit"), 4999.95);
  EXPECT_EQ(readBack("fakemoney", "Credit"), 1);
  EXPECT_EQ(readBack("FakeMoney", "credit"), kFallback);
  EXPECT_EQ(readBack("fakemoney", "wins"), kFallback);
  EXPECT_EQ(readBack("nosuchsection", "credit"), kFallback);
}

TEST_F(IniStore, NumbersReadBackBitExactly) {
  // Values whose shortest exact text is long, such as 0.30000000000000004, stand beside the limits
  // of double. 9007199254740993 is 2^53 + 1, which a double cannot hold, so the compiler has
  // already rounded it before the store sees it.
  const std::vector<double> values = {4999.95,
                                      -0.05,
                                      1e-300,
                                      2000000,
                                      0.1,
                                      1.0 / 3.0,
                                      66.67,
                                      99.99 + 0.01,
                                      0.30000000000000004,
                                      -123456.789,
                                      1e22,
                                      1e23,
                                      9007199254740993.0,
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::lowest()};
  // First as new keys, then overwriting the same keys with other values.
  for (const double sign : {1.0, -1.0}) {
    // The second pass opens the file left by the first, so it replaces existing values, each with
    // its sign turned.
    Store store(file());
    store.open();
    for (std::size_t i = 0; i < values.size(); ++i) {
      store.write("fakemoney", "v" + std::to_string(i), sign * values[i]);
    }
    ASSERT_TRUE(store.close());
    for (std::size_t i = 0; i < values.size(); ++i) {
      const double expected = sign * values[i];
      const double got = readBack("fakemoney", "v" + std::to_string(i));
      // Comparing the bits allows no rounding at all, not even in the last place.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
          << "wrote " << expected << ", read " << got;
    }
  }
}

TEST_F(IniStore, ReadsHandWrittenFiles) {
  // 1 << 19 is 524288 characters on one line, far longer than a small fixed line buffer would
  // hold.
  const std::string longComment = "; " + std::string(1 << 19, 'x') + "\n";
  struct Case {
    const char* name;
    std::string text;
    const char* section;
    double expected;
  };
  // The key looked up is credit in every case. Where kFallback is expected, credit does stand in
  // the file but in a different section, so a search that ignored sections would find it.
  const std::vector<Case> cases = {
      {"spaces around equals", "[fakemoney]\ncredit = 12.5\n", "fakemoney", 12.5},
      {"tabs", "[fakemoney]\n\tcredit\t=\t12.5\t\n", "fakemoney", 12.5},
      {"crlf", "[prefs]\r\nmusic=2\r\n[fakemoney]\r\ncredit=7\r\n", "fakemoney", 7},
      {"cr only", "[prefs]\rmusic=2\r[fakemoney]\rcredit=7\r", "fakemoney", 7},
      {"cr, crlf and lf mixed", "[prefs]\rmusic=2\r\n[fakemoney]\ncredit=7", "fakemoney", 7},
      {"cr only, key of another section", "[fakemoney]\rwins=1\r[prefs]\rcredit=7\r", "fakemoney",
       kFallback},
      {"no final newline", "[fakemoney]\ncredit=7", "fakemoney", 7},
      {"byte-order mark", "\xEF\xBB\xBF[fakemoney]\ncredit=7\n", "fakemoney", 7},
      {"padded header", "  [ fakemoney ]  \ncredit=7\n", "fakemoney", 7},
      {"plus sign and exponent", "[fakemoney]\ncredit=+1.5e3\n", "fakemoney", 1500},
      {"first key wins", "[fakemoney]\ncredit=1\ncredit=2\n", "fakemoney", 1},
      {"first section wins", "[fakemoney]\ncredit=1\n[fakemoney]\ncredit=2\n", "fakemoney", 1},
      {"key of another section", "[prefs]\ncredit=1\n[fakemoney]\nwins=2\n", "fakemoney",
       kFallback},
      {"commented out", "[fakemoney]\n;credit=1\n#credit=2\ncredit=3\n", "fakemoney", 3},
      {"keys before any header", "credit=4\n[fakemoney]\nwins=1\n", "", 4},
      {"not in a named section", "credit=4\n[fakemoney]\nwins=1\n", "fakemoney", kFallback},
      {"after binary junk", binaryJunk(4096) + "\n[fakemoney]\ncredit=3\n", "fakemoney", 3},
      {"after a half-megabyte line", longComment + "[fakemoney]\ncredit=3\n", "fakemoney", 3},
      {"after NUL bytes", bytes("a\0b=\0\n[fakemoney]\ncredit=3\n"), "fakemoney", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(file(), c.text);
    EXPECT_EQ(readBack(c.section, "credit"), c.expected);
  }
}

// A value counts only if its whole text is a finite decimal number: 12abc must not read as 12, nor
// 1,5 as 1. Each damaged file must also accept a new value, in memory at once and on disk after
// the close.
TEST_F(IniStore, BadValuesReadAsFallbackAndCanBeRewritten) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty file", ""},
      {"garbage", "this is not a save file\n"},
      {"header only", "[fakemoney]\n"},
      {"unclosed header", "[fakemoney\ncredit=5\n"},
      {"truncated", "[fakemoney]\ncredit="},
      {"blank value", "[fakemoney]\ncredit=   \n"},
      {"no equals", "[fakemoney]\ncredit 5\n"},
      {"word", "[fakemoney]\ncredit=abc\n"},
      {"trailing letters", "[fakemoney]\ncredit=12abc\n"},
      {"comma decimal", "[fakemoney]\ncredit=1,5\n"},
      {"hex", "[fakemoney]\ncredit=0x10\n"},
      {"nan", "[fakemoney]\ncredit=nan\n"},
      {"inf", "[fakemoney]\ncredit=inf\n"},
      {"minus infinity", "[fakemoney]\ncredit=-infinity\n"},
      {"overflow", "[fakemoney]\ncredit=1e999\n"},
      {"negative overflow", "[fakemoney]\ncredit=-1e999\n"},
      {"NUL in value", std::string("[fakemoney]\ncredit=1") + '\0' + "2\n"},
      {"half a megabyte of digits", "[fakemoney]\ncredit=" + std::string(1 << 19, '9') + "\n"},
      {"binary junk", binaryJunk(1 << 16)},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    put(file(), text);
    Store store(file());
    store.open();
    EXPECT_EQ(store.read("fakemoney", "credit", kFallback), kFallback);
    store.write("fakemoney", "credit", 42.5);
    // Read before the close, so this sees the pending write and not the file.
    EXPECT_EQ(store.read("fakemoney", "credit", kFallback), 42.5);
    ASSERT_TRUE(store.close());
    EXPECT_EQ(readBack("fakemoney", "credit"), 42.5);
  }
}

TEST_F(IniStore, UnknownLinesSurviveARewrite) {
  put(file(),
      "; keno save\n"
      "[prefs]\n"
      "music = 2\n"
      "volume=loud\n"
      "theme=1\n"
      "\n"
      "[unknown]\n"
      "whatever=3\n"
      "just some words\n"
      "\n"
      "[fakemoney]\n"
      "credit=10\n"
      "# end of money\n"
      "\n");
  Store store(file());
  store.open();
  // An existing key keeps its place and its spacing, here "music = ". A new key goes after the
  // last non-blank line of its section, comments included, so the blank line before the next
  // header stays where it was. A new section goes to the end.
  store.write("prefs", "music", 1);
  store.write("prefs", "denom", 5);
  store.write("fakemoney", "wins", 3);
  store.write("achievements", "level", 2);
  ASSERT_TRUE(store.close());

  EXPECT_EQ(contents(file()),
            "; keno save\n"
            "[prefs]\n"
            "music = 1\n"
            "volume=loud\n"
            "theme=1\n"
            "denom=5\n"
            "\n"
            "[unknown]\n"
            "whatever=3\n"
            "just some words\n"
            "\n"
            "[fakemoney]\n"
            "credit=10\n"
            "# end of money\n"
            "wins=3\n"
            "\n"
            "[achievements]\n"
            "level=2\n");
}

TEST_F(IniStore, AppendedKeyLandsInItsSection) {
  put(file(), "[prefs]\nmusic=1\n[fakemoney]\ncredit=5\n");
  Store store(file());
  store.open();
  store.write("prefs", "denom", 25);
  // Appended at the end of the file, this key would belong to fakemoney; it has to go above the
  // first header.
  store.write("", "version", 2);  // the unnamed section is the part before any header
  ASSERT_TRUE(store.close());

  EXPECT_EQ(contents(file()), "version=2\n[prefs]\nmusic=1\ndenom=25\n[fakemoney]\ncredit=5\n");
  EXPECT_EQ(readBack("prefs", "denom"), 25);
  EXPECT_EQ(readBack("fakemoney", "denom"), kFallback);
  EXPECT_EQ(readBack("", "version"), 2);
  EXPECT_EQ(readBack("prefs", "version"), kFallback);
}

TEST_F(IniStore, RefusesNamesThatWouldCorruptTheFile) {
  // Written out as they are, these would read back as something else: a=b as key a with another
  // value, ;credit as a comment, a line break as two lines. Names with a space in front would lose
  // it, since reading trims names.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"fakemoney", "a=b"},   {"fakemoney", "line\nbreak"}, {"fake\nmoney", "credit"},
      {"fakemoney", ""},      {"fakemoney", " credit"},     {"fakemoney", ";credit"},
      {" fakemoney", "wins"},
  };
  put(file(), "[fakemoney]\ncredit=5\n");
  Store store(file());
  store.open();
  // Whatever the refusals print is caught and dropped; the test judges the document alone.
  testing::internal::CaptureStderr();
  for (const auto& [section, key] : names) store.write(section, key, 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.text(), "[fakemoney]\ncredit=5\n");
  EXPECT_TRUE(store.close());
}

// read gives the fallback for a missing value and for a damaged one, so it cannot tell them apart.
// Here an empty value, as in losses=, counts as damaged, while the absent key overall does not.
TEST_F(IniStore, TellsAValueThatDoesNotReadFromAMissingOrReadableOne) {
  put(file(), "[fakemoney]\ncredit=4,321.25\nwins=3\nlosses=\n");
  Store store(file());
  store.open();
  EXPECT_TRUE(store.holdsUnreadableValue("fakemoney", "credit"));
  EXPECT_TRUE(store.holdsUnreadableValue("fakemoney", "losses"));
  EXPECT_FALSE(store.holdsUnreadableValue("fakemoney", "wins"));
  EXPECT_FALSE(store.holdsUnreadableValue("fakemoney", "overall")) << "missing reads as missing";
}

// The copy holds the bytes as read, line ends and mark included, under the
// first name nothing holds yet: older copies, a folder and a link stay as
// they are.
TEST_F(IniStore, KeepsACopyAsReadUnderANameNothingHolds) {
  const std::string original =
      "\xEF\xBB\xBF[achievements]\rlevel=3\r\n[fakemoney]\rcredit=4,321.25\r";
  put(file(), original);
  put(folder_ / "savedata.ini.damaged", "an older copy\n");
  fs::create_directory(folder_ / "savedata.ini.damaged.2");
  put(folder_ / "savedata.ini.damaged.2" / "inside", "kept\n");
  // The link's target does not exist, so a check that follows links would take this name for free
  // and then create the target by writing through it.
  fs::create_symlink(folder_ / "elsewhere", folder_ / "savedata.ini.damaged.3");
  Store store(file());
  store.open();
  store.write("fakemoney", "credit", 1);  // in memory only, not in the copy
  EXPECT_EQ(store.keepCopyAsRead(), folder_ / "savedata.ini.damaged.4");
  EXPECT_EQ(contents(folder_ / "savedata.ini.damaged.4"), original);
  EXPECT_EQ(contents(folder_ / "savedata.ini.damaged"), "an older copy\n");
  EXPECT_EQ(contents(folder_ / "savedata.ini.damaged.2" / "inside"), "kept\n");
  // One entry means that the copy was not placed inside the folder either.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "savedata.ini.damaged.2"), {}), 1);
  EXPECT_FALSE(fs::exists(folder_ / "elsewhere")) << "a copy was written through a link";
  EXPECT_EQ(contents(file()), original) << "keeping a copy changed the file";
  // With the copy kept there is no refusal, so the close below may replace the damaged file.
  EXPECT_TRUE(store.refusal().empty());
  EXPECT_TRUE(store.close());
  EXPECT_EQ(readBack("fakemoney", "credit"), 1);
  EXPECT_EQ(readBack("achievements", "level"), 3);
}

TEST_F(IniStore, AFileWhoseCopyCannotBeKeptIsNeverWrittenOver) {
  const std::string original = "[fakemoney]\ncredit=4,321.25\n";
  put(file(), original);
  Store store(file());
  store.open();
  // Every name taken: the copy has nowhere to go.
  put(folder_ / "savedata.ini.damaged", "");
  // Together with the plain name this takes 1000 names, .damaged and .damaged.2 to .damaged.1000.
  // The check at the end shows that the search stops there instead of going on to 1001.
  for (int n = 2; n <= 1000; ++n) put(folder_ / ("savedata.ini.damaged." + std::to_string(n)), "");
  EXPECT_EQ(store.keepCopyAsRead(), fs::path());
  EXPECT_NE(store.refusal().find("no copy of it could be kept"), std::string::npos);
  store.write("fakemoney", "credit", 1);
  testing::internal::CaptureStderr();
  // The refusal makes the close fail even though a write is pending, so the one readable trace of
  // the old credit stays on disk.
  EXPECT_FALSE(store.close());
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(contents(file()), original);
  EXPECT_FALSE(fs::exists(folder_ / "savedata.ini.damaged.1001"));
}

TEST_F(IniStore, ReadsTheFileOnlyOnceAndCommitsOnlyAfterAWrite) {
  const std::string original = "\xEF\xBB\xBF[fakemoney]\r\ncredit=5\r\n";
  put(file(), original);
  Store store(file());
  store.open();
  EXPECT_TRUE(store.isOpen());
  EXPECT_TRUE(store.close());
  EXPECT_FALSE(store.isOpen());
  EXPECT_EQ(contents(file()), original) << "a close without a write rewrote the file";

  put(file(), "[fakemoney]\ncredit=99\n");  // changed behind the store's back
  // Opening again does not load the file again: the store still holds 5, and its next commit
  // replaces the 99 written by someone else.
  store.open();
  EXPECT_EQ(store.read("fakemoney", "credit", kFallback), 5);
  store.write("fakemoney", "wins", 1);
  ASSERT_TRUE(store.close());
  // The rewrite also drops the byte-order mark and turns the CRLF line ends into LF.
  EXPECT_EQ(contents(file()), "[fakemoney]\ncredit=5\nwins=1\n");
}

TEST_F(IniStore, MissingFileIsAnEmptyDocumentAndIsNotCreatedByReading) {
  Store store(file());
  store.open();
  EXPECT_EQ(store.read("fakemoney", "credit", kFallback), kFallback);
  EXPECT_EQ(store.text(), "");
  EXPECT_TRUE(store.close());
  EXPECT_FALSE(fs::exists(file()));
}

// A killed writer leaves the save as it was plus some stale temporary file, or
// the new save already renamed into place. At each such point the game restarts:
// it must read one whole document and its next commit must succeed.
TEST_F(IniStore, EveryInterruptionLeavesAWholeSave) {
  // The third commit adds a section, so the interruptions cover a document that grows as well as
  // one whose values change.
  const auto writeCommit = [](Store& store, int commit) {
    store.write("fakemoney", "credit", 5000 - 0.05 * commit);
    store.write("fakemoney", "wins", commit);
    if (commit == 3) store.write("prefs", "music", 2);
  };
  // This store lives through all four commits, while each `restarted` below stands for a new
  // process that knows just what is on disk.
  Store game(file());
  std::string saved;  // what the file holds; empty before the first commit
  for (int commit = 1; commit <= 4; ++commit) {
    SCOPED_TRACE("commit " + std::to_string(commit));
    game.open();
    writeCommit(game, commit);
    // The document as the commit will write it, taken before anything reaches the disk, so it can
    // be cut at every length.
    const std::string next = game.text();

    std::vector<std::string> staleTemps;
    for (std::size_t cut = 0; cut <= next.size(); ++cut) {
      // Killed after `cut` bytes; the last is written in full but not yet renamed.
      staleTemps.push_back(next.substr(0, cut));
    }
    // If a new commit wrote over this file without emptying it first, the old tail would remain
    // after the new text.
    staleTemps.push_back(next + next + binaryJunk(100));  // longer than the new document
    for (const std::string& stale : staleTemps) {
      put(tempOf(file()), stale);
      // Leftovers are planted under the plain .tmp name and under one with a random-looking
      // ending, and the clean-up has to find both.
      put(tempOf(file()).string() + ".x3Yq9Z", stale);
      platform::atomic_file::removeLeftovers(file());  // as start-up does
      Store restarted(file());
      restarted.open();
      EXPECT_EQ(restarted.text(), saved);
      EXPECT_EQ(restarted.read("fakemoney", "wins", kFallback),
                commit == 1 ? kFallback : commit - 1);
      writeCommit(restarted, commit);
      ASSERT_TRUE(restarted.close());
      EXPECT_EQ(contents(file()), next);
      // The one entry allowed is the save itself.
      EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
          << "a temporary file was left behind";
      put(file(), saved);  // back to the moment of the interruption
      // Before the first commit there was no file at all, and an empty one would be a different
      // starting point.
      if (saved.empty()) fs::remove(file());
    }

    ASSERT_TRUE(game.close());  // the interrupted commit, run to its end
    EXPECT_EQ(contents(file()), next);
    EXPECT_EQ(readBack("fakemoney", "credit"), 5000 - 0.05 * commit);
    saved = next;
  }
}

TEST_F(IniStore, FailedCommitLogsOncePerKindKeepsTheWritesAndRetries) {
  struct Obstacle {
    const char* name;
    fs::path save;     // relative to the test folder
    fs::path blocker;  // relative to the test folder
    bool blockerIsFolder;
  };
  // The first obstacle puts a folder where the finished file has to go; the second puts a plain
  // file where a parent folder would have to be created.
  const std::vector<Obstacle> obstacles = {
      {"save path is a folder", "savedata.ini", "savedata.ini", true},
      {"save folder lies under a file", "blocker/saves/savedata.ini", "blocker", false},
  };
  for (const Obstacle& o : obstacles) {
    SCOPED_TRACE(o.name);
    const fs::path save = folder_ / o.save;
    const fs::path blocker = folder_ / o.blocker;
    const auto block = [&] {
      // Clears the path first, since on the second call a good save, or the folder holding it,
      // stands there.
      fs::remove_all(blocker);
      if (o.blockerIsFolder) {
        fs::create_directories(blocker);
      } else {
        put(blocker, "not a folder");
      }
    };
    Store store(save);
    store.open();
    // Blocked only after the open, so the store starts from a missing file and the failure comes
    // from the commit.
    block();
    store.write("fakemoney", "credit", 4999.95);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.close());
    store.open();
    store.write("fakemoney", "overall", -0.05);
    EXPECT_FALSE(store.close());
    // Closing again without an open still fails, because the writes are still waiting. That makes
    // three failures of one kind and a single warning.
    EXPECT_FALSE(store.close());
    EXPECT_EQ(warningsIn(testing::internal::GetCapturedStderr()), 1);
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
          << "a temporary file was left behind: " << entry.path();

    fs::remove_all(blocker);
    store.open();
    EXPECT_TRUE(store.close());  // nothing new written: the failed writes are still pending
    // Both values are there, though they were written in separate rounds whose commits failed.
    EXPECT_EQ(contents(save), "[fakemoney]\ncredit=4999.95\noverall=-0.05\n");

    // The same failure back after a success is not told again: a failure
    // that comes and goes would otherwise fill standard error (the screen
    // shows it while it lasts).
    block();
    store.open();
    store.write("fakemoney", "wins", 2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(store.close());
    EXPECT_EQ(warningsIn(testing::internal::GetCapturedStderr()), 0);
    fs::remove_all(blocker);
    EXPECT_TRUE(store.close());
    EXPECT_EQ(contents(save), "[fakemoney]\ncredit=4999.95\noverall=-0.05\nwins=2\n");
    // Removes the first part of the save path, savedata.ini or blocker, so that the next obstacle
    // starts in an empty folder.
    fs::remove_all(folder_ / *o.save.begin());
  }
}

namespace {

// One save of the game's kind; every value follows from `wins`, so a torn or
// mixed document shows as values that disagree.
void writeRound(Store& store, double wins) {
  // For wins = 3 the other values are credit 4999.85, overall -0.15 and music 2.
  store.write("fakemoney", "wins", wins);
  store.write("fakemoney", "credit", 5000 - 0.05 * wins);
  store.write("fakemoney", "overall", -0.05 * wins);
  store.write("prefs", "music", 1 + std::fmod(wins, 2));
}

// Body of the child process: commits as fast as it can, going on from the count in the file so
// that wins grows across kills. The deadline ends a child whose parent has died. It leaves through
// _exit, which skips the exit handlers and stream flushing that the fork copied from the test
// program.
[[noreturn]] void commitUntilKilled(const fs::path& file, bool inBackground) {
  Store store(file);
  // Chosen before the first open, so every commit of this child goes through the writer thread.
  if (inBackground) store.writeInBackground();
  store.open();
  double wins = store.read("fakemoney", "wins", 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    store.open();
    writeRound(store, ++wins);
    if (!store.close()) ::_exit(2);
  }
  ::_exit(0);
}

}  // namespace

class IniStoreKilled : public IniStore, public testing::WithParamInterface<bool> {};

// Synchronous commits, and commits on the writer thread: whichever document
// the kill leaves, it is whole and never older than one left before.
TEST_P(IniStoreKilled, WriterKilledAtRandomMomentsLeavesAWholeSave) {
  const bool inBackground = GetParam();
  // A new seed each run varies the moments of the kills; the trace prints it when a check fails.
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Up to 6 milliseconds, so a kill may come before the child's first commit or in the middle of a
  // later one.
  std::uniform_int_distribution<int> delayMicros(0, 6000);
  double lastWins = 0;
  bool everSaved = false;
  for (int kill = 0; kill < 50; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Does not return, so the child never goes on into the parent's part of the loop.
    if (child == 0) commitUntilKilled(file(), inBackground);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended by itself, with 2 after a failed commit or 0 at its deadline, was not
    // interrupted and would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    // No file is acceptable until a save has been seen once; after that, replacing the save must
    // not leave a gap.
    if (!fs::exists(file())) {
      ASSERT_FALSE(everSaved) << "the save vanished";
      continue;
    }
    everSaved = true;
    const double wins = readBack("fakemoney", "wins");
    ASSERT_GE(wins, lastWins) << "an older save came back";
    ASSERT_EQ(wins, std::floor(wins));
    // Used just to build the text that belongs to this count: it is neither opened nor closed, so
    // it creates no file. Comparing whole documents also catches values from two different rounds.
    Store expected(folder_ / "expected" / "savedata.ini");
    writeRound(expected, wins);
    ASSERT_EQ(contents(file()), expected.text());
    lastWins = wins;
  }
  // Without this the test would pass if every kill came before the first commit.
  EXPECT_TRUE(everSaved);
  EXPECT_GT(lastWins, 0);
}

INSTANTIATE_TEST_SUITE_P(Commits, IniStoreKilled, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("OnTheWriterThread")
                                             : std::string("OnTheCallersThread");
                         });

namespace {

// What a file means must not change when the game rewrites it.
TEST(IniStoreRewrite, AFileReadsTheSameBeforeAndAfterTheGameRewritesIt) {
  // Each text has line ends or marks that a rewrite could normalise into another meaning: stray
  // carriage returns, a doubled byte-order mark, a section that appears twice.
  const std::string files[] = {
      "[prefs]\r\r\ndenom=abc\n[prefs]\ndenom=5\n",
      "\xEF\xBB\xBF\xEF\xBB\xBF[prefs]\ndenom=abc\n[prefs]\ndenom=10\n",
      "[prefs]\r\ndenom=25\r\r\r\n",
      "[fakemoney]\rcredit=1\r[prefs]\rdenom=50\r",
  };
  for (const std::string& text : files) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("keno-rewrite-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "savedata.ini";
    std::ofstream(file, std::ios::binary) << text;
    platform::IniStore first(file);
    first.open();
    // The value itself is not judged, only that the rewritten file gives the same one.
    const double before = first.read("prefs", "denom", -1);
    // Without a write the close would leave the file alone and the test would compare it with
    // itself.
    first.write("fakemoney", "credit", 5000);
    ASSERT_TRUE(first.close());
    platform::IniStore again(file);
    again.open();
    EXPECT_EQ(again.read("prefs", "denom", -1), before) << text;
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
