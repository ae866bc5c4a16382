/*
 * Plays cards or builds records by hand, writes them as history text and checks what a new
 * CardHistory reads back from the same folder. In today's form a record's line ends with a check;
 * textOf and lineOf produce that text, and load splits a file into records kept, lines set aside
 * in a damaged copy and tallies of cards trimmed away. Loading may rewrite the file, so several
 * tests compare its bytes afterwards as well as the records. Later tests cut, mangle or block the
 * file, some of them with and without a writer thread.
 */
#include "state/card_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "keno/bonus_doors.h"
#include "keno/record_rules.h"
#include "keno/start_roll.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "state/game_rules.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using state::CardHistory;
using state::PlayRecord;
using testing_support::Harness;

// Binary, so that damaged bytes and line ends come back unchanged. A file that cannot be opened
// reads as an empty string.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A card on marks 1..spots with `hits` hits at `bet` coins, played to its end.
void playCard(Harness& h, int spots, int hits, int bet, bool lastIsHit = false) {
  h.gs().bet = bet;
  h.markAndQueueCard(spots, hits, lastIsHit);
  h.press<keno::StartRoll>();
  h.runUntil([&] { return h.gs().ispicking == 0; }, 120);
}

const std::string kDraws = "4142434445464748495051525354555657585960";
const std::string kSeedHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Marks 1 to 3 against balls 41 to 60 give no hit. A test that wants a win puts marked numbers
// among the balls and sets paid to match, since a pay outside the table gets the line refused.
PlayRecord sampleCard(std::uint64_t number, double credit = 4999.95) {
  PlayRecord card;
  card.card = number;
  card.bet = 1;
  card.denom = 5;
  card.credit = credit;
  card.markCount = 3;
  card.marks = {1, 2, 3};
  for (int i = 0; i < 20; ++i)
    card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(41 + i);
  return card;
}

// A bonus play of the same card: equal number, marks and balls, no credit of its own, and twice
// the pay, so a card paid 3 has plays paid 6.
PlayRecord playOf(const PlayRecord& card) {
  PlayRecord play = card;
  play.kind = PlayRecord::Kind::BonusPlay;
  play.credit = 0;
  play.paid = 2 * card.paid;  // the same balls at the doubled table
  return play;
}

// The tallies are left empty, so fileOf({}) is just the two lines at the head of a file.
std::string fileOf(const std::deque<PlayRecord>& records) {
  return CardHistory::textOf({}, records);
}

// The history a fresh launch reads from the folder, by the game's rules.
struct Reread {
  // The rules go in before load, because load is where a line is kept or set aside. Loading can
  // also rewrite the file or move it away, so making a Reread is not a mere look at the folder.
  explicit Reread(const fs::path& folder) : history(folder) {
    keno::checkHistoryByTheRules(history);
    history.load();
  }
  CardHistory history;
};

