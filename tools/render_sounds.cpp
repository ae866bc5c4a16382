// Writes every game sound to <outdir>/<Name>.wav so it can be listened to,
// and prints how long the synthesis took and each sound's length, peak and
// loudness.
//
//   render-sounds [outdir]      (default: the current folder)

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/sounds.h"

namespace {

void putLittleEndian(std::ofstream& file, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) file.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// 16-bit PCM mono RIFF/WAVE.
bool writeWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples) {
  std::ofstream file(path, std::ios::binary);
  if (!file) return false;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(platform::kSampleRate);
  file.write("RIFF", 4);
  putLittleEndian(file, 36 + dataBytes, 4);
  file.write("WAVE", 4);
  file.write("fmt ", 4);
  putLittleEndian(file, 16, 4);  // size of the format block
  putLittleEndian(file, 1, 2);   // PCM
  putLittleEndian(file, 1, 2);   // mono
  putLittleEndian(file, rate, 4);
  putLittleEndian(file, rate * 2, 4);  // bytes per second
  putLittleEndian(file, 2, 2);         // bytes per frame
  putLittleEndian(file, 16, 2);        // bits per sample
  file.write("data", 4);
  putLittleEndian(file, dataBytes, 4);
  for (std::int16_t sample : samples) {
    putLittleEndian(file, static_cast<std::uint16_t>(sample), 2);
  }
  return static_cast<bool>(file);
}

double peakDbfs(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak == 0 ? -120.0 : 20.0 * std::log10(peak / 32767.0);
}

// How loud the sound is where it is loudest: the RMS of its loudest twentieth
// of a second, which is what the ear compares when two sounds overlap.
double loudestDbfs(const std::vector<std::int16_t>& samples) {
  const std::size_t window = platform::kSampleRate / 20;
  double loudest = 0;
  for (std::size_t start = 0; start < samples.size(); start += window) {
    const std::size_t end = std::min(samples.size(), start + window);
    double sum = 0;
    for (std::size_t i = start; i < end; ++i) sum += double(samples[i]) * samples[i];
    loudest = std::max(loudest, std::sqrt(sum / static_cast<double>(window)));
  }
  return loudest == 0 ? -120.0 : 20.0 * std::log10(loudest / 32767.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path outdir = argc > 1 ? argv[1] : ".";
  std::error_code error;
  std::filesystem::create_directories(outdir, error);

  std::vector<std::vector<std::int16_t>> sounds;
  const auto start = std::chrono::steady_clock::now();
  for (int id = 0; id < art::kSoundCount; ++id) {
    sounds.push_back(art::synthesize(static_cast<art::Sound>(id)));
  }
  const auto elapsed = std::chrono::steady_clock::now() - start;
  const double milliseconds = std::chrono::duration<double, std::milli>(elapsed).count();

  bool ok = true;
  for (int id = 0; id < art::kSoundCount; ++id) {
    const auto& samples = sounds[static_cast<std::size_t>(id)];
    const char* name = art::soundName(static_cast<art::Sound>(id));
    const auto path = outdir / (std::string(name) + ".wav");
    if (!writeWav(path, samples)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      ok = false;
      continue;
    }
    std::printf("%-22s %7.3f s  peak %6.2f dBFS  loudest 50 ms %6.2f dBFS\n", name,
                static_cast<double>(samples.size()) / platform::kSampleRate, peakDbfs(samples),
                loudestDbfs(samples));
  }
  std::printf("synthesised all %d sounds in %.1f ms\n", static_cast<int>(art::kSoundCount),
              milliseconds);
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
