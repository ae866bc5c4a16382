/*
 * Drives the sound player through the calls the game makes and checks the result against
 * SDL_mixer's own state: channel volumes, pause flags and the music stream. Every fixture test
 * starts with the same three tones loaded into a fresh player. The stream tests also write two of
 * those tones to files, so that a sound can move from memory to an open file and back. Byte counts
 * and open file descriptors show which of the two holds it. The last test runs without a fixture,
 * because its driver must be chosen before the player exists.
 */
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound_file.h"
#include "tests/sdl/sdl_test_support.h"

namespace sdltest {
namespace {

// A sine wave of amplitude 8000, well inside the 16-bit range. Each sample takes two bytes, which
// is why the byte checks below double size().
std::vector<std::int16_t> tone(double seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * platform::kSampleRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
  }
  return samples;
}

// The ids serve as mixer channel numbers too: the tests pass them straight to Mix_Volume,
// Mix_Paused and Mix_Playing.
constexpr platform::SoundId kBell = 0;
constexpr platform::SoundId kClick = 1;
constexpr platform::SoundId kTune = 40;  // beyond the mixer's first channels

class SdlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(audio_.silent()) << "the dummy sound driver should open";
    for (platform::SoundId sound : {kBell, kClick, kTune}) audio_.load(sound, tone(2.0));
  }
  platform::SdlAudio audio_;
};

TEST_F(SdlAudioTest, EachSoundPlaysAndStopsOnItsOwn) {
  audio_.play(kBell);
  audio_.play(kTune, true);
  EXPECT_TRUE(audio_.isPlaying(kBell));
  EXPECT_TRUE(audio_.isPlaying(kTune));
  EXPECT_FALSE(audio_.isPlaying(kClick));

  audio_.stop(kBell);
  EXPECT_FALSE(audio_.isPlaying(kBell));
  EXPECT_TRUE(audio_.isPlaying(kTune));

  audio_.play(7);  // never loaded
  EXPECT_FALSE(audio_.isPlaying(7));
}

// A sound loaded empty (released) lets its samples' memory go, and loading it
// again holds only the new samples.
TEST_F(SdlAudioTest, ASoundLoadedEmptyLetsItsSamplesGo) {
  const long long held = audio_.bytesHeld();
  ASSERT_GT(held, 0) << "the mixer here plays the samples in place";
  audio_.load(kTune, {});
  // The two seconds loaded in SetUp are gone, at two bytes a sample.
  EXPECT_EQ(audio_.bytesHeld(), held - 2 * static_cast<long long>(tone(2.0).size()));
  audio_.load(kTune, tone(0.5));
  // Two seconds went and half a second came, so the total is 1.5 seconds below the start.
  EXPECT_EQ(audio_.bytesHeld(), held - 2 * static_cast<long long>(tone(1.5).size()));
}

TEST_F(SdlAudioTest, AShortSoundEndsAndALoopGoesOn) {
  audio_.load(kClick, tone(0.02));
  audio_.load(kBell, tone(0.02));
  audio_.play(kClick);
  audio_.play(kBell, true);
  // Playback runs in real time, so this polls for up to a second (100 waits of 10 ms) for a 20 ms
  // sound. The bell is just as short, so only its loop can keep it playing afterwards.
  for (int wait = 0; wait < 100 && audio_.isPlaying(kClick); ++wait) SDL_Delay(10);
  EXPECT_FALSE(audio_.isPlaying(kClick));
  EXPECT_TRUE(audio_.isPlaying(kBell));
}

TEST_F(SdlAudioTest, GainSetsTheChannelVolumeAndFadesRampWithTicks) {
  audio_.setGain(kTune, 0.5);
  // A volume of -1 asks without setting. The mixer's full volume is 128, so a gain of 0.5 reads
  // 64, and starting the sound must leave it there.
  EXPECT_EQ(Mix_Volume(kTune, -1), 64);
  audio_.play(kTune, true);
  EXPECT_EQ(Mix_Volume(kTune, -1), 64);

  audio_.fade(kTune, 1.0, 2.0);
  struct Step {
    double seconds;
    int volume;
  };
  // The seconds are increments, not times since the start. From 0.5 to 1.0 over two seconds, the
  // gain after 0.5 s is 0.625 (80), after 1.5 s 0.875 (112) and after 2 s 1.0 (128); a tick past
  // the end changes nothing.
  for (const Step& step : {Step{0.5, 80}, Step{1.0, 112}, Step{0.5, 128}, Step{1.0, 128}}) {
    audio_.tick(step.seconds);
    EXPECT_EQ(Mix_Volume(kTune, -1), step.volume);
  }

  audio_.fade(kTune, 0.0, 1.0);
  audio_.tick(0.25);
  EXPECT_EQ(Mix_Volume(kTune, -1), 96);
  audio_.setGain(kTune, 1.0);  // the latest word wins over the fade
  // A fade still running would lower the volume on this tick.
  audio_.tick(0.25);
  EXPECT_EQ(Mix_Volume(kTune, -1), 128);

  audio_.fade(kTune, 0.25, 0);  // no time: at once
  EXPECT_EQ(Mix_Volume(kTune, -1), 32);
}

