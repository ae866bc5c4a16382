#pragma once
#include "platform/sdl/area_display.h"

namespace web {

// The page's 2D canvas over the game's WebGL one (#frame-overlay in
// web/shell.html), which the game's frames are written to while the picture
// stands still but for a few small changes. The browser shows a WebGL canvas
// again whole whenever it is drawn: composited in software (a phone without
// GPU compositing, headless Chromium), tens of milliseconds for a phone's
// screen at 3x. A 2D canvas is composited again only where it was written.
// Touches pass through it to the game's canvas.
class CanvasOverlay final : public platform::AreaDisplay {
 public:
  CanvasOverlay();
  // Never on a page without the canvas: the game's canvas would show stale frames.
  bool wanted() const override { return wanted_ && onPage_; }
  void setWanted(bool wanted) { wanted_ = wanted; }
  void put(const SDL_Rect& area, const std::uint8_t* rgba, int width, int height) override;
  void show() override;
  void hide() override;

 private:
  bool onPage_ = false;
  bool wanted_ = false;
};

}  // namespace web
