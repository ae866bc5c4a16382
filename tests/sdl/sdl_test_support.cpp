/*
 * Gives SDL tests a headless setup, throwaway asset folders and ways to inspect what was drawn.
 * Driver defaults are set during static initialisation, ahead of the test bodies. TestAssets owns
 * a folder for its lifetime and fills it with a font and generated SVGs; Picture decodes an image
 * into tightly packed RGB bytes that its queries read. ScopedEnv changes process-wide state, so
 * nested objects for one variable must end in reverse order.
 */
#include "tests/sdl/sdl_test_support.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace sdltest {

namespace {

// ctest runs these with no display and a dummy sound card; so does running the
// test binary by hand.
[[maybe_unused]] const bool kHeadlessDefaults = [] {
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  return true;
}();

std::filesystem::path freshFolder() {
  static std::atomic<int> counter{0};
  // The process id separates test binaries running at once; the counter separates folders within
  // one process.
  const auto dir =
      std::filesystem::temp_directory_path() /
      ("keno-sdl-test-" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1)));
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv may invalidate getenv's pointer. An empty old_ means
  // unset, which differs from set to "".
  if (const char* old = getenv(name)) old_ = old;
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

TestAssets::TestAssets() : dir_(freshFolder()) {
  std::filesystem::create_directories(dir_ / "sprites");
  std::filesystem::create_directories(dir_ / "fonts");
  std::filesystem::copy_file(
      std::filesystem::path(KENO_ASSET_DIR) / "fonts" / "DejaVuSans-Bold.ttf",
      dir_ / "fonts" / "DejaVuSans-Bold.ttf");
}

TestAssets::~TestAssets() {
  // With an error_code a failed removal does not throw, which would end the program from a
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void TestAssets::writeSolidSvg(const std::string& file, int width, int height,
                               const char* color) const {
  std::ofstream out(dir_ / "sprites" / (file + ".svg"));
  out << "<svg xmlns='http://www.w3.org/2000/svg' width='" << width << "' height='" << height
      << "' viewBox='0 0 " << width << ' ' << height << "'><rect width='" << width << "' height='"
      << height << "' fill='" << color << "'/></svg>\n";
}

Picture Picture::load(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) throw std::runtime_error("cannot read " + file.string() + ": " + IMG_GetError());
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  Picture picture;
  picture.width_ = rgb->w;
  picture.height_ = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    // Rows are copied one by one because pitch can include padding: 3 pixels need 9 bytes but may
    // occupy 12.
    picture.rgb_.append(static_cast<const char*>(rgb->pixels) + y * rgb->pitch,
                        static_cast<std::size_t>(rgb->w) * 3);
  }
  SDL_FreeSurface(rgb);
  return picture;
}

platform::Color Picture::at(int x, int y) const {
  // With width 10, pixel (2, 1) starts at byte (10 + 2) * 3 = 36. Coordinates are not
  // range-checked.
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {static_cast<std::uint8_t>(rgb_[i]), static_cast<std::uint8_t>(rgb_[i + 1]),
          static_cast<std::uint8_t>(rgb_[i + 2])};
}

bool Picture::isOneColour() const {
  // Each pixel is compared with the first, so an empty or one-pixel picture counts as one colour.
  for (std::size_t i = 3; i < rgb_.size(); i += 3) {
    if (rgb_.compare(i, 3, rgb_, 0, 3) != 0) return false;
  }
  return true;
}

Picture::Box Picture::ink() const {
  // The box starts inside out, so an all-black picture stays empty(). Edges are inclusive: one lit
  // pixel at (4, 2) gives {4, 2, 4, 2}.
  Box box{width_, height_, -1, -1};
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (at(x, y) == platform::colors::kBlack) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int countLines(const std::string& text, const std::string& needle) {
  std::istringstream lines(text);
  int count = 0;
  // A line adds 1 however often it holds the needle.
  for (std::string line; std::getline(lines, line);)
    count += line.find(needle) != std::string::npos;
  return count;
}

}  // namespace sdltest
