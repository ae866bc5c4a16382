#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/canvas.h"

namespace sdltest {

// Sets an environment variable (null: unsets it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// A private asset folder: sprites/ with the SVGs a test writes, fonts/ with one
// face of the game's own.
class TestAssets {
 public:
  TestAssets();
  ~TestAssets();
  TestAssets(const TestAssets&) = delete;
  TestAssets& operator=(const TestAssets&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  // A picture of one colour filling its whole `width` x `height`.
  void writeSolidSvg(const std::string& file, int width, int height, const char* color) const;

 private:
  std::filesystem::path dir_;
};

// A PNG read back as RGB.
class Picture {
 public:
  static Picture load(const std::filesystem::path& file);
  int width() const { return width_; }
  int height() const { return height_; }
  platform::Color at(int x, int y) const;
  bool isOneColour() const;
  // The smallest box holding every pixel that is not black: {left, top, right, bottom}.
  struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
  };
  Box ink() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::string rgb_;
};

std::string readBytes(const std::filesystem::path& file);
// How many lines of `text` contain `needle`.
int countLines(const std::string& text, const std::string& needle);

}  // namespace sdltest
