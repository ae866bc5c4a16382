#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/input.h"

namespace platform {

// What the frame loop needs of a window (or of no window at all).
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Canvas& canvas() = 0;
  virtual Audio& audio() = 0;
  // Hands every pending event of the window to `sink`.
  virtual void pollInput(const std::function<void(const InputEvent&)>& sink) = 0;
  // Whether this backend draws frames (a window, even an offscreen one; headless never).
  virtual bool presents() const = 0;
  // Whether a person can see the frames: an offscreen window draws them for
  // screenshots but nobody watches, so nothing needs drawing or pacing unseen.
  virtual bool watched() const { return presents(); }
  virtual void beginFrame() = 0;  // clears the target before the draw phase
  virtual void endFrame() = 0;    // presents and keeps the pace of 60 frames a second
  // Saves the last drawn frame; false with a reason when this backend cannot.
  virtual bool screenshot(const std::filesystem::path& file, std::string& error) = 0;
  // Writes, for each text of the last frame, its contrast against what lies
  // behind it, one line each: ratio, x, y, colour, text. False where it cannot.
  virtual bool writeTextContrast(const std::filesystem::path& file, std::string& error) {
    (void)file;
    error = "this backend draws no pixels to measure";
    return false;
  }
  // The whole window as it is shown, bars and all, at the window's own size.
  virtual bool windowScreenshot(const std::filesystem::path& file, std::string& error) {
    return screenshot(file, error);
  }
};

}  // namespace platform
