#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "art/sounds.h"

// The spoken lines, Neska's words and the bonus announcer, ship as recordings
// (assets/sounds/<Name>.wav, made by tools/render-voices) rather than being
// synthesised like the other sounds.
namespace art {

bool isVoiceLine(Sound s);

// The samples of a voice line from "<assetDir>/sounds/<Name>.wav": PCM, 16-bit,
// mono, at platform::kSampleRate. A sound that is no voice line gives nothing;
// a file that is missing, damaged or in another format gives nothing and logs
// a warning, so the game plays on without that line.
std::vector<std::int16_t> loadVoiceLine(Sound s, const std::filesystem::path& assetDir);

}  // namespace art
