#include "state/card_history.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "keno/bonus_doors.h"
#include "keno/start_roll.h"
#include "platform/atomic_file.h"
#include "platform/number_format.h"
#include "tests/harness.h"

namespace {

namespace fs = std::filesystem;
using state::CardHistory;
using state::PlayRecord;
using testing_support::Harness;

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

constexpr const char* kHeader = "keno card history 1\n";
const std::string kDraws = "4142434445464748495051525354555657585960";
const std::string kGoodCard = "c 1 5 0 4999.95 0 010203 " + kDraws + "\n";
const std::string kCommittedCard = "c 1 5 0 1 0 010203 " + kDraws;
const std::string kSeedHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

TEST(CardHistory, APlayedCardIsOnDiskAsPlayedAndReadsBackAtTheNextLaunch) {
  fs::path folder;
  {
    Harness h;
    h.bootToGameScreen();
    playCard(h, 3, 2, 1);  // 3 spots, 2 hits: pays 3 coins at 1 cent
    folder = h.saveFolder();
    const std::string credit(platform::exactNumber(h.gs().credit).view());
    EXPECT_EQ(contents(folder / "cardhistory.txt"),
              std::string(kHeader) + "c 1 1 3 " + credit +
                  " 0 010203 0102414243444546474849505152535455565758 1 -\n");
    // A fresh game over the same folder finds the card.
    state::CardHistory again(folder);
    again.load();
    ASSERT_EQ(again.records().size(), 1u);
    const PlayRecord& r = again.records().front();
    EXPECT_EQ(r.hits(), 2);
    EXPECT_EQ(r.paid, 3);
    EXPECT_DOUBLE_EQ(r.credit, h.gs().credit);
    EXPECT_TRUE(again.setAside().empty());
  }
}

TEST(CardHistory, ABonusRoundIsKeptAsItsTwelvePlaysAfterTheCard) {
  Harness h;
  h.bootToGameScreen();
  playCard(h, 3, 2, 1, /*lastIsHit=*/true);
  const auto& records = h.game().history.records();
  ASSERT_EQ(records.size(), 13u);
  EXPECT_TRUE(records.front().isCard());
  long long bonusCoins = 0;
  for (std::size_t i = 1; i < records.size(); ++i) {
    EXPECT_FALSE(records[i].isCard());
    EXPECT_EQ(records[i].markCount, 3);
    bonusCoins += records[i].paid;
  }
  // The credit after the bonus is the card's credit plus the plays' pays.
  EXPECT_NEAR(records.front().credit + bonusCoins * 0.01, h.gs().credit, 1e-9);
  std::deque<PlayRecord> reread;
  ASSERT_TRUE(CardHistory::parse(contents(h.game().history.path()), reread));
  EXPECT_EQ(reread.size(), 13u);
}

struct Damage {
  const char* what;
  std::string bytes;
};

class DamagedHistory : public ::testing::TestWithParam<Damage> {};

// A damaged file is set aside untouched, the game starts and plays, and a new
// history begins.
TEST_P(DamagedHistory, IsSetAsideAndANewOneBegins) {
  Harness h;
  put(h.saveFolder() / "cardhistory.txt", GetParam().bytes);
  h.bootToGameScreen();
  EXPECT_TRUE(h.game().history.records().empty());
  const fs::path aside = h.saveFolder() / "cardhistory.txt.damaged";
  EXPECT_EQ(h.game().history.setAside(), aside);
  EXPECT_EQ(contents(aside), GetParam().bytes);
  playCard(h, 3, 0, 1);
  EXPECT_EQ(h.gs().losses, 1);
  EXPECT_EQ(h.game().history.records().size(), 1u);
  EXPECT_EQ(contents(aside), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHistory,
    ::testing::Values(
        Damage{"torn", std::string(kHeader) + kGoodCard.substr(0, 20)},
        Damage{"header", "keno card history 2\n" + kGoodCard},
        Damage{"repeat", std::string(kHeader) +
                             "c 1 5 0 1 0 010203 4141434445464748495051525354555657585960\n"},
        Damage{"marks", std::string(kHeader) + "c 1 5 0 1 0 0102 " + kDraws + "\n"},
        Damage{"number", std::string(kHeader) + "c 1 5 0 1 0 010281 " + kDraws + "\n"},
        Damage{"bet", std::string(kHeader) + "c 0 5 0 1 0 010203 " + kDraws + "\n"},
        Damage{"credit", std::string(kHeader) + "c 1 5 0 nan 0 010203 " + kDraws + "\n"},
        Damage{"commitment", std::string(kHeader) + kCommittedCard + " 1 " + kSeedHex + " " +
                                 kSeedHex.substr(1) + "g KENO7\n"},
        Damage{"word", std::string(kHeader) + kCommittedCard + " 1 " + kSeedHex + " " + kSeedHex +
                           " keno7\n"},
        Damage{"commitmentWithoutSeed",
               std::string(kHeader) + kCommittedCard + " 1 - " + kSeedHex + " KENO7\n"},
        Damage{"orphan", std::string(kHeader) + "b 0 " + kDraws + "\n"},
        Damage{"binary", std::string("\x00\xff\x13garbage\n", 12)}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(CardHistory, KeepsTheLastCardsWithTheirBonusPlays) {
  Harness h;
  CardHistory history(h.saveFolder());
  history.load();
  PlayRecord card;
  card.bet = 1;
  card.denom = 1;
  card.markCount = 3;
  card.marks = {1, 2, 3};
  for (int i = 0; i < 20; ++i)
    card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(41 + i);
  PlayRecord play = card;
  play.kind = PlayRecord::Kind::BonusPlay;
  card.credit = 1;  // the first card, told apart by its credit
  history.add(card);
  history.add(play);
  history.add(play);
  for (int i = 2; i <= CardHistory::kCardsKept; ++i) {
    card.credit = i;
    history.add(card);
  }
  EXPECT_EQ(history.records().size(), static_cast<std::size_t>(CardHistory::kCardsKept) + 2);
  card.credit = CardHistory::kCardsKept + 1;
  history.add(card);
  // The first card went with its two plays.
  ASSERT_EQ(history.records().size(), static_cast<std::size_t>(CardHistory::kCardsKept));
  EXPECT_TRUE(history.records().front().isCard());
  EXPECT_EQ(history.records().front().credit, 2);
  CardHistory reread(h.saveFolder());
  reread.load();
  EXPECT_EQ(reread.records().size(), static_cast<std::size_t>(CardHistory::kCardsKept));
}

// A file of more cards than are kept (written by a later game, say) keeps the
// newest; one far larger than any history is set aside unread.
TEST(CardHistory, ReadsNoMoreThanItKeeps) {
  Harness h;
  PlayRecord card;
  card.bet = 1;
  card.denom = 1;
  card.markCount = 3;
  card.marks = {1, 2, 3};
  for (int i = 0; i < 20; ++i) card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(41 + i);
  std::deque<PlayRecord> many;
  for (int i = 0; i < CardHistory::kCardsKept + 5; ++i) {
    card.credit = i;
    many.push_back(card);
  }
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  put(file, CardHistory::textOf(many));
  CardHistory history(h.saveFolder());
  history.load();
  ASSERT_EQ(history.records().size(), static_cast<std::size_t>(CardHistory::kCardsKept));
  EXPECT_EQ(history.records().front().credit, 5);

  fs::resize_file(file, CardHistory::kMostBytes + 1);
  CardHistory huge(h.saveFolder());
  huge.load();
  EXPECT_TRUE(huge.records().empty());
  EXPECT_FALSE(huge.setAside().empty());
  EXPECT_FALSE(fs::exists(file));
}

// Every card with a bonus round makes a history larger than a save file may
// be: it still reads back whole, and a card added to it by the background
// writer is on disk once the game ends.
TEST(CardHistory, AFullHistoryOfBonusRoundsReadsBackAndIsWrittenOffTheFrame) {
  Harness h;
  PlayRecord card;
  card.bet = 10;
  card.denom = 100;
  card.markCount = 10;
  card.marks = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (int i = 0; i < 20; ++i) card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(41 + i);
  PlayRecord play = card;
  play.kind = PlayRecord::Kind::BonusPlay;
  std::deque<PlayRecord> full;
  for (int i = 0; i < CardHistory::kCardsKept; ++i) {
    card.credit = 1000000.25 + i;
    full.push_back(card);
    full.insert(full.end(), 12, play);
  }
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  put(file, CardHistory::textOf(full));
  ASSERT_GT(fs::file_size(file), platform::atomic_file::kMaxBytes);

  CardHistory history(h.saveFolder());
  history.load();
  ASSERT_EQ(history.records().size(), full.size());
  EXPECT_TRUE(history.setAside().empty());
  history.writeInBackground();
  card.credit = 42.5;
  history.add(card);
  ASSERT_TRUE(history.lastAttempt());

  CardHistory reread(h.saveFolder());
  reread.load();
  EXPECT_TRUE(reread.setAside().empty());
  ASSERT_EQ(reread.records().size(), full.size() - 12);  // the oldest card went with its plays
  EXPECT_EQ(reread.records().back().credit, 42.5);
}

// Any bytes either read as a whole history of records the game could have
// written, which write back to a text that reads the same, or are refused.
TEST(CardHistory, MangledFilesReadWhollyOrNotAtAll) {
  std::mt19937 engine(16);
  PlayRecord card;
  card.bet = 3;
  card.denom = 25;
  card.paid = 15;
  card.credit = 4998.25;
  card.markCount = 5;
  card.marks = {7, 14, 21, 28, 35};
  for (int i = 0; i < 20; ++i) card.drawn[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + 4 * i);
  PlayRecord play = card;
  play.kind = PlayRecord::Kind::BonusPlay;
  play.credit = 0;
  const std::string good = CardHistory::textOf({card, play, card});
  int read = 0;
  for (int trial = 0; trial < 5000; ++trial) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(engine() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = engine() % bytes.size();
      switch (engine() % 3) {
        case 0: bytes[at] = static_cast<char>(engine() % 256); break;
        case 1: bytes.erase(at, 1 + engine() % 8); break;
        default: bytes.insert(at, 1, " 0123456789cb\n"[engine() % 14]); break;
      }
      if (bytes.empty()) bytes = "\n";
    }
    std::deque<PlayRecord> records;
    if (!CardHistory::parse(bytes, records)) continue;
    ++read;
    for (const PlayRecord& r : records) {
      EXPECT_TRUE(r.bet >= 1 && r.bet <= 10 && r.denom >= 1 && r.markCount >= 3 && r.markCount <= 10);
      EXPECT_TRUE(r.hits() >= 0 && r.hits() <= r.markCount);
    }
    std::deque<PlayRecord> again;
    ASSERT_TRUE(CardHistory::parse(CardHistory::textOf(records), again)) << bytes;
    EXPECT_EQ(CardHistory::textOf(again), CardHistory::textOf(records));
  }
  EXPECT_GT(read, 0) << "some edits (a digit for a digit) still read";
}

TEST(CardHistory, AFailedCommitKeepsTheCardsForTheNextOne) {
  Harness h;
  h.bootToGameScreen();
  const fs::path file = h.saveFolder() / "cardhistory.txt";
  fs::create_directory(file);  // nothing can be renamed over a folder
  playCard(h, 3, 0, 1);
  EXPECT_EQ(h.game().history.commits(), 0);
  fs::remove(file);
  playCard(h, 3, 0, 1);
  std::deque<PlayRecord> onDisk;
  ASSERT_TRUE(CardHistory::parse(contents(file), onDisk));
  EXPECT_EQ(onDisk.size(), 2u);
}

}  // namespace
