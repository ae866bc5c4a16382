/*
 * Starts the game from save files that are new, complete, out of range, damaged or unreadable, and
 * checks what start-up keeps, repairs, writes or refuses. The text goes into a Harness, `boot`
 * runs the start-up, and the tests then compare the state in memory with the file on disk, since a
 * repair has to reach both. Commit counts show whether anything was written needlessly. Small
 * helpers list keys, folders and raw bytes, so that an untouched file can be told from a rewritten
 * one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "screens/screens.h"
#include "screens/start_up_notice.h"
#include "tests/harness.h"

namespace {

using testing_support::Harness;

// The keys of the file in the order they first appear.
std::vector<std::string> keysInOrder(const std::string& text) {
  std::vector<std::string> keys;
  std::string section;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line with no newline still counts; `start` then ends one past the text, which stops
    // the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (!line.empty() && line.front() == '[') {
      // With no closing bracket, `find` gives npos and the section name becomes the rest of the
      // line.
      section = line.substr(1, line.find(']') - 1);
    } else if (const auto eq = line.find('='); eq != std::string::npos) {
      // The section is put in front, as in "prefs/denom", so equal names in two sections stay
      // apart. Lines without an equals sign add nothing.
      keys.push_back(section + "/" + line.substr(0, eq));
    }
    start = end + 1;
  }
  return keys;
}

TEST(StartUp, AFreshFileGetsItsRepairsAndTheFirstLaunchMoneyInOrder) {
  Harness h;
  h.boot();
  const state::GameState& s = h.gs();
  EXPECT_EQ(s.denom, 1);
  EXPECT_EQ(s.music, 1);
  EXPECT_EQ(s.theme, 1);
  EXPECT_EQ(s.speedpick, 2);
  EXPECT_EQ(s.showcredits, 1);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.firstlaunch, 1);
  EXPECT_EQ(s.credit, 5000);
  EXPECT_EQ(s.levelhealth, 0);
  EXPECT_EQ(s.wins + s.losses + s.gooseeggs + s.unlockscarab + s.unlocknoads, 0);
  const std::vector<std::string> expected = {
      "prefs/denom",       "prefs/music",       "prefs/theme",        "prefs/speedpick",
      "prefs/showcredits", "prefs/firstlaunch", "achievements/level", "fakemoney/credit",
      "nextcard/card",     "nextcard/seed"};
  // The file holds exactly these eight keys, firstlaunch joining its own
  // section, and the first card's seed, fixed before it is marked.
  std::vector<std::string> keys = keysInOrder(h.saveFileText());
  EXPECT_EQ(keys, expected);
  // The six repairs are the five prefs from denom to showcredits, then the level; the grant writes
  // firstlaunch and credit together.
  EXPECT_EQ(h.game().save.commits(), 7) << "six repairs and the grant, each its own commit";
}

// The flag decides, not the balance: a player who has lost everything stays at 0 after a restart.
TEST(StartUp, TheGrantComesOncePerSaveFile) {
  Harness h("[prefs]\nfirstlaunch=1\n[fakemoney]\ncredit=0\n");
  h.boot();
  EXPECT_EQ(h.gs().credit, 0);
}

// The reverse case: without the flag, the stored 12.5 is replaced by the grant, not added to it.
TEST(StartUp, ACreditWithoutFirstLaunchIsAFirstLaunch) {
  Harness h("[fakemoney]\ncredit=12.5\n");
  h.boot();
  EXPECT_EQ(h.gs().credit, 5000);
  EXPECT_EQ(h.savedValue("fakemoney", "credit"), 5000);
}

// The text has to hold all five prefs, the level and firstlaunch. Leaving one out would bring a
// repair or the grant, and the commit count at the end would no longer be zero.
TEST(StartUp, StoredValuesAreKeptAndSoundOffNeedsNoRepair) {
  Harness h(
      "[prefs]\ndenom=25\nmusic=2\ntheme=1\nspeedpick=3\nshowcredits=2\nfirstlaunch=1\n"
      "[achievements]\nlevel=57\nlevelhealth=42.125\nunlockscarab=3\nunlockautoroll=1\n"
      "[fakemoney]\ncredit=4999.95\noverall=-0.05\nwins=3\nlosses=9\nbestwin=0.15\n");
  h.boot();
  const state::GameState& s = h.gs();
  EXPECT_EQ(s.denom, 25);
  EXPECT_EQ(s.music, 2);
  EXPECT_EQ(s.speedpick, 3);
  EXPECT_EQ(s.showcredits, 2);
  EXPECT_EQ(s.level, 57);
  EXPECT_EQ(s.levelhealth, 42.125);
  EXPECT_EQ(s.unlockscarab, 3);
  EXPECT_EQ(s.unlockautoroll, 1);
  EXPECT_EQ(s.credit, 4999.95);
  EXPECT_EQ(s.overall, -0.05);
  EXPECT_EQ(s.wins, 3);
  EXPECT_EQ(s.losses, 9);
  EXPECT_EQ(s.bestwin, 0.15);
  EXPECT_EQ(h.game().save.commits(), 0) << "nothing needed writing";
}

// The values are set before `boot`, as if left over from an earlier run, so the zeros must come
// from start-up itself. The ad calls are compared as a whole list, so an extra call or another
// order fails too.
TEST(StartUp, TransientStateIsResetAndTheAdExtensionIsSetUp) {
  Harness h;
  h.gs().bet = 7;
  h.gs().spincount = 11;
  h.gs().autorollisactive = 1;
  h.boot();
  EXPECT_EQ(h.gs().bet, 0);
  EXPECT_EQ(h.gs().spincount, 0);
  EXPECT_EQ(h.gs().autorollisactive, 0);
  const std::vector<std::string> calls = {"initialise", "bannerSetUp keno-house-banner-01"};
  EXPECT_EQ(h.ads().calls(), calls);
}

// `file` is added after a [prefs] header and firstlaunch=1, so a case without a header of its own
// lands in prefs.
struct Repair {
  const char* file;
  const char* section;
  const char* key;
  double repaired;
};

class StartUpRepairs : public ::testing::TestWithParam<Repair> {};

// A value no part of the game could have written comes back into its domain
// and is written back at once.
TEST_P(StartUpRepairs, BringsAValueBackIntoItsDomainAndWritesIt) {
  const Repair& r = GetParam();
  Harness h(std::string("[prefs]\nfirstlaunch=1\n") + r.file);
  h.boot();
  EXPECT_EQ(h.savedValue(r.section, r.key), r.repaired) << r.file;
}

// Bad prefs and levels return to the value a fresh file gets, bad unlocks to 0. 7 is positive but
// not an accepted coin, so a test of sign alone would let it through. NaN makes every ordered
// comparison false, so a check written as "below the minimum or above the maximum" would miss it.
// 1e300 does not fit an int, and converting it unchecked is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    OutOfDomain, StartUpRepairs,
    ::testing::Values(
        Repair{"denom=0\n", "prefs", "denom", 1}, Repair{"denom=7\n", "prefs", "denom", 1},
        Repair{"denom=-25\n", "prefs", "denom", 1},
        Repair{"speedpick=4\n", "prefs", "speedpick", 2},
        Repair{"speedpick=-1\n", "prefs", "speedpick", 2}, Repair{"music=3\n", "prefs", "music", 1},
        Repair{"showcredits=9\n", "prefs", "showcredits", 1},
        Repair{"showcredits=nan\n", "prefs", "showcredits", 1},
        Repair{"[achievements]\nlevel=-4\n", "achievements", "level", 1},
        Repair{"[achievements]\nlevel=0\n", "achievements", "level", 1},
        Repair{"[achievements]\nunlockscarab=6\n", "achievements", "unlockscarab", 0},
        Repair{"[achievements]\nunlockhairs=-1\n", "achievements", "unlockhairs", 0},
        Repair{"[achievements]\nunlockfaces=99\n", "achievements", "unlockfaces", 0},
        Repair{"[achievements]\nunlocknoads=2\n", "achievements", "unlocknoads", 0},
        Repair{"[achievements]\nunlockautoroll=1e300\n", "achievements", "unlockautoroll", 0}));

// The text has no level line at all, while firstlaunch and the five prefs are in order, so the
// single commit can only be the level's.
TEST(StartUp, ALevelZeroIsRepairedAfterTheFivePrefsInItsOwnCommit) {
  Harness h("[prefs]\ndenom=5\nmusic=1\ntheme=1\nspeedpick=1\nshowcredits=1\nfirstlaunch=1\n");
  h.boot();
  EXPECT_EQ(h.gs().level, 1);
  EXPECT_EQ(h.savedValue("achievements", "level"), 1);
  EXPECT_EQ(h.game().save.commits(), 1);
}

TEST(StartUp, DamagedFilesNeverStopTheGame) {
  // The first text starts with zero bytes, so its length of 12 is given; without it the string
  // would end up empty.
  const std::vector<std::string> files = {
      std::string("\0\0\xff\xfe garbage", 12),
      "[prefs\ndenom=5",  // truncated header
      "[prefs]\ndenom=",  // truncated value
      "[prefs]\ndenom=abc\nmusic=inf\n[fakemoney]\ncredit=NaN\n",
      "[prefs]\r\ndenom=50\r\n[zzz]\r\nfoo=1\r\n",
      std::string(100000, '['),
  };
  for (const std::string& file : files) {
    Harness h(file);
    // Going on to the game screen and running a second makes the room work with the repaired
    // values, beyond merely loading them.
    h.bootToGameScreen();
    h.runSeconds(1);
    // 50 comes from the file with CRLF line ends, which is read normally. The 5 under the
    // truncated header must not be taken up.
    EXPECT_TRUE(h.gs().denom == 1 || h.gs().denom == 50);
    // None of the files holds a readable firstlaunch, so each gets the grant, even the one whose
    // credit is NaN.
    EXPECT_EQ(h.gs().credit, 5000);
    EXPECT_GE(h.gs().level, 1);
  }
}

// The missing prefs force start-up to write, so these lines have to live through real rewrites.
// The last search also checks that the note still stands directly under its own header.
TEST(StartUp, UnknownLinesSurviveTheRewrites) {
  Harness h("; written by hand\n[prefs]\nfavourite=7\n[extra]\nnote=1\n");
  h.boot();
  const std::string text = h.saveFileText();
  EXPECT_NE(text.find("; written by hand"), std::string::npos);
  EXPECT_NE(text.find("favourite=7"), std::string::npos);
  EXPECT_NE(text.find("[extra]\nnote=1"), std::string::npos);
}

// What a folder holds, each entry's type and bytes (a link by its target).
std::string folderListing(const std::filesystem::path& folder) {
  std::string listing;
  std::vector<std::filesystem::path> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) entries.push_back(e.path());
  // A directory iterator promises no order, and two listings of the same folder have to compare
  // equal.
  std::sort(entries.begin(), entries.end());
  for (const auto& path : entries) {
    // `symlink_status` looks at the link itself, so a link that points to itself can be listed
    // without following the loop.
    const auto status = std::filesystem::symlink_status(path);
    listing += path.filename().string() + " " + std::to_string(static_cast<int>(status.type()));
    if (status.type() == std::filesystem::file_type::symlink) {
      listing += " -> " + std::filesystem::read_symlink(path).string();
    } else if (status.type() == std::filesystem::file_type::regular) {
      // Contents are read for regular files alone: opening a FIFO for reading would block until
      // something opened it for writing.
      std::ifstream in(path, std::ios::binary);
      listing += " " + std::string(std::istreambuf_iterator<char>(in), {});
    }
    listing += "\n";
  }
  return listing;
}

// A save file that is there but cannot be read is never played over: start-up
// stops before it writes anything, and says why.
TEST(StartUp, RefusesASaveFileItCannotReadAndLeavesItAsItIs) {
  const std::string played =
      "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=250\n"
      "[fakemoney]\ncredit=987654.32\n";
  // `plant` puts the obstacle at the save path once the harness has its folder and before `boot`
  // looks there. `why` is a part of the message the player's problem must contain.
  struct Case {
    const char* name;
    void (*plant)(const std::filesystem::path& file, const std::string& played);
    const char* why;
  };
  // In the last case 2 << 20 is 2097152 newlines ahead of a valid save. A reader that gave up
  // partway would see blank lines only and could mistake the file for a new one, so the size
  // itself must lead to refusal.
  const Case cases[] = {
      {"a folder", [](const auto& f, const auto&) { std::filesystem::create_directory(f); },
       "folder"},
      {"a loop of links", [](const auto& f, const auto&) { std::filesystem::create_symlink(f, f); },
       "symbolic links"},
      {"a FIFO", [](const auto& f, const auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "not a regular file"},
      {"a valid save after two megabytes of blank lines",
       [](const auto& f, const std::string& p) {
         std::ofstream(f, std::ios::binary) << std::string(2 << 20, '\n') << p;
       },
       "larger than any save file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.plant(h.savePath(), played);
    // Listed after planting and compared after the failed start, so a changed byte, a new file or
    // a replaced link would show.
    const std::string before = folderListing(h.saveFolder());
    EXPECT_FALSE(h.boot());
    EXPECT_NE(h.game().save.readProblem().find(c.why), std::string::npos)
        << h.game().save.readProblem();
    EXPECT_EQ(h.world().screen(), nullptr) << "the game started over the file";
    EXPECT_EQ(folderListing(h.saveFolder()), before);
  }
}

// Binary mode keeps carriage returns as they are, which the byte-for-byte comparison of copies
// needs. A file that cannot be opened gives an empty string.
std::string fileAt(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A level-3 player's save in forms the game did not write itself: read as
// written where the form is only unusual, kept aside before the first write
// where a value cannot be read, and never restarted at level 1.
TEST(StartUp, ASaveNotReadAsWrittenIsKeptAsideBeforeAnythingIsWritten) {
  // The cases below keep pointers into this string, so it must outlive them and stay unchanged.
  const std::string kept =
      "SAVED VALUES COULD NOT BE READ: THE FILE IS KEPT AS savedata.ini.damaged";
  struct Case {
    const char* name;
    std::string file;
    double credit;
    const char* notice;
  };
  // 4,321.25 cannot be read, so the credit becomes 0; firstlaunch was readable, so no grant of
  // 5000 follows. In the last case the credit is sound and stays 4321.25: the wager 2.5.0 is
  // unreadable, so nothing is refunded, yet the file is still kept aside.
  const Case cases[] = {
      {"cr line ends",
       "[prefs]\rfirstlaunch=1\r[achievements]\rlevel=3\r[fakemoney]\rcredit=4321.25\r", 4321.25,
       ""},
      {"crlf line ends",
       "[prefs]\r\nfirstlaunch=1\r\n[achievements]\r\nlevel=3\r\n[fakemoney]\r\ncredit=4321.25\r\n",
       4321.25, ""},
      {"a thousands separator",
       "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=3\n[fakemoney]\ncredit=4,321.25\n", 0,
       kept.c_str()},
      {"cr line ends and a separator",
       "[prefs]\rfirstlaunch=1\r[achievements]\rlevel=3\r[fakemoney]\rcredit=4,321.25\r", 0,
       kept.c_str()},
      {"a damaged card record",
       "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=3\n[fakemoney]\ncredit=4321.25\n"
       "[cardinplay]\nwager=2.5.0\n",
       4321.25, kept.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h(c.file);
    ASSERT_TRUE(h.boot());
    EXPECT_EQ(h.gs().level, 3);
    EXPECT_EQ(h.savedValue("achievements", "level"), 3);
    EXPECT_EQ(h.gs().credit, c.credit);
    EXPECT_EQ(h.game().startUpNotice, c.notice);
    const std::filesystem::path copy = h.saveFolder() / "savedata.ini.damaged";
    if (c.notice[0] != 0) {
      EXPECT_EQ(fileAt(copy), c.file) << "the copy is not the file as it was";
      EXPECT_TRUE(h.showsText(c.notice)) << "the title does not say so";
      // A second reader on the same folder stands in for the next start. The rewritten file must
      // hold no unreadable value, or each start would leave one more copy.
      state::SaveFile next(h.saveFolder());
      state::GameState read;
      ASSERT_TRUE(next.readAll(read));
      EXPECT_EQ(next.unreadableKeys(), "") << "the next start would keep another copy";
    } else {
      EXPECT_FALSE(std::filesystem::exists(copy)) << "a file read as written was copied";
      EXPECT_EQ(h.savedValue("fakemoney", "credit"), c.credit);
    }
  }
}

TEST(StartUp, ANewCopyNeverReplacesAnOlderOneAndSharesTheTitleWithACardsLine) {
  // The file sets off both messages: wins=4;0 cannot be read, so a copy is made, and the wager
  // can, so 2.5 is added to the credit of 100.
  const std::string file =
      "[prefs]\nfirstlaunch=1\n[achievements]\nlevel=3\n[fakemoney]\ncredit=100\nwins=4;0\n"
      "[cardinplay]\nwager=2.5\n";
  Harness h(file);
  // Takes the plain copy name beforehand, so the new copy has to move on to the suffix .2.
  std::ofstream(h.saveFolder() / "savedata.ini.damaged") << "an older copy\n";
  ASSERT_TRUE(h.boot());
  EXPECT_EQ(fileAt(h.saveFolder() / "savedata.ini.damaged"), "an older copy\n");
  EXPECT_EQ(fileAt(h.saveFolder() / "savedata.ini.damaged.2"), file);
  EXPECT_DOUBLE_EQ(h.savedValue("fakemoney", "credit"), 102.5) << "the card was not refunded";
  EXPECT_TRUE(
      h.showsText("SAVED VALUES COULD NOT BE READ: THE FILE IS KEPT AS savedata.ini.damaged.2"));
  EXPECT_TRUE(h.showsText("THE CARD LEFT IN PLAY LAST TIME WAS REFUNDED: $2.50"));
  // Both lines must be gone once the time is up, not just one of them.
  h.runSeconds(screens::StartUpNotice::kShownSeconds + 0.1);
  EXPECT_EQ(h.world().count<screens::StartUpNotice>(), 0);
}

TEST(StartUp, NumbersNoPlayCouldReachAreRepairedAndWrittenBack) {
  struct Case {
    const char* section;
    const char* key;
    const char* stored;
    double repaired;
  };
  // Levelhealth is held to 0 through 100 and the level to at most 1000, with 55.5 and 1000 showing
  // that values in range stay. Credit and the tallies stop at 0, while overall may be negative, so
  // -1e12 is kept.
  const Case cases[] = {
      {"achievements", "levelhealth", "-1e300", 0},
      {"achievements", "levelhealth", "1e300", 100},
      {"achievements", "levelhealth", "100.8", 100},
      {"achievements", "levelhealth", "55.5", 55.5},
      {"fakemoney", "credit", "-1e12", 0},
      {"fakemoney", "credit", "-0.01", 0},
      {"achievements", "level", "5000", 1000},
      {"achievements", "level", "1000", 1000},
      {"fakemoney", "wins", "-3", 0},
      {"fakemoney", "losses", "-1e18", 0},
      {"fakemoney", "gooseeggs", "-1", 0},
      {"fakemoney", "overall", "-1e12", -1e12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    Harness h(std::string("[prefs]\nfirstlaunch=1\n[") + c.section + "]\n" + c.key + "=" +
              c.stored + "\n");
    ASSERT_TRUE(h.boot());
    EXPECT_EQ(h.savedValue(c.section, c.key), c.repaired);
  }
}

TEST(StartUp, ReadOutsDrawShortTextsForNumbersFarBeyondPlay) {
  // Written out in full, 1e300 takes 301 digits, hence the exponent form expected below. The
  // bestwin is the largest finite double, so scaling it up would overflow to infinity.
  Harness h(
      "[prefs]\nfirstlaunch=1\nshowcredits=2\n[fakemoney]\ncredit=1e300\noverall=-1e300\n"
      "bestwin=1.7976931348623157e308\n");
  ASSERT_TRUE(h.boot());
  // Texts are gathered from the screen after start-up and then from the classic room, so the
  // limits apply to both.
  std::vector<std::string> texts = h.screenTexts();
  h.world().goTo(screens::kClassicRoom);
  h.runFrames(1);
  for (const std::string& t : h.screenTexts()) texts.push_back(t);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "CREDIT $1e+300"), texts.end());
  for (const std::string& t : texts) {
    EXPECT_LT(t.size(), 60u) << t;
    // The unsigned type matters: as a signed char, a byte above 127 would be negative and look
    // like a control character.
    EXPECT_TRUE(std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= ' '; })) << t;
  }
}

TEST(StartUp, TheLevelGaugeDrawsAPercentFrom0To100WhateverTheNumber) {
  for (const double levelhealth : {-1e300, -5.0, 42.7, 100.0, 1e300}) {
    SCOPED_TRACE(levelhealth);
    Harness h("[prefs]\nfirstlaunch=1\n");
    ASSERT_TRUE(h.boot());
    // Set after `boot`, because start-up would bring a stored value into range first; here the
    // gauge has to limit the number itself.
    h.gs().levelhealth = levelhealth;  // as a script or a damaged run could leave it
    // 42.7 shows as 42%, so the fraction is cut off, not rounded.
    const std::string shown = levelhealth < 0 ? "0%" : levelhealth >= 100 ? "100%" : "42%";
    EXPECT_TRUE(h.showsText(shown));
  }
}

TEST(SaveFile, FractionalValuesReadBackExactlyAfterARestart) {
  // 0.1 + 0.2 and 1.0 / 3 need up to 17 significant digits to come back as the same double, so
  // saving with fewer would fail the exact comparisons.
  const double values[] = {4999.95, -0.05, 0.1 + 0.2, 123456.78, 1.0 / 3, 2e6};
  for (double v : values) {
    Harness h;
    h.boot();
    h.gs().credit = v;
    // Some of these lie far outside the gauge's range: 2e6 / 7 is about 285714. Saving and
    // `readAll` must pass them through unchanged, so limiting them belongs to start-up.
    h.gs().levelhealth = v / 7;
    h.game().save.save(h.gs(), {state::SaveKey::credit, state::SaveKey::levelhealth});
    state::SaveFile again(h.saveFolder());
    state::GameState read;
    again.readAll(read);
    EXPECT_EQ(read.credit, v);
    EXPECT_EQ(read.levelhealth, v / 7);
  }
}

}  // namespace
