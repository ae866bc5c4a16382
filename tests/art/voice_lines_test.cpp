/*
 * Tests which sounds count as voice lines and how loadVoiceLine treats their WAV files. One group
 * reads the shipped recordings under kAssets and checks their length, level and edges. The other
 * builds files with Wave, writes them as Nice.wav into a temporary folder owned by VoiceLineFile,
 * and loads them from there with stderr captured. A good file must give its samples back with no
 * warning; a bad or missing one must give an empty vector and a warning.
 */
#include "art/voice_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace art {
namespace {

const std::filesystem::path kAssets = KENO_ASSET_DIR;

TEST(VoiceLines, AreTheSpokenSoundsOnly) {
  const std::vector<Sound> spoken{kBonusTimeVoice, kGoodLuck, kWaiting, kNice,
                                  kSweet,          kBummer,   kDarn};
  // Walks each value below kSoundCount, so a spoken sound missing from the list fails as surely as
  // a listed one that is not spoken.
  for (int s = 0; s < kSoundCount; ++s) {
    const auto sound = static_cast<Sound>(s);
    const bool expected = std::find(spoken.begin(), spoken.end(), sound) != spoken.end();
    EXPECT_EQ(isVoiceLine(sound), expected) << soundName(sound);
  }
}

// The shipped recordings: short, normalised to about -6 dBFS, with no click at
// either end.
TEST(VoiceLines, TheShippedFilesLoadAsShortNormalisedClips) {
  for (int s = 0; s < kSoundCount; ++s) {
    const auto sound = static_cast<Sound>(s);
    if (!isVoiceLine(sound)) continue;
    const std::vector<std::int16_t> samples = loadVoiceLine(sound, kAssets);
    ASSERT_FALSE(samples.empty()) << soundName(sound);
    const double seconds = static_cast<double>(samples.size()) / platform::kSampleRate;
    EXPECT_GT(seconds, 0.2) << soundName(sound);
    EXPECT_LT(seconds, 1.0) << soundName(sound);
    int peak = 0;
    for (std::int16_t x : samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
    // A peak of 16423 gives 20 * log10(16423 / 32768) = -6.0; the tolerance of 0.5 admits about
    // 15504 to 17396. Pure silence gives minus infinity and fails.
    const double peakDb = 20 * std::log10(peak / 32768.0);
    EXPECT_NEAR(peakDb, -6.0, 0.5) << soundName(sound);
    EXPECT_LT(std::abs(samples.front()), 300) << soundName(sound);
    EXPECT_LT(std::abs(samples.back()), 300) << soundName(sound);
  }
}

TEST(VoiceLines, OtherSoundsAreNotLookedFor) {
  EXPECT_TRUE(loadVoiceLine(kDing, kAssets).empty());
  // kSoundCount is one past the last sound, so a value that is no sound at all must also give an
  // empty result.
  EXPECT_TRUE(loadVoiceLine(static_cast<Sound>(kSoundCount), kAssets).empty());
}

// A WAV file written field by field, so each case can break one thing.
struct Wave {
  // The defaults agree with each other: one channel of 16 bits makes a block of 2 bytes, and 44100
  // blocks a second make 88200 bytes. A case that changes one field must change the derived ones
  // too, unless the mismatch is the point.
  std::uint16_t format = 1, channels = 1, bits = 16, blockAlign = 2;
  std::uint32_t rate = 44100, byteRate = 88200;
  std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768, 5};
  bool dataFirst = false;
  bool extraChunk = false;  // an odd-sized chunk the reader must step over
  bool noData = false;

  std::string bytes() const {
    std::string fmt = "fmt " + le32(16) + le16(format) + le16(channels) + le32(rate) +
                      le32(byteRate) + le16(blockAlign) + le16(bits);
    std::string pcm;
    for (std::int16_t x : samples) pcm += le16(static_cast<std::uint16_t>(x));
    std::string data = noData ? "" : "data" + le32(static_cast<std::uint32_t>(pcm.size())) + pcm;
    // A RIFF chunk of odd size is followed by a pad byte that its size leaves out: 3 is stored, 4
    // bytes follow. A reader that skips only 3 would look for the next chunk one byte early.
    std::string extra = extraChunk ? "LIST" + le32(3) + std::string("abc") + '\0' : "";
    std::string body = dataFirst ? data + fmt : extra + fmt + data;
    // The RIFF size counts the four bytes of WAVE as well: by default 24 for the format chunk and
    // 20 for the data chunk, plus 4, is 48.
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size() + 4)) + "WAVE" + body;
  }
  static std::string le16(std::uint16_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  }
  static std::string le32(std::uint32_t v) {
    return le16(static_cast<std::uint16_t>(v & 0xffff)) + le16(static_cast<std::uint16_t>(v >> 16));
  }
};

