#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/text_cache.h"

namespace platform {

// Draws the game's calls with an SDL renderer into whatever target is bound. The
// target has `scale` pixels per logical pixel; art and faces are rasterised at
// that resolution so nothing is blurred by scaling up.
class SdlCanvas final : public Canvas {
 public:
  static constexpr std::size_t kTextCacheSize = 384;

  // What the canvas did, so tests can see that work is not repeated.
  struct Stats {
    int rasterisedFrames = 0;  // SVG frames turned into textures
    int renderedTexts = 0;     // strings run through the font renderer
  };

  // Reads every SVG frame and face of the catalogues once; a missing file logs
  // one warning and then draws nothing.
  SdlCanvas(SDL_Renderer* renderer, const std::filesystem::path& assetDir,
            std::span<const SpriteInfo> sprites, std::span<const FontInfo> fonts, double scale);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Re-rasterises the art and resizes the faces when the frame resolution changes.
  void setScale(double scale);
  double scale() const { return scale_; }
  const Stats& stats() const { return stats_; }

  void sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
              double yscale) override;
  void text(std::string_view text, FontId face, Color color, double x, double y, Align align,
            double rotation) override;
  void gauge(double x1, double y1, double x2, double y2, double percent, Color back, Color empty,
             Color full, Color border) override;
  void ellipse(double x1, double y1, double x2, double y2, Color color) override;
  void rect(double x1, double y1, double x2, double y2, Color color) override;

 private:
  struct SpriteFrame {
    std::string svg;  // the file's text, kept to re-rasterise without touching the disk
    SdlPtr<SDL_Texture> texture;
  };
  struct Face {
    SdlPtr<TTF_Font> font;
    int pixelSize = 0;
  };

  void loadSprites(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites);
  void loadFonts(const std::filesystem::path& dir, std::span<const FontInfo> fonts);
  void rasteriseAll();
  void rasterise(const SpriteInfo& info, SpriteFrame& frame);
  SDL_Texture* frameTexture(SpriteId sprite, int frame) const;
  const TextCache::Entry* renderedText(std::string_view text, FontId face);
  void fill(double x1, double y1, double x2, double y2, Color color);
  void outline(double x1, double y1, double x2, double y2, Color color);

  SDL_Renderer* renderer_;
  double scale_;
  bool ttfStarted_ = false;
  std::vector<SpriteInfo> spriteInfo_;
  std::vector<std::vector<SpriteFrame>> frames_;  // [sprite][frame]
  std::vector<Face> faces_;
  TextCache texts_{kTextCacheSize};
  std::string textBuffer_;  // the NUL-terminated copy SDL_ttf needs, reused
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  Stats stats_;
};

}  // namespace platform