TEST_F(SdlAudioTest, PausingHoldsEverySoundIncludingOnesStartedMeanwhile) {
  audio_.play(kBell, true);
  audio_.pauseAll(true);
  EXPECT_EQ(Mix_Paused(kBell), 1);
  audio_.play(kClick);
  EXPECT_EQ(Mix_Paused(kClick), 1);

  audio_.pauseAll(false);
  EXPECT_EQ(Mix_Paused(kBell), 0);
  EXPECT_EQ(Mix_Paused(kClick), 0);
  EXPECT_TRUE(audio_.isPlaying(kBell));
}

// A streamed sound plays as the mixer's music, from its open file, with the
// same calls as any other; the tune's samples are not held, and loading the
// sound again closes its file. A second sound streamed meanwhile is held in
// memory and plays on its own channel beside it.
class SdlAudioStreamTest : public SdlAudioTest {
 protected:
  void SetUp() override {
    SdlAudioTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "keno-stream-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's in place, so the string is handed over as
    // a writable buffer and read back after.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    ASSERT_TRUE(file(kTune).write(tone(2.0)));
    ASSERT_TRUE(file(kBell).write(tone(2.0)));
  }
  // The player outlives this call and may still have a streamed file open; Linux lets an open file
  // be removed. The error code keeps a failed removal from throwing.
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  platform::SoundFile file(platform::SoundId sound) const {
    return platform::SoundFile(folder_, "sound" + std::to_string(sound), "b");
  }
  // How many of this process's open files are the sound's file.
  int timesOpen(platform::SoundId sound) const {
    // On Linux each entry here is a link to what the descriptor has open. A link that can't be
    // read gives an empty path and doesn't count. Paths are compared as text, so the temporary
    // folder's path must contain no symbolic link.
    int count = 0;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      std::error_code error;
      if (std::filesystem::read_symlink(fd.path(), error) == file(sound).path()) ++count;
    }
    return count;
  }
  std::filesystem::path folder_;
};

TEST_F(SdlAudioStreamTest, AStreamedSoundPlaysFromItsFileHoldingNoSamples) {
  const long long held = audio_.bytesHeld();
  audio_.stream(kTune, file(kTune).open());
  // Streaming replaces the samples SetUp loaded under the same id.
  EXPECT_EQ(audio_.bytesHeld(), held - 2 * static_cast<long long>(tone(2.0).size()));
  EXPECT_EQ(timesOpen(kTune), 1);

  audio_.setGain(kTune, 0.5);
  audio_.play(kTune);
  EXPECT_TRUE(audio_.isPlaying(kTune));
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_FALSE(audio_.isPlaying(kClick));
  audio_.fade(kTune, 1.0, 1.0);
  audio_.tick(0.5);
  // Halfway from 0.5 to 1.0 is 0.75, and 0.75 of 128 is 96.
  EXPECT_EQ(Mix_VolumeMusic(-1), 96);

  audio_.pauseAll(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  EXPECT_TRUE(audio_.isPlaying(kTune)) << "paused, as a paused channel, counts as playing";
  audio_.pauseAll(false);
  audio_.stop(kTune);
  EXPECT_FALSE(audio_.isPlaying(kTune));

  audio_.play(kTune, true);
  // Released while it loops, so the music must stop before its file can go.
  audio_.load(kTune, {});
  EXPECT_FALSE(audio_.isPlaying(kTune));
  EXPECT_EQ(timesOpen(kTune), 0) << "released, its file is closed";
}

TEST_F(SdlAudioStreamTest, ASecondStreamedSoundIsHeldInMemoryBesideTheFirst) {
  audio_.stream(kTune, file(kTune).open());
  const long long held = audio_.bytesHeld();
  audio_.stream(kBell, file(kBell).open());
  // The file holds the same two-second tone as SetUp loaded, so the total stays equal.
  EXPECT_EQ(audio_.bytesHeld(), held) << "the bell's samples from the file, in place of its own";
  EXPECT_EQ(timesOpen(kBell), 0);
  audio_.play(kTune, true);
  audio_.play(kBell, true);
  EXPECT_TRUE(audio_.isPlaying(kTune));
  // The mixer has a single music stream, and the tune occupies it.
  EXPECT_EQ(Mix_Playing(kBell), 1) << "on its own channel";
  audio_.stop(kBell);
  EXPECT_TRUE(audio_.isPlaying(kTune));
}

TEST(SdlAudioWithoutDevice, WarnsOnceAndDoesNothing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  testing::internal::CaptureStderr();
  {
    platform::SdlAudio audio;
    EXPECT_TRUE(audio.silent());
    audio.load(kBell, tone(0.5));
    audio.play(kBell, true);
    audio.setGain(kBell, 0.5);
    audio.fade(kBell, 0, 1);
    audio.tick(0.5);
    audio.pauseAll(true);
    audio.pauseAll(false);
    EXPECT_FALSE(audio.isPlaying(kBell));
    audio.stop(kBell);
  }
  // The player is destroyed before the capture ends, so anything its destructor logs is counted as
  // well.
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(countLines(log, "keno: warning"), 1) << log;
  EXPECT_EQ(countLines(log, "keno:"), 1) << log;
}

}  // namespace
}  // namespace sdltest