class VoiceLineFile : public ::testing::Test {
 protected:
  VoiceLineFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "keno-voice-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "sounds");
  }
  ~VoiceLineFile() override { std::filesystem::remove_all(dir_); }

  void writeNice(const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a load.
    std::ofstream(dir_ / "sounds" / "Nice.wav", std::ios::binary) << bytes;
  }
  // Loads Nice.wav and returns its samples; `warning` gets what was logged.
  std::vector<std::int16_t> loadNice(std::string& warning) {
    ::testing::internal::CaptureStderr();
    std::vector<std::int16_t> samples = loadVoiceLine(kNice, dir_);
    warning = ::testing::internal::GetCapturedStderr();
    return samples;
  }

  std::filesystem::path dir_;
};

TEST_F(VoiceLineFile, ReadsTheSamplesInOrderAndStepsOverOtherChunks) {
  for (const bool extra : {false, true}) {
    Wave wave;
    wave.extraChunk = extra;
    writeNice(wave.bytes());
    std::string warning;
    EXPECT_EQ(loadNice(warning), wave.samples) << "extra chunk: " << extra;
    EXPECT_EQ(warning, "");
  }
}

TEST_F(VoiceLineFile, RefusesAnythingButMono16BitPcmAt44100WithAWarning) {
  struct Case {
    const char* what;
    Wave wave;
  };
  auto with = [](auto change) {
    Wave w;
    change(w);
    return w;
  };
  const std::vector<Case> cases{
      {"stereo", with([](Wave& w) { w.channels = 2, w.blockAlign = 4, w.byteRate = 176400; })},
      {"8-bit", with([](Wave& w) { w.bits = 8, w.blockAlign = 1, w.byteRate = 44100; })},
      {"22050 Hz", with([](Wave& w) { w.rate = 22050, w.byteRate = 44100; })},
      {"float", with([](Wave& w) { w.format = 3; })},
      {"inconsistent block size", with([](Wave& w) { w.blockAlign = 4; })},
      {"data before format", with([](Wave& w) { w.dataFirst = true; })},
      {"no data", with([](Wave& w) { w.noData = true; })},
      {"no samples", with([](Wave& w) { w.samples.clear(); })},
  };
  for (const Case& c : cases) {
    writeNice(c.wave.bytes());
    std::string warning;
    EXPECT_TRUE(loadNice(warning).empty()) << c.what;
    EXPECT_NE(warning.find("warning: voice line Nice"), std::string::npos) << c.what;
  }
}

TEST_F(VoiceLineFile, RefusesATruncatedOrForeignOrMissingFile) {
  std::ifstream real(kAssets / "sounds" / "Nice.wav", std::ios::binary);
  const std::string full{std::istreambuf_iterator<char>(real), std::istreambuf_iterator<char>()};
  // Without a real file of some length, the cuts below would not test truncation.
  ASSERT_GT(full.size(), 1000u);
  struct Case {
    const char* what;
    std::string bytes;
  };
  for (const Case& c : {Case{"cut in the data", full.substr(0, full.size() / 2)},
                        Case{"cut in the header", full.substr(0, 30)},
                        Case{"not a WAV", std::string("ID3\x03 some other audio file")},
                        Case{"empty", std::string()}}) {
    writeNice(c.bytes);
    std::string warning;
    EXPECT_TRUE(loadNice(warning).empty()) << c.what;
    EXPECT_NE(warning.find("voice line Nice"), std::string::npos) << c.what;
  }
  std::filesystem::remove(dir_ / "sounds" / "Nice.wav");
  std::string warning;
  EXPECT_TRUE(loadNice(warning).empty());
  EXPECT_NE(warning.find("cannot be read"), std::string::npos);
}

}  // namespace
}  // namespace art
