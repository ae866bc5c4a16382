/*
 * Reads recorded voice lines from WAVE files into samples that can be played without conversion.
 * loadVoiceLine() turns the sound into a path, readAll() fetches the bytes and parseWave() walks
 * the chunks, leaving the format check to formatProblem(). Each failure travels back as a phrase
 * in Parsed::problem, which is logged in one place as the end of a sentence.
 */
#include "art/voice_lines.h"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/log.h"

namespace art {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// 1 channel of 16 bits makes 2 bytes per frame.
constexpr std::uint16_t kBytesPerFrame = kChannels * kBitsPerSample / 8;
// A chunk starts with a four-byte tag and a four-byte body size.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtSize = 16;

using Bytes = std::vector<unsigned char>;

// WAVE numbers are little-endian: bytes 34 12 (hex) give 0x1234. The caller must know that both
// bytes exist.
std::uint16_t u16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32(const Bytes& b, std::size_t at) {
  // Each byte is widened before its shift, since a plain int could overflow into the sign at 24
  // bits.
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) |
         (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The length test comes first, so a tag that would run past the end is simply no match.
bool tagAt(const Bytes& b, std::size_t at, std::string_view tag) {
  return at + tag.size() <= b.size() &&
         std::string_view(reinterpret_cast<const char*>(b.data() + at), tag.size()) == tag;
}

// The file as bytes, or nothing when it cannot be read.
std::optional<Bytes> readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

// Why the "fmt " chunk at `at` (of `size` bytes) is not the one format the game
// plays, or an empty string when it is.
std::string formatProblem(const Bytes& b, std::size_t at, std::size_t size) {
  // Must come first: the checks below read up to byte 15 of the chunk.
  if (size < kFmtSize) return "its format chunk is too short";
  if (u16(b, at) != kPcm) return "it is not plain PCM";
  if (u16(b, at + 2) != kChannels) return "it is not mono";
  if (u32(b, at + 4) != static_cast<std::uint32_t>(platform::kSampleRate))
    return "it is not at " + std::to_string(platform::kSampleRate) + " Hz";
  if (u16(b, at + 14) != kBitsPerSample) return "it is not 16-bit";
  // Both fields follow from the others: 2 bytes per frame, and the sample rate times 2 bytes per
  // second.
  if (u16(b, at + 12) != kBytesPerFrame ||
      u32(b, at + 8) != static_cast<std::uint32_t>(platform::kSampleRate) * kBytesPerFrame)
    return "its format chunk contradicts itself";
  return {};
}

struct Parsed {
  std::vector<std::int16_t> samples;
  std::string problem;  // empty when the samples are good
};

Parsed failure(std::string why) { return {{}, std::move(why)}; }

// A strict reader of RIFF/WAVE: the format chunk must come before the data and
// every chunk must lie wholly inside the file; unknown chunks are skipped.
Parsed parseWave(const Bytes& b) {
  if (b.size() < 12 || !tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE"))
    return failure("it is not a RIFF/WAVE file");
  // The stored size leaves out the first 8 bytes, so a 1000-byte file says 992. Extra bytes after
  // the end are tolerated.
  if (static_cast<std::size_t>(u32(b, 4)) + kChunkHeader > b.size())
    return failure("it is truncated");
  bool formatSeen = false;
  std::size_t at = 12;
  while (at + kChunkHeader <= b.size()) {
    const std::size_t size = u32(b, at + 4);
    const std::size_t body = at + kChunkHeader;
    // Compared by subtraction, which cannot wrap because the loop condition keeps body within the
    // file.
    if (size > b.size() - body) return failure("it is truncated");
    if (tagAt(b, at, "fmt ")) {
      if (std::string why = formatProblem(b, body, size); !why.empty()) return failure(why);
      formatSeen = true;
    } else if (tagAt(b, at, "data")) {
      if (!formatSeen) return failure("its data comes before its format");
      if (size == 0) return failure("it holds no samples");
      if (size % kBytesPerFrame != 0) return failure("its data ends in half a sample");
      std::vector<std::int16_t> samples(size / kBytesPerFrame);
      for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(u16(b, body + i * kBytesPerFrame));
      return {std::move(samples), {}};
    }
    // A 5-byte body takes 6 bytes, so the next header starts one byte later. If this steps past
    // the end, the loop condition stops the walk.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  return failure("it has no data");
}

}  // namespace

bool isVoiceLine(Sound s) {
  switch (s) {
    case kBonusTimeVoice:
    case kGoodLuck:
    case kWaiting:
    case kNice:
    case kSweet:
    case kBummer:
    case kDarn:
      return true;
    default:
      return false;
  }
}

std::vector<std::int16_t> loadVoiceLine(Sound s, const std::filesystem::path& assetDir) {
  if (!isVoiceLine(s)) return {};
  const std::filesystem::path file = assetDir / "sounds" / (std::string(soundName(s)) + ".wav");
  const std::optional<Bytes> bytes = readAll(file);
  Parsed parsed = bytes ? parseWave(*bytes) : failure("it cannot be read");
  if (!parsed.problem.empty()) {
    platform::logWarning("voice line " + std::string(soundName(s)) + ": " + file.string() +
                         " is not used: " + parsed.problem);
    return {};
  }
  // A member is not moved automatically on return; without the move the samples would be copied.
  return std::move(parsed.samples);
}

}  // namespace art
