// SdlBackend's pictures of what it shows: the stage, the whole window, and
// the contrast of each text on it.
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/sdl/sdl_backend.h"

namespace platform {

// Saves the stage alone, without the bands, at kLogicalWidth x kLogicalHeight whatever the drawing
// scale. A frame that is already exactly that is read back as it stands; a larger or banded one
// has its stage scaled into a texture first, and that texture is read instead. On failure it
// returns false with the reason in `error`.
bool SdlBackend::screenshot(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  SDL_Renderer* renderer = renderer_.get();
  SdlPtr<SDL_Texture> reduced;
  SDL_Texture* source = frame_.get();  // null: the frame is the window's
  const SDL_Rect stage = canvas_->stageArea();
  const bool stageIsFrame = stage.x == 0 && stage.y == 0 && frameWidth_ == kLogicalWidth &&
                            frameHeight_ == kLogicalHeight;
  if (!stageIsFrame) {
    SdlPtr<SDL_Texture> copied;  // the window's picture, to reduce like a frame texture
    SDL_Texture* frame = frame_.get();
    // A frame drawn straight into the window has no texture to copy from, so the window is read
    // back and uploaded as one. `copied` owns that texture and has to last until the copy below is
    // made.
    if (direct_) {
      copied = windowPicture(error);
      if (!copied) return false;
      frame = copied.get();
    }
    reduced.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    kLogicalWidth, kLogicalHeight));
    if (!reduced) {
      error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
      return false;
    }
    SDL_SetRenderTarget(renderer, reduced.get());
    // The source rectangle leaves the bands out, and the null destination stretches the stage over
    // the whole of `reduced`.
    SDL_RenderCopy(renderer, frame, &stage, nullptr);
    source = reduced.get();
  }
  // savePicture() reads whatever target is bound, so the source is bound first. A null source
  // binds the window, which is where a direct frame lies.
  SDL_SetRenderTarget(renderer, source);
  const bool saved = savePicture(kLogicalWidth, kLogicalHeight, file, error);
  // Done whether or not the save worked: `reduced` is destroyed on return and must not still be
  // the target of later drawing.
  SDL_SetRenderTarget(renderer, nullptr);
  return saved;
}

// Composed as the window is given it, into a picture of the window's size.
bool SdlBackend::windowScreenshot(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  SDL_Renderer* renderer = renderer_.get();
  int width = 0, height = 0;
  // This is the size in pixels, which on a high-density display is larger than the window's size
  // in screen units.
  SDL_GetRendererOutputSize(renderer, &width, &height);
  if (direct_) return savePicture(width, height, file, error);  // the window is the frame
  const Letterbox box = Letterbox::fit(width, height);
  SdlPtr<SDL_Texture> window(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height));
  if (!window) {
    error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderTarget(renderer, window.get());
  // Goes into the bound target, so the texture has to be bound before this and the picture read
  // before the window is bound again.
  composeWindow(box);
  const bool saved = savePicture(width, height, file, error);
  SDL_SetRenderTarget(renderer, nullptr);
  return saved;
}

// Writes one line for each text of the last frame drawn, with tabs between the fields: ratio, x,
// y, colour as six hex digits, pixels measured, and the text itself. White text at (480, 20) could
// give 4.50, 480, 20, ffffff, 312 and its words. The text comes last, so a tab within it cannot
// shift the other fields.
bool SdlBackend::writeTextContrast(const std::filesystem::path& file, std::string& error) {
  if (!frameDrawn_) {
    error = "no frame has been drawn yet";
    return false;
  }
  const std::vector<SdlCanvas::TextContrast> texts = canvas_->measureTextContrast();
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) {
    error = "cannot write " + file.string();
    return false;
  }
  for (const SdlCanvas::TextContrast& t : texts) {
    std::fprintf(out, "%.2f\t%.0f\t%.0f\t%02x%02x%02x\t%d\t%s\n", t.ratio, t.x, t.y, t.color.r,
                 t.color.g, t.color.b, t.pixelsMeasured, t.text.c_str());
  }
  // Closing flushes what is still buffered, so a write that fails only at this point is reported
  // too.
  const bool written = std::fclose(out) == 0;
  if (!written) error = "cannot write " + file.string();
  return written;
}

// The window's picture as a texture like the frame's, for a frame drawn in the window.
SdlPtr<SDL_Texture> SdlBackend::windowPicture(std::string& error) {
  SDL_Renderer* renderer = renderer_.get();
  SdlPtr<SDL_Surface> pixels(
      SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!pixels || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                      pixels->pitch) != 0) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return nullptr;
  }
  SdlPtr<SDL_Texture> picture(SDL_CreateTextureFromSurface(renderer, pixels.get()));
  if (!picture) {
    error = std::string("cannot make the screenshot texture: ") + SDL_GetError();
    return nullptr;
  }
  // A texture made from a surface with alpha blends by default. Without blending, the copy
  // replaces the target's pixels whatever alpha was read back, and linear scaling smooths the
  // reduction.
  SDL_SetTextureBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeLinear);
  return picture;
}

// Reads the current render target back and writes it as a PNG.
bool SdlBackend::savePicture(int width, int height, const std::filesystem::path& file,
                             std::string& error) {
  // The format has no alpha, so the PNG is opaque. Width and height have to be those of the bound
  // target, since the null rectangle below reads all of it. Rows may be padded, which is why the
  // pitch is passed on: 5 pixels take 15 bytes in a row of 16.
  SdlPtr<SDL_Surface> picture(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  const bool read = picture && SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24,
                                                    picture->pixels, picture->pitch) == 0;
  if (!read) {
    error = std::string("cannot read the frame back: ") + SDL_GetError();
    return false;
  }
  if (IMG_SavePNG(picture.get(), file.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