TEST(CardHistory, APlayedCardIsOneCheckedLineOnDiskAndReadsBackAtTheNextLaunch) {
  Harness h;
  h.bootToGameScreen();
  playCard(h, 3, 2, 1);                      // 3 spots, 2 hits: pays 3 coins at 1 cent
  playCard(h, 3, 2, 1, /*lastIsHit=*/true);  // and a bonus round of twelve plays
  const std::string text = contents(h.game().history.path());
  const std::string credit(platform::exactNumber(h.game().history.records().front().credit).view());
  // In order: card 1, bet 1, denom 1, paid 3, credit, not topped up, marks 1 to 3, then the balls,
  // with the hits 01 and 02 first and 41 to 58 after them.
  const std::string first =
      "c 1 1 1 3 " + credit + " 0 010203 0102414243444546474849505152535455565758 -";
  // Nothing has been trimmed, so the five tallies are zero. The eight characters of the check are
  // copied from the file itself, so only their place is tested here.
  EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
            "keno card history 2\nt 0 0 0 0 0 *" + text.substr(text.find('*') + 1, 8) + "\n");
  EXPECT_NE(text.find("\n" + first + " *"), std::string::npos) << text;
  Reread again(h.saveFolder());
  ASSERT_EQ(again.history.records().size(), 14u);
  EXPECT_TRUE(again.history.setAside().empty());
  const PlayRecord& r = again.history.records().front();
  EXPECT_EQ(r.card, 1u);
  EXPECT_EQ(r.hits(), 2);
  EXPECT_EQ(r.paid, 3);
  long long bonusCoins = 0;
  for (std::size_t i = 2; i < 14; ++i) {
    const PlayRecord& play = again.history.records()[i];
    EXPECT_FALSE(play.isCard());
    EXPECT_EQ(play.card, 2u);
    bonusCoins += play.paid;
  }
  // The credit in a card's record stops before the bonus round, so adding the twelve pays at 1
  // cent a coin gives the player's credit now.
  EXPECT_NEAR(again.history.records()[1].credit + bonusCoins * 0.01, h.gs().credit, 1e-9);
  EXPECT_EQ(again.history.lastCard(), 2u);
  EXPECT_TRUE(again.history.holds(2, PlayRecord::Kind::BonusPlay));
  EXPECT_TRUE(again.history.holds(1, PlayRecord::Kind::Card));
  EXPECT_FALSE(again.history.holds(1, PlayRecord::Kind::BonusPlay));
  EXPECT_FALSE(again.history.holds(3, PlayRecord::Kind::Card));
}

// The whole-file history of earlier versions loads numbered 1..n and is
// written once in today's form.
TEST(CardHistory, AnEarlierVersionsFileIsNumberedAndRewrittenOnce) {
  Harness h;
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  // This form has no card numbers and no checks. Numbers are given by counting the c lines, and a
  // b line takes the number of the card above it, hence 1, 1, 2. The first card's balls begin 01
  // 02, two hits on its marks, to agree with its pay of 3.
  put(file, "keno card history 1\nc 1 5 3 4999.95 0 010203 0102" + kDraws.substr(4) + "\nb 0 " +
                kDraws + "\nc 2 5 0 4999.85 1 040506 " + kDraws + "\n");
  Reread old(h.saveFolder());
  ASSERT_EQ(old.history.records().size(), 3u);
  EXPECT_EQ(old.history.records()[0].card, 1u);
  EXPECT_EQ(old.history.records()[1].card, 1u);
  EXPECT_EQ(old.history.records()[2].card, 2u);
  EXPECT_TRUE(old.history.records()[2].toppedUp);
  EXPECT_TRUE(old.history.setAside().empty());
  EXPECT_EQ(contents(file), fileOf(old.history.records()));
  Reread again(h.saveFolder());
  EXPECT_EQ(fileOf(again.history.records()), fileOf(old.history.records()));
}

// A card whose seed was committed to before it was marked keeps the
// commitment and the player's word through the file.
TEST(CardHistory, ACommittedCardKeepsItsCommitmentAndWord) {
  Harness h;
  PlayRecord card = sampleCard(1);
  card.seed = kSeedHex;
  // The seed's digits in reverse are still sixty-four hex digits but differ from the seed, so a
  // mix-up of the two fields would show.
  card.commitment = std::string(kSeedHex.rbegin(), kSeedHex.rend());
  card.word = "KENO7";
  CardHistory history(h.saveFolder());
  history.load();
  history.add(card);
  ASSERT_TRUE(history.lastAttempt());
  CardHistory again(h.saveFolder());
  again.load();
  ASSERT_EQ(again.records().size(), 1u);
  EXPECT_EQ(again.records()[0].commitment, card.commitment);
  EXPECT_EQ(again.records()[0].word, "KENO7");
  EXPECT_EQ(again.records()[0].seed, kSeedHex);
}

struct Damage {
  const char* what;
  std::string line;  // stands between two good cards
};

class DamagedLine : public ::testing::TestWithParam<Damage> {};

