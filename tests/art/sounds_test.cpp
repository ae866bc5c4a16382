/*
 * Checks what synthesize returns for each sound in one table, kSounds. Four parameterised tests
 * run per row: the row gives the sound, its name and its allowed length, and make synthesizes the
 * samples afresh in each test. The limits for the peak and for the first and last sample are the
 * same for all rows, as fractions of the 16-bit maximum. A last test pins the shortest length of
 * kEgyptianMusic1 apart from the table.
 */
#include "art/sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace art {
namespace {

struct Expected {
  Sound sound;
  const char* name;
  double minSeconds;
  double maxSeconds;
};

// The array is sized by kSoundCount, so a row too many does not compile, while a missing row would
// be zero-filled with a null name.
constexpr std::array<Expected, kSoundCount> kSounds{{
    {kMenuSelect, "MenuSelect", 0.02, 0.08},
    {kDing, "Ding", 0.25, 0.5},
    {kDong, "Dong", 0.15, 0.4},
    {kWin, "Win", 0.7, 1.5},
    {kWinJackpot, "WinJackpot", 2.0, 3.2},
    {kLose, "Lose", 0.5, 1.0},
    {kBonus, "Bonus", 1.5, 2.8},
    {kDoorCreak, "DoorCreak", 1.1, 2.0},
    {kDoorClose, "DoorClose", 0.5, 1.1},
    {kBonusTimeVoice, "BonusTimeVoice", 0.6, 1.5},
    {kStrumming, "Strumming", 1.1, 2.0},
    {kHappyLevelUp, "HappyLevelUp", 0.9, 1.6},
    {kHappyLevelUpNewItem, "HappyLevelUpNewItem", 1.6, 2.6},
    {kEgyptianMusic1, "EgyptianMusic1", 30.0, 60.0},
    {kGoodLuck, "GoodLuck", 0.3, 1.5},
    {kWaiting, "Waiting", 0.3, 1.5},
    {kNice, "Nice", 0.3, 1.5},
    {kSweet, "Sweet", 0.3, 1.5},
    {kBummer, "Bummer", 0.3, 1.5},
    {kDarn, "Darn", 0.3, 1.5},
}};

constexpr int kFullScale = 32767;
// 32767 / 10 is 3276, a tenth of the amplitude, which is 20 dB down.
constexpr int kMinusTwentyDb = kFullScale / 10;
constexpr int kNearSilence = kFullScale / 100;  // a jump this small does not click

int peakOf(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // In int, -32768 has the magnitude 32768, so a sample at the negative limit also fails the check
  // against kFullScale.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

class SoundTest : public ::testing::TestWithParam<Expected> {
 protected:
  const Expected& expected() const { return GetParam(); }
  std::vector<std::int16_t> make() const { return synthesize(expected().sound); }
};

TEST_P(SoundTest, HasItsNameAndExpectedLength) {
  EXPECT_STREQ(soundName(expected().sound), expected().name);
  const std::vector<std::int16_t> samples = make();
  ASSERT_FALSE(samples.empty());
  const double seconds = static_cast<double>(samples.size()) / platform::kSampleRate;
  EXPECT_GE(seconds, expected().minSeconds);
  EXPECT_LE(seconds, expected().maxSeconds);
}

TEST_P(SoundTest, IsClearlyAudibleButNeverClipped) {
  const int peak = peakOf(make());
  EXPECT_LT(peak, kFullScale);
  EXPECT_GT(peak, kMinusTwentyDb);
}

TEST_P(SoundTest, StartsAndEndsAtSilence) {
  const std::vector<std::int16_t> samples = make();
  // With two or more samples, front and back are separate samples.
  ASSERT_GE(samples.size(), 2u);
  EXPECT_LE(std::abs(samples.front()), kNearSilence);
  EXPECT_LE(std::abs(samples.back()), kNearSilence);
}

TEST_P(SoundTest, IsTheSameEveryTime) { EXPECT_EQ(make(), make()); }

INSTANTIATE_TEST_SUITE_P(AllSounds, SoundTest, ::testing::ValuesIn(kSounds),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                           return std::string(info.param.name);
                         });

TEST(TitleTuneTest, LastsAtLeastThirtySeconds) {
  const std::vector<std::int16_t> samples = synthesize(kEgyptianMusic1);
  EXPECT_GE(samples.size(), static_cast<std::size_t>(30 * platform::kSampleRate));
}

}  // namespace
}  // namespace art
