/*
 * Exercises platform::SoundFile on a real temporary folder: samples are written under a sound name
 * and a build key, then opened and read back. The fixture makes a fresh folder for each test, and
 * its helper builds a new SoundFile per call, so what one call passes to the next goes through the
 * disk. Further tests put other things at the file's name, or a file where the folder belongs, and
 * expect a null open or a failed write.
 */
#include "platform/sound_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Steps by 37 from -20000 and wraps round in 16 bits: sample 1426 is 32762, and sample 1427 would
// be 32799, so it becomes -32737. Long ramps thus cover both signs and nearly the full range.
std::vector<std::int16_t> ramp(std::size_t count) {
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<std::int16_t>(i * 37 - 20000);
  return samples;
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class SoundFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "keno-sounds-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    // Only the parent exists after this, which leaves tests room beside the sound folder for files
    // that must stay untouched. TearDown therefore removes the parent, not just this folder.
    folder_ = fs::path(pattern) / "sounds";  // made by the first write
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_.parent_path(), ignored);
  }
  platform::SoundFile tune(const std::string& build = "b1") const {
    return platform::SoundFile(folder_, "Tune", build);
  }
  fs::path folder_;
};

TEST_F(SoundFileTest, WrittenSamplesOpenAndReadBackAsTheyWere) {
  EXPECT_EQ(tune().open(), nullptr) << "nothing written yet";
  const std::vector<std::int16_t> samples = ramp(5000);
  ASSERT_TRUE(tune().write(samples));
  // Each sample takes two bytes, so 5000 samples add 10000 bytes to the header.
  EXPECT_EQ(fs::file_size(tune().path()), platform::SoundFile::kHeaderBytes + 2 * samples.size());
  platform::OpenFile file = tune().open();
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(std::ftell(file.get()), 0) << "open at its start, for the mixer";
  EXPECT_EQ(platform::SoundFile::samplesOf(file.get()), samples);
  EXPECT_EQ(tune("b2").open(), nullptr) << "another build's file is not this build's";
}

// Writing a sound removes its files of other builds and their torn writes,
// and nothing else in the folder: not other sounds, not what a link points to.
TEST_F(SoundFileTest, WritingRemovesOnlyThisSoundsOtherBuilds) {
  ASSERT_TRUE(tune("old").write(ramp(10)));
  ASSERT_TRUE(platform::SoundFile(folder_, "Other", "old").write(ramp(10)));
  writeBytes(folder_ / "Tune-new.wav.tmp77-0", "torn");
  const fs::path outside = folder_.parent_path() / "precious";
  writeBytes(outside, "keep");
  // The link's name fits this sound's pattern, so it must go like any other build's file, while
  // the file it points to must stay.
  fs::create_symlink(outside, folder_ / "Tune-link.wav");

  ASSERT_TRUE(tune("new").write(ramp(10)));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Other-old.wav", "Tune-new.wav"}));
  EXPECT_EQ(bytesOf(outside), "keep");
}

// Whatever is at the file's name that is not a whole file of ours reads as
// absent, at once: the game then makes the sound again and writes it over.
TEST_F(SoundFileTest, AnythingButAWholeFileOfOursReadsAsAbsent) {
  const std::vector<std::int16_t> samples = ramp(1000);
  ASSERT_TRUE(tune().write(samples));
  const std::string whole = bytesOf(tune().path());
  std::string otherRate = whole;
  // The length stays as it was, so a check of sizes alone would let this one through.
  otherRate[24] = 0x22;  // 22 kHz: the mixer would play it at the wrong speed
  const fs::path outside = folder_.parent_path() / "outside.wav";
  writeBytes(outside, whole);

  // Each entry puts one kind of obstacle at the path it is given. The first cuts two bytes,
  // exactly one sample, so the data still divides evenly and only the length stated in the header
  // gives it away.
  const struct {
    const char* what;
    std::function<void(const fs::path&)> put;
  } kCases[] = {
      {"cut short", [&](const fs::path& f) { writeBytes(f, whole.substr(0, whole.size() - 2)); }},
      {"longer than its header says", [&](const fs::path& f) { writeBytes(f, whole + "xx"); }},
      {"only a header's worth", [&](const fs::path& f) { writeBytes(f, whole.substr(0, 40)); }},
      {"another format", [&](const fs::path& f) { writeBytes(f, otherRate); }},
      {"empty", [&](const fs::path& f) { writeBytes(f, ""); }},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link to a whole file", [&](const fs::path& f) { fs::create_symlink(outside, f); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left, be it a file, folder, FIFO or link; remove_all deletes a
    // link itself and not its target.
    fs::remove_all(tune().path());
    c.put(tune().path());
    // Opening a FIFO for reading normally waits for a writer, so open runs on another thread and
    // has five seconds to answer.
    auto opened = std::async(std::launch::async, [&] { return tune().open(); });
    ASSERT_EQ(opened.wait_for(std::chrono::seconds(5)), std::future_status::ready)
        << "waited on what was there";
    EXPECT_EQ(opened.get(), nullptr);
  }
  fs::remove_all(tune().path());
  ASSERT_TRUE(tune().write(samples)) << "written again over what was there";
  // The temporary OpenFile lives until the end of the full expression, so the raw pointer stays
  // valid while the samples are read.
  EXPECT_EQ(platform::SoundFile::samplesOf(tune().open().get()), samples);
  EXPECT_EQ(bytesOf(outside), whole);
}

// A plain file occupies the folder's path, so the directory cannot be created; write has to report
// that by returning false.
TEST_F(SoundFileTest, AFolderThatCannotBeMadeFailsTheWrite) {
  writeBytes(folder_, "a file where the folder should be");
  EXPECT_FALSE(tune().write(ramp(10)));
  EXPECT_EQ(tune().open(), nullptr);
}

// The build key is part of the file name, as in Tune-new.wav, so a key that changed between calls
// would hide sounds already written.
TEST(SoundFileBuild, TheRunningBuildHasAKey) {
  const std::string key = platform::SoundFile::thisBuild();
  EXPECT_FALSE(key.empty());
  EXPECT_EQ(key, platform::SoundFile::thisBuild()) << "the same build, the same key";
}

}  // namespace
