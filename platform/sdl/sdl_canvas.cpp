#include "platform/sdl/sdl_canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/log.h"

namespace platform {

namespace {

constexpr std::size_t kMaxEllipseSegments = 256;

std::uint8_t toByte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

Color blend(Color from, Color to, double t) {
  return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

int scaledSize(int size, double scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

bool readFile(const std::filesystem::path& file, std::string& contents) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !contents.empty();
}

std::filesystem::path numberedFile(const std::filesystem::path& dir, const SpriteInfo& info,
                                   int frame) {
  return dir / (std::string(info.file) + "_" + std::to_string(frame) + ".svg");
}

// "<file>.svg" for a one-frame sprite (or "<file>_0.svg", as its artist may number
// it), else "<file>_<frame>.svg". False with the file looked for when there is none.
bool readFrame(const std::filesystem::path& dir, const SpriteInfo& info, int frame,
               std::string& svg, std::filesystem::path& file) {
  if (info.frames == 1) {
    file = dir / (std::string(info.file) + ".svg");
    return readFile(file, svg) || readFile(numberedFile(dir, info, 0), svg);
  }
  file = numberedFile(dir, info, frame);
  return readFile(file, svg);
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const std::filesystem::path& assetDir,
                     std::span<const SpriteInfo> sprites, std::span<const FontInfo> fonts,
                     double scale)
    : renderer_(renderer), scale_(scale) {
  vertices_.reserve(kMaxEllipseSegments + 1);
  indices_.reserve(kMaxEllipseSegments * 3);
  textBuffer_.reserve(256);
  loadSprites(assetDir / "sprites", sprites);
  loadFonts(assetDir / "fonts", fonts);
}

SdlCanvas::~SdlCanvas() {
  texts_.clear();
  faces_.clear();
  if (ttfStarted_) TTF_Quit();
}

void SdlCanvas::loadSprites(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites) {
  spriteInfo_.assign(sprites.begin(), sprites.end());
  frames_.resize(sprites.size());
  for (std::size_t s = 0; s < sprites.size(); ++s) {
    const SpriteInfo& info = sprites[s];
    frames_[s].resize(static_cast<std::size_t>(std::max(info.frames, 0)));
    for (int f = 0; f < info.frames; ++f) {
      SpriteFrame& frame = frames_[s][static_cast<std::size_t>(f)];
      std::filesystem::path file;
      if (!readFrame(dir, info, f, frame.svg, file)) {
        logWarning("sprite " + std::string(info.name) + ": cannot read " + file.string());
        continue;
      }
      rasterise(info, frame);
    }
  }
}

void SdlCanvas::loadFonts(const std::filesystem::path& dir, std::span<const FontInfo> fonts) {
  faces_.resize(fonts.size());
  if (TTF_Init() != 0) {
    logWarning(std::string("no text: SDL_ttf cannot start: ") + TTF_GetError());
    return;
  }
  ttfStarted_ = true;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const std::filesystem::path file = dir / fonts[i].file;
    faces_[i].pixelSize = fonts[i].pixelSize;
    faces_[i].font.reset(TTF_OpenFont(file.c_str(), scaledSize(fonts[i].pixelSize, scale_)));
    if (!faces_[i].font) {
      logWarning("font " + std::string(fonts[i].name) + ": cannot open " + file.string() + ": " +
                 TTF_GetError());
    }
  }
}

void SdlCanvas::setScale(double scale) {
  if (scale == scale_) return;
  scale_ = scale;
  texts_.clear();
  for (Face& face : faces_) {
    if (face.font) TTF_SetFontSize(face.font.get(), scaledSize(face.pixelSize, scale_));
  }
  rasteriseAll();
}

void SdlCanvas::rasteriseAll() {
  for (std::size_t s = 0; s < frames_.size(); ++s) {
    for (SpriteFrame& frame : frames_[s]) rasterise(spriteInfo_[s], frame);
  }
}

void SdlCanvas::rasterise(const SpriteInfo& info, SpriteFrame& frame) {
  frame.texture.reset();
  if (frame.svg.empty()) return;
  SDL_RWops* source = SDL_RWFromConstMem(frame.svg.data(), static_cast<int>(frame.svg.size()));
  SdlPtr<SDL_Surface> surface(
      IMG_LoadSizedSVG_RW(source, scaledSize(info.width, scale_), scaledSize(info.height, scale_)));
  SDL_RWclose(source);
  if (surface) frame.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!frame.texture) {
    logWarning("sprite " + std::string(info.name) + ": cannot draw its SVG: " + IMG_GetError());
    frame.svg.clear();  // warn once, not on every change of scale
    return;
  }
  SDL_SetTextureBlendMode(frame.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(frame.texture.get(), SDL_ScaleModeLinear);
  ++stats_.rasterisedFrames;
}

SDL_Texture* SdlCanvas::frameTexture(SpriteId sprite, int frame) const {
  if (sprite < 0 || static_cast<std::size_t>(sprite) >= frames_.size()) return nullptr;
  const auto& frames = frames_[static_cast<std::size_t>(sprite)];
  if (frames.empty()) return nullptr;
  // Animation counters run on past the last frame; they wrap as they would on screen.
  const int count = static_cast<int>(frames.size());
  const int index = ((frame % count) + count) % count;
  return frames[static_cast<std::size_t>(index)].texture.get();
}

void SdlCanvas::sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
                       double yscale) {
  SDL_Texture* texture = frameTexture(sprite, frame);
  if (!texture || alpha <= 0 || xscale == 0 || yscale == 0) return;
  const SpriteInfo& info = spriteInfo_[static_cast<std::size_t>(sprite)];
  // Picture pixel u lands at x + (u - originX) * xscale, so a negative scale mirrors
  // the picture about its origin.
  const double left = x - info.originX * xscale;
  const double right = x + (info.width - info.originX) * xscale;
  const double top = y - info.originY * yscale;
  const double bottom = y + (info.height - info.originY) * yscale;
  const SDL_FRect dst{static_cast<float>(std::min(left, right) * scale_),
                      static_cast<float>(std::min(top, bottom) * scale_),
                      static_cast<float>(std::abs(right - left) * scale_),
                      static_cast<float>(std::abs(bottom - top) * scale_)};
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  SDL_SetTextureAlphaMod(texture, toByte(alpha));
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

const TextCache::Entry* SdlCanvas::renderedText(std::string_view text, FontId face) {
  if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return nullptr;
  TTF_Font* font = faces_[static_cast<std::size_t>(face)].font.get();
  if (!font) return nullptr;
  if (const TextCache::Entry* hit = texts_.find(face, text)) return hit->texture ? hit : nullptr;
  textBuffer_.assign(text);
  SdlPtr<SDL_Surface> surface(
      TTF_RenderUTF8_Blended(font, textBuffer_.c_str(), {255, 255, 255, 255}));
  ++stats_.renderedTexts;
  // A string that cannot be rendered stays cached as empty, so it is not retried every frame.
  TextCache::Entry& entry = texts_.insert(face, text);
  if (!surface) return nullptr;
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  entry.width = surface->w;
  entry.height = surface->h;
  return &entry;
}

void SdlCanvas::text(std::string_view text, FontId face, Color color, double x, double y,
                     Align align, double rotation) {
  if (text.empty() || color.a == 0) return;
  const TextCache::Entry* rendered = renderedText(text, face);
  if (!rendered) return;
  SDL_Texture* texture = rendered->texture.get();
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const auto width = static_cast<float>(rendered->width);
  const float anchor = align == Align::Left ? 0.0f : align == Align::Center ? width / 2 : width;
  const SDL_FRect dst{static_cast<float>(x * scale_) - anchor, static_cast<float>(y * scale_),
                      width, static_cast<float>(rendered->height)};
  if (rotation == 0.0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // SDL turns clockwise; the game's angles run counter-clockwise about the anchor.
  const SDL_FPoint pivot{anchor, 0.0f};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
}

void SdlCanvas::fill(double x1, double y1, double x2, double y2, Color color) {
  if (color.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect area{static_cast<float>(std::min(x1, x2) * scale_),
                       static_cast<float>(std::min(y1, y2) * scale_),
                       static_cast<float>(std::abs(x2 - x1) * scale_),
                       static_cast<float>(std::abs(y2 - y1) * scale_)};
  SDL_RenderFillRectF(renderer_, &area);
}

// A one-logical-pixel frame just inside the rectangle, its sides not overlapping so
// a translucent border blends evenly.
void SdlCanvas::outline(double x1, double y1, double x2, double y2, Color color) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  const double width = std::min(1.0, (right - left) / 2),
               height = std::min(1.0, (bottom - top) / 2);
  fill(left, top, right, top + height, color);
  fill(left, bottom - height, right, bottom, color);
  fill(left, top + height, left + width, bottom - height, color);
  fill(right - width, top + height, right, bottom - height, color);
}

void SdlCanvas::gauge(double x1, double y1, double x2, double y2, double percent, Color back,
                      Color empty, Color full, Color border) {
  const double filled = std::clamp(percent, 0.0, 100.0) / 100.0;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  fill(left, y1, right, y2, back);
  if (filled > 0) fill(left, y1, left + (right - left) * filled, y2, blend(empty, full, filled));
  outline(left, y1, right, y2, border);
}

void SdlCanvas::ellipse(double x1, double y1, double x2, double y2, Color color) {
  const auto cx = static_cast<float>((x1 + x2) / 2 * scale_);
  const auto cy = static_cast<float>((y1 + y2) / 2 * scale_);
  const double rx = std::abs(x2 - x1) / 2 * scale_, ry = std::abs(y2 - y1) / 2 * scale_;
  if (rx <= 0 || ry <= 0 || color.a == 0) return;
  // About one rim point every six output pixels keeps the edge smooth at any size.
  const auto segments =
      std::clamp<std::size_t>(static_cast<std::size_t>((rx + ry) / 2), 24, kMaxEllipseSegments);
  const SDL_Color tint{color.r, color.g, color.b, color.a};
  vertices_.clear();
  indices_.clear();
  vertices_.push_back({{cx, cy}, tint, {0, 0}});
  for (std::size_t i = 0; i < segments; ++i) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / segments;
    vertices_.push_back({{cx + static_cast<float>(rx * std::cos(angle)),
                          cy + static_cast<float>(ry * std::sin(angle))},
                         tint,
                         {0, 0}});
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(1 + i));
    indices_.push_back(static_cast<int>(1 + (i + 1) % segments));
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color) {
  fill(x1, y1, x2, y2, color);
}

}  // namespace platform
