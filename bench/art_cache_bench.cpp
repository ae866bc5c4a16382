// Reading a picture back from the art cache against rasterising its SVG, for
// a full-screen picture and a small one at the scale of a 1920 x 1280 window:
// the cache is worth keeping only while reading stays the faster. Reads are
// from the system's file cache, as a second start finds them.
//
//   build/release/art_cache_bench

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/sdl/art_cache.h"
#include "platform/sdl/svg_rasteriser.h"

namespace {

namespace fs = std::filesystem;
using platform::ArtCache;
using platform::SvgRasteriser;

constexpr double kScale = 2.0;  // a 1920 x 1280 window

SvgRasteriser::Job jobFor(const char* sprite, int width, int height) {
  return {fs::path(KENO_ASSET_DIR) / "sprites" / (std::string(sprite) + ".svg"),
          static_cast<int>(width * kScale), static_cast<int>(height * kScale), kScale};
}

// The title's backdrop and a ball's call-out, at their sizes in the catalogue.
SvgRasteriser::Job pictureFor(const benchmark::State& state) {
  return state.range(0) == 0 ? jobFor("title_backdrop", 960, 640) : jobFor("ball_callout", 60, 60);
}

const char* nameOf(const benchmark::State& state) {
  return state.range(0) == 0 ? "backdrop" : "ball";
}

// A cache folder of its own, removed as the benchmark ends.
struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "art-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~Folder() { fs::remove_all(path); }
};

void BM_Rasterise(benchmark::State& state) {
  const SvgRasteriser::Job job = pictureFor(state);
  for (auto _ : state) benchmark::DoNotOptimize(SvgRasteriser::make(job, nullptr));
  state.SetLabel(nameOf(state));
}

// Stored as the game stores it (compressed) or as the page's are (plain).
void read(benchmark::State& state, ArtCache::Use use) {
  const Folder folder;
  const ArtCache cache(folder.path, use);
  const SvgRasteriser::Job job = pictureFor(state);
  const platform::PreparedPicture made = SvgRasteriser::make(job, &cache);
  if (!made.cached) std::abort();
  const ArtCache readOnly(folder.path, ArtCache::Use::ReadOnly);
  for (auto _ : state) {
    const auto read = readOnly.load(made.cacheKey);
    if (!read) std::abort();
    benchmark::DoNotOptimize(read->pixels.get());
  }
  state.SetLabel(std::string(nameOf(state)) + ", " +
                 std::to_string(fs::file_size(folder.path / (made.cacheKey + ".art"))) + " bytes");
}
void BM_ReadCompressed(benchmark::State& state) { read(state, ArtCache::Use::Game); }
void BM_ReadPlain(benchmark::State& state) { read(state, ArtCache::Use::PageArt); }

// What a picture's first drawing adds to its rasterising: compressing and
// writing its entry.
void BM_StoreCompressed(benchmark::State& state) {
  const Folder folder;
  const ArtCache cache(folder.path);
  const SvgRasteriser::Job job = pictureFor(state);
  const platform::PreparedPicture made = SvgRasteriser::make(job, nullptr);
  for (auto _ : state) {
    if (!cache.store("s2.0000-bench-1x1", made)) std::abort();
  }
  state.SetLabel(nameOf(state));
}

BENCHMARK(BM_Rasterise)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCompressed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreCompressed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
