/*
 * Drives platform::BackgroundSounds, which makes sounds on a worker thread through a maker
 * callback and hands them over to a platform::Audio device when the owner calls tick or finish. A
 * recording device turns the calls that reach it into strings, and the tests compare those lists
 * whole, so order and extra calls matter as much as content. A gate holds the maker back, so a
 * test can play, stop or release a sound that surely has not arrived yet. The maker side runs on
 * another thread and needs locks; the device is expected to be called on the test's own thread and
 * has none.
 */
#include "platform/sdl/background_sounds.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdltest {
namespace {

using platform::SoundId;

// A device that notes what reaches it, and from which thread.
class NotingDevice final : public platform::Audio {
 public:
  // Notes the sample count, not the samples, so an empty load shows up as "load 13 0".
  void load(SoundId sound, std::span<const std::int16_t> samples) override {
    note("load " + std::to_string(sound) + " " + std::to_string(samples.size()));
  }
  void stream(SoundId sound, platform::OpenFile wav) override {
    note("stream " + std::to_string(sound) + (wav ? " from its file" : " from nothing"));
  }
  void play(SoundId sound, bool loop) override {
    note((loop ? "loop " : "play ") + std::to_string(sound));
    // Playing a sound twice adds it twice, and stop removes every copy. Nothing here ends by
    // itself, so a sound counts as playing until it is stopped.
    playing_.push_back(sound);
  }
  void stop(SoundId sound) override {
    note("stop " + std::to_string(sound));
    std::erase(playing_, sound);
  }
  void setGain(SoundId sound, double gain) override {
    note("gain " + std::to_string(sound) + " " + std::to_string(gain));
  }
  // Leaves no note, like tick and pauseAll below, so the expected lists never hold these calls.
  void fade(SoundId, double, double) override {}
  bool isPlaying(SoundId sound) const override {
    for (SoundId s : playing_)
      if (s == sound) return true;
    return false;
  }
  void tick(double) override {}
  void pauseAll(bool) override {}

  std::vector<std::string> calls;
  std::vector<std::thread::id> threads;

 private:
  // Both lists grow together: threads[i] is the thread that made calls[i]. There is no lock, so
  // reading them is sound only while calls come from the reading thread.
  void note(std::string call) {
    calls.push_back(std::move(call));
    threads.push_back(std::this_thread::get_id());
  }
  std::vector<SoundId> playing_;
};

// Sound n is n + 1 samples long, so each load says which sound it carries.
std::vector<std::int16_t> samplesOf(SoundId sound) {
  // The extra one gives sound 0 a sample too, so no made sound can be mistaken for an empty load:
  // 0 gives 1 sample, 13 gives 14.
  return std::vector<std::int16_t>(static_cast<std::size_t>(sound) + 1, 7);
}

// Makes sounds only when let, one at a time, counting what it was asked for.
class Gate {
 public:
  std::vector<std::int16_t> make(SoundId sound) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Noted before the wait, so awaitAsked can see a request whose maker is still held at the
    // gate.
    asked_.push_back(sound);
    changed_.notify_all();
    // Waiting gives up the mutex, which lets let and awaitAsked in meanwhile. A permit given
    // earlier is still counted in allowed_, so let may come before make.
    changed_.wait(lock, [&] { return allowed_ > 0; });
    --allowed_;
    return samplesOf(sound);
  }
  void let(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    allowed_ += count;
    // Makers and awaitAsked wait on the same condition variable, so all are woken and each checks
    // its own condition.
    changed_.notify_all();
  }
  // Waits until `count` sounds have been asked for.
  void awaitAsked(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return asked_.size() >= count; });
  }
  std::vector<SoundId> asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return asked_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int allowed_ = 0;
  std::vector<SoundId> asked_;
};

