// SdlBackend's frames: drawn into the frame texture, whole or where they
// changed, given to the window, and kept to the game's pace.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/frames.h"
#include "platform/sdl/sdl_backend.h"

namespace platform {

// Whether each frame pixel is the window pixel at the same place: the frame,
// bands and all, is the window's size, with the stage where the letterbox has it.
bool SdlBackend::showsFramePixelForPixel() const {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  const Letterbox box = Letterbox::fit(width, height);
  const SDL_Rect stage = canvas_->stageArea();
  return canvas_->frameWidth() == width && canvas_->frameHeight() == height && stage.x == box.x &&
         stage.y == box.y && stage.w == box.w && stage.h == box.h;
}

// Where the window keeps its picture (the software renderer) and shows the
// frame pixel for pixel, the window's own surface is the frame: it holds the
// last frame drawn, which is the last presented, so a texture of the frame's
// size beside it would only be a second copy (2.4 MB at 960 x 640).
bool SdlBackend::windowCanBeTheFrame() const {
  return windowKeepsPicture_ && showsFramePixelForPixel();
}

// The frame holds the stage at `scale` with the window's bands round it.
bool SdlBackend::setUpFrame(double scale, std::string& error) {
  int outputWidth = 0, outputHeight = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
  if (scale != canvas_->scale()) canvas_->setScale(scale);
  canvas_->setBands(
      bandsAround(Letterbox::fit(outputWidth, outputHeight), outputWidth, outputHeight));
  const bool direct = windowCanBeTheFrame();
  const int width = canvas_->frameWidth();
  const int height = canvas_->frameHeight();
  if (direct == direct_ && width == frameWidth_ && height == frameHeight_ && (direct || frame_))
    return true;
  if (direct) {
    frame_.reset();
  } else {
    SdlPtr<SDL_Texture> frame(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, width, height));
    if (!frame) {
      error = std::string("cannot make the frame texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(frame.get(), SDL_ScaleModeLinear);
    frame_ = std::move(frame);
  }
  direct_ = direct;
  frameWidth_ = width;
  frameHeight_ = height;
  frameDrawn_ = false;
  return true;
}

void SdlBackend::beginFrame() {
  // Shown before the first frame is drawn, as SDL draws nothing into a hidden
  // window; only once, so a window the player hid (iconified) stays hidden.
  if (!shown_) {
    SDL_ShowWindow(window_.get());
    shown_ = true;
  }
  std::string error;
  setUpFrame(drawScale(), error);
  canvas_->beginFrame();
}

// Two pictures are kept: the frame texture holds the last frame drawn, and the
// window the last frame presented. A frame that repeats the last is neither
// drawn nor presented. Any other is drawn into the frame texture (whole, or
// again only where it changed) and then given to the window: only the changed
// areas where the window is known to keep the last picture pixel for pixel,
// else the whole frame. Where the window shows the frame pixel for pixel and
// keeps it, the two are one: the frame is drawn in the window and presented.
// While an area display wants them, frames go to it instead of the window.
void SdlBackend::endFrame() {
  const Letterbox box = letterbox();
  if (!frameDrawn_ || redraw_ || box != shownBox_) {
    drawWholeFrame();
    present(true, box);
  } else if (!canvas_->repeatsLastFrame()) {
    drawChangedAreas();
    present(false, box);
  }
  // Art finished in the background becomes textures a little at a time.
  constexpr double kArtSecondsPerFrame = 0.002;
  canvas_->adoptFinishedArt(kArtSecondsPerFrame);
  if (paced_) keepPace();
}

void SdlBackend::present(bool drawnWhole, const Letterbox& box) {
  if (showsOnAreaDisplay() && showOnAreaDisplay(drawnWhole, box)) {
    shownBox_ = box;
    return;
  }
  presentInWindow(drawnWhole, box);
  leaveAreaDisplay(drawnWhole);
}

void SdlBackend::presentInWindow(bool drawnWhole, const Letterbox& box) {
  // A window that the area display lay over has missed its frames.
  if (drawnWhole || areaDisplay_.shown) {
    showWholeFrame(box);
  } else if (direct_) {
    SDL_RenderPresent(renderer_.get());
  } else if (windowKeepsPicture_ && showsFramePixelForPixel()) {
    showChangedAreas();
  } else {
    showWholeFrame(box);
  }
}

bool SdlBackend::showsOnAreaDisplay() const {
  return areaDisplay_.display && areaDisplay_.display->wanted();
}

// The frame's changed areas, and where it fell behind while the window showed
// the frames, or the whole frame, as the window would show them; false, with
// the display taken away, when they cannot be read back.
bool SdlBackend::showOnAreaDisplay(bool drawnWhole, const Letterbox& box) {
  AreaDisplayState& d = areaDisplay_;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  if (d.width != width || d.height != height) {
    d.width = width;
    d.height = height;
    d.behindWhole = true;
  }
  bool read = true;
  if (drawnWhole || (!d.shown && d.behindWhole)) {
    read = putOnAreaDisplay(SDL_Rect{0, 0, width, height}, box);
  } else {
    ChangedAreas& areas = d.shown ? changes_ : d.behind;
    if (!d.shown)
      for (const SDL_Rect& area : changes_.areas()) areas.add(area);
    for (const SDL_Rect& area : areas.areas())
      read = read && putOnAreaDisplay(windowAreaOf(area, box, width, height), box);
  }
  d.behind.clear();
  d.behindWhole = !read;
  if (!read) {
    if (d.shown) d.display->hide();
    d.shown = false;
    return false;
  }
  if (!d.shown) d.display->show();
  d.shown = true;
  return true;
}

namespace {

// How far a scaled copy's window pixel reaches into the frame pixels round it.
constexpr int kReach = 2;

// Where the frame's stage lies in the window: window pixels per frame pixel
// across and down, and where the frame's origin falls.
struct FrameInWindow {
  double across, down, left, top;
};

FrameInWindow frameInWindow(const SDL_Rect& stage, const Letterbox& box) {
  const double across = static_cast<double>(box.w) / stage.w;
  const double down = static_cast<double>(box.h) / stage.h;
  return {across, down, box.x - stage.x * across, box.y - stage.y * down};
}

}  // namespace

// The window's pixels that a change within `area` of the frame reaches: where
// the frame is scaled, each window pixel mixes the frame pixels round it.
SDL_Rect SdlBackend::windowAreaOf(const SDL_Rect& area, const Letterbox& box, int width,
                                  int height) const {
  if (showsFramePixelForPixel()) return area;
  const auto [across, down, left, top] = frameInWindow(canvas_->stageArea(), box);
  const int x0 = std::max(0, static_cast<int>(std::floor(left + area.x * across)) - kReach);
  const int y0 = std::max(0, static_cast<int>(std::floor(top + area.y * down)) - kReach);
  const int x1 =
      std::min(width, static_cast<int>(std::ceil(left + (area.x + area.w) * across)) + kReach);
  const int y1 =
      std::min(height, static_cast<int>(std::ceil(top + (area.y + area.h) * down)) + kReach);
  return SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// `area` of the window as it would show the frame, a strip of up to
// kStripRows rows at a time, so that neither the pixels read back nor the
// strip's texture grow with the window. Where the frame is the window's
// picture it is read from there; else the strip's pixels are made in a
// texture as wide as the window, as the scaled copy's pixels depend on where
// it is cut on the left.
bool SdlBackend::putOnAreaDisplay(const SDL_Rect& area, const Letterbox& box) {
  constexpr int kStripRows = 256;
  if (area.w <= 0 || area.h <= 0) return true;
  AreaDisplayState& d = areaDisplay_;
  d.key.area = area;
  d.key.calls.clear();
  canvas_->lastCallsTouching(frameAreaOf(area, box), d.key.calls);
  if (const std::vector<std::uint8_t>* shown = d.shownAreas.find(d.key)) {
    d.display->put(area, shown->data(), d.width, d.height);
    ++d.areasFromMemory;
    return true;
  }
  d.keeping = d.shownAreas.keep(d.key);
  SDL_Renderer* renderer = renderer_.get();
  if (!direct_ && (!d.strip || d.stripWidth != d.width)) {
    d.stripWidth = d.width;
    d.strip.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    d.stripWidth, kStripRows));
    if (!d.strip) return false;
  }
  bool read = true;
  for (int row = 0; row < area.h && read; row += kStripRows) {
    const SDL_Rect strip{area.x, area.y + row, area.w, std::min(kStripRows, area.h - row)};
    read = readWindowStrip(strip, box);
    if (read && d.keeping)
      std::copy(d.pixels.begin(), d.pixels.end(),
                d.keeping->begin() + static_cast<std::ptrdiff_t>(row) * area.w * 4);
  }
  if (!read && d.keeping) d.shownAreas.forgetNewest();
  d.keeping = nullptr;
  SDL_SetRenderTarget(renderer, nullptr);
  return read;
}

// The frame's pixels that the window's `area` is made from: where the frame
// is scaled, each window pixel mixes the frame pixels round it.
SDL_Rect SdlBackend::frameAreaOf(const SDL_Rect& area, const Letterbox& box) const {
  if (showsFramePixelForPixel()) return area;
  const auto [across, down, left, top] = frameInWindow(canvas_->stageArea(), box);
  const int x0 = static_cast<int>(std::floor((area.x - left) / across)) - kReach;
  const int y0 = static_cast<int>(std::floor((area.y - top) / down)) - kReach;
  const int x1 = static_cast<int>(std::ceil((area.x + area.w - left) / across)) + kReach;
  const int y1 = static_cast<int>(std::ceil((area.y + area.h - top) / down)) + kReach;
  return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

bool SdlBackend::readWindowStrip(const SDL_Rect& strip, const Letterbox& box) {
  AreaDisplayState& d = areaDisplay_;
  SDL_Renderer* renderer = renderer_.get();
  d.pixels.resize(static_cast<std::size_t>(strip.w) * strip.h * 4);
  SDL_Rect from = strip;
  if (!direct_) {
    SDL_SetRenderTarget(renderer, d.strip.get());
    from.y = 0;
    // Only the strip's own columns are made; cutting what is drawn leaves
    // each pixel as it was, where cutting the copy would not.
    SDL_RenderSetClipRect(renderer, &from);
    composeWindow(box, SDL_Point{0, strip.y});
    SDL_RenderSetClipRect(renderer, nullptr);
  }
  if (SDL_RenderReadPixels(renderer, &from, SDL_PIXELFORMAT_RGBA32, d.pixels.data(), strip.w * 4) !=
      0)
    return false;
  // The window shows no transparency: its pixels are opaque on the display too.
  for (std::size_t alpha = 3; alpha < d.pixels.size(); alpha += 4) d.pixels[alpha] = 255;
  d.display->put(strip, d.pixels.data(), d.width, d.height);
  return true;
}

// The window shows the frame again; the display, no longer shown, keeps track
// of where its picture is behind.
void SdlBackend::leaveAreaDisplay(bool drawnWhole) {
  AreaDisplayState& d = areaDisplay_;
  if (!d.display) return;
  if (d.shown) {
    d.display->hide();
    d.shown = false;
  }
  if (drawnWhole) {
    d.behindWhole = true;
    d.behind.clear();
  } else if (!d.behindWhole) {
    for (const SDL_Rect& area : changes_.areas()) d.behind.add(area);
  }
}

// Into the frame texture, or with none (drawing into the window) the window.
void SdlBackend::drawWholeFrame() {
  // The window may be laid out anew: its pixels kept from before may not fit.
  areaDisplay_.shownAreas.clear();
  SDL_Renderer* renderer = renderer_.get();
  SDL_SetRenderTarget(renderer, frame_.get());
  canvas_->drawRecorded();
  canvas_->keepAsLast();
  SDL_SetRenderTarget(renderer, nullptr);
  frameDrawn_ = true;
  redraw_ = false;
}

// Afterwards changes_ holds the frame's pixels drawn again, all inside the frame.
void SdlBackend::drawChangedAreas() {
  SDL_Renderer* renderer = renderer_.get();
  canvas_->findChanges(changes_);
  SDL_SetRenderTarget(renderer, frame_.get());
  canvas_->drawRecordedWithin(changes_);
  canvas_->keepAsLast();
  SDL_SetRenderTarget(renderer, nullptr);
}

// Only with the frame shown pixel for pixel, so each area lands on the
// window's pixels at the same place, unscaled.
void SdlBackend::showChangedAreas() {
  SDL_Renderer* renderer = renderer_.get();
  for (const SDL_Rect& area : changes_.areas())
    SDL_RenderCopy(renderer, frame_.get(), &area, &area);
  SDL_RenderPresent(renderer);
}

void SdlBackend::showWholeFrame(const Letterbox& box) {
  SDL_Renderer* renderer = renderer_.get();
  if (!direct_) composeWindow(box);
  SDL_RenderPresent(renderer);
  shownBox_ = box;
}

// The frame, bands and all, scaled so that its stage lands on the letterbox;
// the bands then reach the window's edges (to within a pixel, which the
// clear leaves black). The window's pixel at `from` lands at the target's top
// left.
void SdlBackend::composeWindow(const Letterbox& box, SDL_Point from) {
  SDL_Renderer* renderer = renderer_.get();
  if (showsFramePixelForPixel()) {
    const SDL_Rect whole{-from.x, -from.y, frameWidth_, frameHeight_};
    SDL_RenderCopy(renderer, frame_.get(), nullptr, &whole);
    return;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect stage = canvas_->stageArea();
  const double across = static_cast<double>(box.w) / stage.w;
  const double down = static_cast<double>(box.h) / stage.h;
  const SDL_FRect whole{static_cast<float>(box.x - stage.x * across - from.x),
                        static_cast<float>(box.y - stage.y * down - from.y),
                        static_cast<float>(frameWidth_ * across),
                        static_cast<float>(frameHeight_ * down)};
  SDL_RenderCopyF(renderer, frame_.get(), nullptr, &whole);
}

// Vsync alone would run a 144 Hz display at 144 frames a second, and an offscreen
// window has no vsync at all, so frames also keep to a fixed schedule. The schedule
// advances by whole periods, so a wake-up a little early does not drift the rate.
void SdlBackend::keepPace() {
  const std::uint64_t period = SDL_GetPerformanceFrequency() / kFramesPerSecond;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (nextFrameAt_ == 0 || now > nextFrameAt_ + period) {
    nextFrameAt_ = now + period;  // first frame, or a stall: start a fresh schedule
    return;
  }
  if (now < nextFrameAt_) {
    const std::uint64_t waitMs = (nextFrameAt_ - now) * 1000 / SDL_GetPerformanceFrequency();
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
  }
  nextFrameAt_ += period;
}

}  // namespace platform
