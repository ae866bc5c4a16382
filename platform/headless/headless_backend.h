#pragma once
#include "platform/backend.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_canvas.h"

namespace platform {

// No window and no sound card: frames run as fast as the machine allows and
// nothing is drawn unless someone looks.
class HeadlessBackend final : public Backend {
 public:
  Canvas& canvas() override { return canvas_; }
  Audio& audio() override { return audio_; }
  RecordingAudio& recordingAudio() { return audio_; }
  void pollInput(const std::function<void(const InputEvent&)>&) override {}
  bool presents() const override { return false; }
  void beginFrame() override {}
  void endFrame() override {}
  bool screenshot(const std::filesystem::path&, std::string& error) override {
    error =
        "screenshots need a window: run without --headless (SDL_VIDEODRIVER=offscreen works "
        "with no display)";
    return false;
  }

 private:
  RecordingCanvas canvas_;
  RecordingAudio audio_;
};

}  // namespace platform