// Ticks until the device has heard `count` calls (the maker runs meanwhile).
void tickUntil(platform::BackgroundSounds& sounds, const NotingDevice& device, std::size_t count) {
  // Gives up after 2000 rounds, at least two seconds of sleep, without failing by itself; the
  // caller's comparison of the calls then fails instead of the test hanging.
  for (int i = 0; i < 2000 && device.calls.size() < count; ++i) {
    sounds.tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

TEST(BackgroundSounds, EverySoundIsMadeOnceInOrderAndLoadedOnTheGamesThread) {
  NotingDevice device;
  // The worker writes made and maker without a lock, so they are read only after the inner block
  // has ended and sounds is gone.
  int made = 0;
  std::thread::id maker;
  {
    // The order 13, 0, 5 is not sorted, so the list checked below shows that the given order is
    // kept, not the numeric one.
    platform::BackgroundSounds sounds(device, {13, 0, 5}, [&](SoundId s) {
      ++made;
      maker = std::this_thread::get_id();
      return samplesOf(s);
    });
    sounds.finish();
    EXPECT_TRUE(sounds.allDelivered());
    // Everything was delivered by finish, so this tick must add no fourth call.
    sounds.tick(1.0 / 60);
  }
  EXPECT_EQ(made, 3);
  EXPECT_NE(maker, std::this_thread::get_id()) << "made on a worker";
  EXPECT_EQ(device.calls, (std::vector<std::string>{"load 13 14", "load 0 1", "load 5 6"}));
  for (std::thread::id thread : device.threads) EXPECT_EQ(thread, std::this_thread::get_id());
}

TEST(BackgroundSounds, NothingReachesTheDeviceBetweenTicks) {
  NotingDevice device;
  Gate gate;
  platform::BackgroundSounds sounds(device, {1, 2}, [&](SoundId s) { return gate.make(s); });
  gate.let(2);
  // The maker takes one sound at a time, so a second request means the first is already made. The
  // short sleep then gives the second time to be made as well.
  gate.awaitAsked(2);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(device.calls.empty());
  tickUntil(sounds, device, 2);
  EXPECT_EQ(device.calls, (std::vector<std::string>{"load 1 2", "load 2 3"}));
}

struct EarlyCase {
  const char* what;
  // BackgroundSounds is passed here as a plain Audio, so the asks go through the same interface
  // the device has.
  std::function<void(platform::Audio&)> before;  // asked of the sounds before 13 arrives
  std::vector<std::string> device;               // what the device hears, in order
  bool playingBefore;                            // what isPlaying(13) says meanwhile
};

class BackgroundSoundsEarly : public testing::TestWithParam<EarlyCase> {};

// The title tune is asked for a tenth of a second after start: whatever is
// asked of a sound not yet made takes effect as it arrives.
TEST_P(BackgroundSoundsEarly, AsksOfASoundNotYetMadeTakeEffectAsItArrives) {
  const EarlyCase& c = GetParam();
  NotingDevice device;
  Gate gate;
  platform::BackgroundSounds sounds(device, {13, 4}, [&](SoundId s) { return gate.make(s); });
  // No permit has been given yet, so 13 cannot have been made when these asks are run.
  c.before(sounds);
  sounds.tick(1.0 / 60);
  EXPECT_EQ(sounds.isPlaying(13), c.playingBefore) << c.what;
  // Permits must come before finish, which waits for the maker; with one too few, both would wait
  // forever. One left over does no harm.
  gate.let(2);
  sounds.finish();
  sounds.tick(1.0 / 60);
  EXPECT_EQ(device.calls, c.device) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackgroundSoundsEarly,
    testing::Values(EarlyCase{"a play waits for its sound, once",
                              [](platform::Audio& a) { a.play(13); },
                              {"load 13 14", "play 13", "load 4 5"},
                              true},
                    EarlyCase{"a loop stays a loop",
                              [](platform::Audio& a) { a.play(13, true); },
                              {"load 13 14", "loop 13", "load 4 5"},
                              true},
                    EarlyCase{"the gain goes on ahead; asked twice it plays once",
                              [](platform::Audio& a) {
                                // Gain is passed on at once, ahead of the load, while the two
                                // plays are held and become one. std::to_string writes six
                                // decimals, hence 0.500000.
                                a.setGain(13, 0.5);
                                a.play(13);
                                a.play(13);
                              },
                              {"gain 13 0.500000", "load 13 14", "play 13", "load 4 5"},
                              true},
                    EarlyCase{"stopped before it came, it does not play",
                              [](platform::Audio& a) {
                                a.play(13);
                                // The stop reaches the device at once and also drops the waiting
                                // play, so no "play 13" follows the load.
                                a.stop(13);
                              },
                              {"stop 13", "load 13 14", "load 4 5"},
                              false},
                    EarlyCase{"loaded by hand, the made one is not wanted",
                              [](platform::Audio& a) {
                                // Three samples tell this load from the made one of 14. It reaches
                                // the device at once, so the play after it need not wait, and the
                                // made samples are dropped.
                                const std::vector<std::int16_t> own(3, 1);
                                a.load(13, own);
                                a.play(13);
                              },
                              {"load 13 3", "play 13", "load 4 5"},
                              true},
                    EarlyCase{"a sound not in the order plays at once",
                              [](platform::Audio& a) { a.play(9); },
                              {"play 9", "load 13 14", "load 4 5"},
                              false}),
    [](const auto& info) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "sound, once" becomes
      // "sound__once". Two cases must not end up with the same name.
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(*c) ? *c : '_';
      return name;
    });

// The calls the device heard from `from` on.
std::vector<std::string> since(const NotingDevice& device, std::size_t from) {
  // Copies the tail of the list; from must not be past its end.
  return {device.calls.begin() + static_cast<std::ptrdiff_t>(from), device.calls.end()};
}

// The title tune is held only from the title screen's start until it has
// played out; made again, it is there before it is asked to play.
TEST(BackgroundSoundsRelease, AReleasedSoundGoesOnceItStopsAndComesBackWhenPrepared) {
  NotingDevice device;
  std::vector<SoundId> made;
  // made is read at the end while sounds is still alive, so both sides take the lock.
  std::mutex madeMutex;
  platform::BackgroundSounds sounds(device, {13, 4}, [&](SoundId s) {
    std::lock_guard<std::mutex> lock(madeMutex);
    made.push_back(s);
    return samplesOf(s);
  });
  sounds.finish();
  sounds.play(13);
  // Releasing a playing sound only marks it; it goes in a later tick, once it has stopped.
  sounds.release(13);
  sounds.tick(1.0 / 60);
  EXPECT_TRUE(sounds.holds(13)) << "playing, it stays";
  std::size_t mark = device.calls.size();
  sounds.stop(13);
  sounds.tick(1.0 / 60);
  EXPECT_FALSE(sounds.holds(13));
  // Letting go is seen by the device as a load of no samples, made by the tick and not by stop.
  EXPECT_EQ(since(device, mark), (std::vector<std::string>{"stop 13", "load 13 0"}));
  EXPECT_FALSE(sounds.isPlaying(13));
  sounds.tick(1.0 / 60);
  EXPECT_EQ(device.calls.size(), mark + 2) << "let go once";

  mark = device.calls.size();
  sounds.prepare(13);
  // Certain even if the worker is quick, since a made sound is delivered only in tick or finish.
  EXPECT_FALSE(sounds.allDelivered());
  sounds.finish();
  EXPECT_TRUE(sounds.holds(13));
  sounds.play(13);
  EXPECT_EQ(since(device, mark), (std::vector<std::string>{"load 13 14", "play 13"}));
  std::lock_guard<std::mutex> lock(madeMutex);
  EXPECT_EQ(made, (std::vector<SoundId>{13, 4, 13}));
}

// A maker that hands over a file has the device stream it; asked to play
// before it arrived, it plays as it arrives, as samples do.
TEST(BackgroundSounds, ASoundMadeAsAFileReachesTheDeviceToStream) {
  NotingDevice device;
  platform::BackgroundSounds sounds(device, {13, 4}, [](SoundId s) {
    // Both returns are wrapped in Making because a lambda without a stated return type needs the
    // same type from each.
    if (s != 13) return platform::BackgroundSounds::Making(samplesOf(s));
    return platform::BackgroundSounds::Making(platform::OpenFile(std::tmpfile()));
  });
  // No gate is needed: until finish delivers it, 13 has not arrived, however soon it is made.
  sounds.play(13, true);
  sounds.finish();
  EXPECT_EQ(device.calls,
            (std::vector<std::string>{"stream 13 from its file", "loop 13", "load 4 5"}));
}

TEST(BackgroundSoundsRelease, PreparedAgainBeforeItStoppedItStays) {
  NotingDevice device;
  platform::BackgroundSounds sounds(device, {13}, samplesOf);
  sounds.finish();
  sounds.play(13);
  sounds.release(13);
  // Preparing a sound that is still held cancels its release, so the list below has a single load
  // and no empty one.
  sounds.prepare(13);
  sounds.stop(13);
  sounds.tick(1.0 / 60);
  EXPECT_TRUE(sounds.holds(13));
  EXPECT_EQ(device.calls, (std::vector<std::string>{"load 13 14", "play 13", "stop 13"}));
}

TEST(BackgroundSoundsRelease, ReleasedBeforeItArrivedItNeverReachesTheDevice) {
  NotingDevice device;
  Gate gate;
  platform::BackgroundSounds sounds(device, {13, 4}, [&](SoundId s) { return gate.make(s); });
  sounds.release(13);
  // Both sounds get a permit, as the maker may already be waiting on 13 although its result will
  // be dropped.
  gate.let(2);
  sounds.finish();
  sounds.tick(1.0 / 60);
  EXPECT_FALSE(sounds.holds(13));
  EXPECT_EQ(device.calls, (std::vector<std::string>{"load 4 5"}));
}

TEST(BackgroundSoundsRelease, ReleasedWhileAskedToPlayItPlaysThenGoes) {
  NotingDevice device;
  Gate gate;
  platform::BackgroundSounds sounds(device, {13}, [&](SoundId s) { return gate.make(s); });
  sounds.play(13);
  // The waiting play outranks the release: 13 is still loaded and played, and goes at the first
  // tick after it stops.
  sounds.release(13);
  gate.let(1);
  sounds.finish();
  EXPECT_EQ(device.calls, (std::vector<std::string>{"load 13 14", "play 13"}));
  sounds.stop(13);
  sounds.tick(1.0 / 60);
  EXPECT_FALSE(sounds.holds(13));
}

TEST(BackgroundSoundsRelease, APlayOfASoundThatWentMakesItAgainAndPlaysItAsItArrives) {
  NotingDevice device;
  platform::BackgroundSounds sounds(device, {13}, samplesOf);
  sounds.finish();
  sounds.release(13);
  sounds.tick(1.0 / 60);
  // Ends the test here if 13 is still held, since the rest is about a sound that has gone.
  ASSERT_FALSE(sounds.holds(13));
  const std::size_t mark = device.calls.size();
  sounds.play(13, true);
  // A play waiting for its sound already counts as playing.
  EXPECT_TRUE(sounds.isPlaying(13));
  sounds.finish();
  EXPECT_EQ(since(device, mark), (std::vector<std::string>{"load 13 14", "loop 13"}));
  sounds.stop(13);
  sounds.tick(1.0 / 60);
  EXPECT_TRUE(sounds.holds(13)) << "a release holds until the sound has gone once";
}

TEST(BackgroundSounds, ClosingWhileMakingWaitsForThatSoundAndMakesNoMore) {
  NotingDevice device;
  Gate gate;
  // Declared outside the block so that it can be joined after sounds has closed, which itself
  // waits for the permit this thread gives.
  std::thread late;
  {
    platform::BackgroundSounds sounds(device, {1, 2, 3}, [&](SoundId s) { return gate.make(s); });
    // Makes sure the worker is held inside sound 1 when closing starts.
    gate.awaitAsked(1);
    late = std::thread([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      // A single permit: were sound 2 begun while closing, it would show in asked() or hold the
      // worker at the gate.
      gate.let(1);
    });
  }
  late.join();
  EXPECT_EQ(gate.asked(), std::vector<SoundId>{1});
  EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace sdltest
