#pragma once
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// An open file, closed with it.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using OpenFile = std::unique_ptr<std::FILE, FileCloser>;

// A long sound kept on disk as a mono 16-bit WAV file, so that it is made once
// on a machine and streamed from the file as it plays instead of held in memory
// (the title tune is 3 MB of samples, and made again it took 10 MB at its
// height). Each sound has one file in its folder, named by the sound and by the
// build that made it, so a changed game makes its sounds again; writing one
// removes that sound's files of other builds.
//
// Only a regular file is opened, never waited on, and only one whose header is
// exactly the one written here and whose length matches it: anything else at
// the name reads as absent and is written again. A file is written under a
// temporary name of its own and renamed, so a reader never sees half of one.
class SoundFile {
 public:
  // The file of `name` for the build `build` in `folder`.
  SoundFile(std::filesystem::path folder, std::string name, std::string build);

  // A key for the build running now: the executable's size and time of
  // change, so any rebuild is a different key. Empty when it cannot be told.
  static std::string thisBuild();

  const std::filesystem::path& path() const { return path_; }

  // The file, open at its start, when it is there and whole; null otherwise.
  OpenFile open() const;
  // Writes the samples whole; false when the file could not be written.
  bool write(std::span<const std::int16_t> samples) const;

  // The samples of an open sound file as open() gives it (its position
  // anywhere); empty when it is not one.
  static std::vector<std::int16_t> samplesOf(std::FILE* file);

  static constexpr std::size_t kHeaderBytes = 44;
  // The one header the game writes before `dataBytes` of samples: RIFF, PCM,
  // mono, 16-bit, at kSampleRate.
  static std::array<std::uint8_t, kHeaderBytes> headerFor(std::uint32_t dataBytes);

 private:
  void removeOtherBuilds() const;

  std::filesystem::path folder_;
  std::string name_;
  std::filesystem::path path_;
};

}  // namespace platform