// A line no game could have written is set aside, as it was, and every other
// line is kept; the file is rewritten without it.
TEST_P(DamagedLine, IsSetAsideAndTheRestIsKept) {
  Harness h;
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  const std::string first = CardHistory::lineOf(sampleCard(1));
  const std::string last = CardHistory::lineOf(sampleCard(9));
  // Cards 1 and 9 leave room between them, so a line numbered 2 is not refused for its number.
  put(file, fileOf({}) + first + GetParam().line + "\n" + last);
  Reread read(h.saveFolder());
  ASSERT_EQ(read.history.records().size(), 2u) << contents(file);
  EXPECT_EQ(read.history.records()[0].card, 1u);
  EXPECT_EQ(read.history.records()[1].card, 9u);
  EXPECT_FALSE(read.history.begunAnew());
  EXPECT_EQ(read.history.setAside(), h.saveFolder() / "cardhistory.txt.damaged");
  EXPECT_EQ(contents(read.history.setAside()), GetParam().line + "\n");
  EXPECT_EQ(contents(file), fileOf(read.history.records()));
}

// Apart from editedDigit, the cases built with lineOf carry a check that fits their contents, so
// it is the contents that must be refused. The final newline is cut off since the test adds its
// own.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedLine,
    ::testing::Values(Damage{"editedDigit",
                             [] {
                               std::string l = CardHistory::lineOf(sampleCard(2));
                               l[4] = '9';  // the bet, under a check that no longer holds
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"noCheck", "c 2 1 5 0 4999.95 0 010203 " + kDraws + " -"},
                      Damage{"repeatedBall",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.drawn[1] = r.drawn[0];
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"twoMarks",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.markCount = 2;
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"payNotInTheTable",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.paid = 40000;  // "YOUR RETURN 200000.00%"
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"cardNumberGoesBack",
                             [] {
                               // Equal to the number of the card before it: numbers must rise, and
                               // standing still counts as going back.
                               const std::string l = CardHistory::lineOf(sampleCard(1));
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"badSeed",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.seed = "xyz";
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"playOfAnotherCard",
                             [] {
                               PlayRecord r = playOf(sampleCard(5));
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"commitmentWithoutSeed",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.commitment = kSeedHex;
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"wordNoPlayerCanSet",
                             [] {
                               PlayRecord r = sampleCard(2);
                               r.seed = r.commitment = kSeedHex;
                               r.word = "keno 7";
                               const std::string l = CardHistory::lineOf(r);
                               return l.substr(0, l.size() - 1);
                             }()},
                      Damage{"binary", std::string("\x00\xff\x13garbage", 10)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CardHistory, AThirteenthBonusPlayIsSetAside) {
  Harness h;
  std::deque<PlayRecord> records{sampleCard(1)};
  // The first twelve plays are kept, which with the card makes 13 records. All thirteen lines are
  // the same, so the one set aside can be compared with a fresh copy.
  records.insert(records.end(), 13, playOf(sampleCard(1)));
  put(h.saveFolder() / "cardhistory.txt", fileOf(records));
  Reread read(h.saveFolder());
  EXPECT_EQ(read.history.records().size(), 13u);
  EXPECT_EQ(contents(read.history.setAside()), CardHistory::lineOf(playOf(sampleCard(1))));
}

// A file that is no history at all is set aside whole and a new one begins;
// a second damaged file never replaces the first copy, and a folder at a
// copy's name is never written into.
TEST(CardHistory, DamagedFilesAreSetAsideUnderNamesOfTheirOwn) {
  Harness h;
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  // In turn: bytes that are no text, a header with another version number, and a good header whose
  // tally line is not accepted. The first needs its length given, because a plain literal would
  // end at the leading zero byte.
  const std::string bad[] = {std::string("\x00\xff\x13garbage\n", 12), "keno card history 3\n",
                             "keno card history 2\nt 1 1 1 0 0 *00000000\n"};
  // The folder takes the second name beforehand, so the names go from .damaged straight to
  // .damaged.3.
  fs::create_directory(h.saveFolder() / "cardhistory.txt.damaged.2");
  const fs::path expected[] = {"cardhistory.txt.damaged", "cardhistory.txt.damaged.3",
                               "cardhistory.txt.damaged.4"};
  for (int i = 0; i < 3; ++i) {
    put(file, bad[i]);
    Reread read(h.saveFolder());
    EXPECT_TRUE(read.history.records().empty());
    EXPECT_TRUE(read.history.begunAnew());
    EXPECT_EQ(read.history.setAside(), h.saveFolder() / expected[i]);
    read.history.add(sampleCard(1));
    EXPECT_EQ(Reread(h.saveFolder()).history.records().size(), 1u);
  }
  for (int i = 0; i < 3; ++i) EXPECT_EQ(contents(h.saveFolder() / expected[i]), bad[i]);
  EXPECT_TRUE(fs::is_empty(h.saveFolder() / "cardhistory.txt.damaged.2"));

  // Grows the one-card file with zero bytes to one past the limit. It is moved aside, not copied,
  // so no history file is left until a card is added.
  fs::resize_file(file, CardHistory::kMostBytes + 1);
  Reread huge(h.saveFolder());
  EXPECT_TRUE(huge.history.records().empty());
  EXPECT_EQ(huge.history.setAside(), h.saveFolder() / "cardhistory.txt.damaged.5");
  EXPECT_FALSE(fs::exists(file));
}

// A kill can stop an append at any byte: every cut reads as the lines before
// it, nothing is set aside, and the next card's line follows cleanly.
TEST(CardHistory, AnAppendCutAtAnyByteLeavesAReadableHistory) {
  Harness h;
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  const std::string before = fileOf({sampleCard(1)});
  const std::string appended =
      CardHistory::lineOf(sampleCard(2)) + CardHistory::lineOf(playOf(sampleCard(2)));
  for (std::size_t cut = 0; cut <= appended.size(); ++cut) {
    put(file, before + appended.substr(0, cut));
    // A line counts once its newline is there. If all of card 2's line but the newline was
    // written, whole is 0 and the card is not read.
    const std::size_t whole =
        std::count(appended.begin(), appended.begin() + static_cast<long>(cut), '\n');
    {
      Reread read(h.saveFolder());
      ASSERT_EQ(read.history.records().size(), 1 + whole) << "cut at " << cut;
      EXPECT_TRUE(read.history.setAside().empty());
      // The new line must not end up joined to a torn tail, or card 3 would be lost with it.
      read.history.add(sampleCard(3));
    }
    Reread next(h.saveFolder());
    ASSERT_EQ(next.history.records().size(), 2 + whole) << "cut at " << cut;
    EXPECT_EQ(next.history.records().back().card, 3u);
  }
}

// Past the cards kept the file is cut back now and then; the tallies of the
// cards cut off stay in it, so totals over every card stay whole.
TEST(CardHistory, TrimmingKeepsTheNewestCardsAndTheTalliesOfTheRest) {
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "writer thread" : "synchronous");
    Harness h;
    CardHistory history(h.saveFolder());
    if (inBackground) history.writeInBackground();
    history.load();
    state::HistoryTally all;
    // Seven cards more than the kept ones and the slack before a trim together, so the run goes
    // past a trim.
    const int cards = CardHistory::kCardsKept + CardHistory::kCardsBeforeTrim + 7;
    for (int i = 1; i <= cards; ++i) {
      PlayRecord card = sampleCard(static_cast<std::uint64_t>(i), i);
      if (i % 3 == 0) {  // two hits of three spots pay 3 coins
        card.drawn[0] = 1;
        card.drawn[1] = 2;
        card.paid = 3;
      }
      std::deque<PlayRecord> records{card};
      // A card whose number divides by both 3 and 50, such as 150, brings plays that pay, 6 coins
      // each.
      if (i % 50 == 0) records.insert(records.end(), state::kBonusPlays, playOf(card));
      for (const PlayRecord& r : records) all.count(r);
      history.add(std::vector<PlayRecord>(records.begin(), records.end()));
    }
    ASSERT_TRUE(history.lastAttempt());
    // What was cut off plus what is still listed; the sum must not change when a trim moves a card
    // from one to the other.
    auto totals = [](const CardHistory& kept) {
      state::HistoryTally sum = kept.earlier();
      for (const PlayRecord& r : kept.records()) sum.count(r);
      return sum;
    };
    EXPECT_EQ(totals(history), all);
    Reread read(h.saveFolder());
    EXPECT_EQ(totals(read.history), all);
    EXPECT_EQ(read.history.records().front().card,
              static_cast<std::uint64_t>(cards - CardHistory::kCardsKept + 1));
    EXPECT_EQ(read.history.earlier().cards, cards - CardHistory::kCardsKept);
    EXPECT_LT(fs::file_size(history.path()), 3u << 20);
  }
}

// Any bytes read as records the game could have written, with every line
// not read set aside, and the file then reads back as the same records.
TEST(CardHistory, MangledFilesKeepOnlyPlausibleRecords) {
  // A fixed seed and plain remainders give the same 500 files on each run, so a failure can be
  // repeated.
  std::mt19937 engine(16);
  Harness h;
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  PlayRecord won = sampleCard(2);
  won.drawn[0] = 1;
  won.drawn[1] = 2;
  won.paid = 3;
  const std::string good = fileOf({sampleCard(1), won, playOf(won), sampleCard(3)});
  for (int trial = 0; trial < 500; ++trial) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(engine() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = engine() % bytes.size();
      // Overwrites one byte, removes one to eight, or inserts one of fourteen characters that
      // history lines are made of, which makes near-valid lines likelier than random bytes would.
      switch (engine() % 3) {
        case 0:
          bytes[at] = static_cast<char>(engine() % 256);
          break;
        case 1:
          bytes.erase(at, 1 + engine() % 8);
          break;
        default:
          bytes.insert(at, 1, " 0123456789cb\n"[engine() % 14]);
          break;
      }
      // The next edit takes a remainder by the size, which must not be zero.
      if (bytes.empty()) bytes = "\n";
    }
    put(file, bytes);
    std::deque<PlayRecord> kept;
    {
      Reread read(h.saveFolder());
      kept = read.history.records();
      for (const PlayRecord& r : kept) EXPECT_TRUE(keno::followsTheRules(r)) << bytes;
    }
    // The first reading may have rewritten the file; a second must find the same records, so
    // nothing is lost bit by bit over several launches.
    EXPECT_EQ(fileOf(Reread(h.saveFolder()).history.records()), fileOf(kept)) << bytes;
    // Clears away the damaged copies so that their numbered names do not pile up over the trials.
    for (const auto& entry : fs::directory_iterator(h.saveFolder()))
      if (entry.path() != file && entry.path().filename() != "savedata.ini") fs::remove_all(entry);
  }
}

// A folder in the history's place while a card is played, then gone: the
// next card's write makes the file anew with every card, written on the
// frame thread or by the writer thread.
TEST(CardHistory, AFailedWriteKeepsTheCardsForTheNextOne) {
  for (const bool inBackground : {false, true}) {
    SCOPED_TRACE(inBackground ? "writer thread" : "synchronous");
    Harness h;
    if (inBackground) h.game().history.writeInBackground();
    h.bootToGameScreen();
    playCard(h, 3, 0, 1);
    ASSERT_TRUE(h.game().history.lastAttempt());
    const fs::path file = h.saveFolder() / "cardhistory.txt";
    fs::remove(file);
    fs::create_directory(file);  // nothing can be appended to a folder
    playCard(h, 3, 0, 1);
    EXPECT_FALSE(h.game().history.lastAttempt());
    fs::remove(file);
    playCard(h, 3, 0, 1);
    EXPECT_TRUE(h.game().history.lastAttempt());
    // The first card's line went with the removed file and the second was never written, so three
    // records show that the last write put down the whole list from memory and not just its own
    // card.
    EXPECT_EQ(Reread(h.saveFolder()).history.records().size(), 3u);
  }
}

}  // namespace
