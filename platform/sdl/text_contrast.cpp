// The contrast of each text of a frame against the pixels behind it, measured
// on the game's own drawing: the frame is drawn again without its texts, and
// every pixel a text's glyphs cover is looked up there.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/sdl/sdl_canvas.h"

namespace platform {

namespace {

double channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG's relative luminance.
double luminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

bool sameTextNear(const DrawList& list, const DrawList::Command& a, const DrawList::Command& b) {
  return b.op == DrawList::Op::Text && list.textOf(a) == list.textOf(b) &&
         std::abs(a.values[0] - b.values[0]) <= 2 && std::abs(a.values[1] - b.values[1]) <= 2;
}

bool black(const Color& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

int distance(std::uint32_t a, std::uint32_t b) {
  int sum = 0;
  for (int shift : {16, 8, 0})
    sum += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
  return sum;
}

// Drawn in this colour, a text shows wherever the marked picture differs from
// the one without texts; where something drawn later covers it, it does not.
constexpr Color kMarkerInk{255, 0, 255};
constexpr int kMarkedDifference = 60;

}  // namespace

std::vector<SdlCanvas::TextContrast> SdlCanvas::measureTextContrast() {
  facesReady();
  std::vector<TextContrast> measured;
  const auto& calls = last_.commands();
  // A black text drawn just before the same string beside it is that text's
  // shadow: it lies behind the text. One drawn just after it (an engraving) is
  // part of the text's look; neither is a text of its own.
  std::vector<bool> shadow(calls.size(), false), engraving(calls.size(), false);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].op != DrawList::Op::Text || !black(calls[i].colors[0])) continue;
    if (i + 1 < calls.size() && sameTextNear(last_, calls[i], calls[i + 1])) shadow[i] = true;
    if (i > 0 && sameTextNear(last_, calls[i], calls[i - 1])) engraving[i] = true;
  }
  const int width = frameWidth_;
  const int height = frameHeight_;
  SdlPtr<SDL_Texture> target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height));
  if (!target) return measured;
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  // The frame without its texts (shadows kept), or with each text in the marker
  // colour (its engraving drawn as it is, over it).
  auto drawPass = [&](bool marked, std::vector<std::uint32_t>& pixels) {
    SDL_SetRenderTarget(renderer_, target.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // draw() reads the texts it draws from recording_; `calls` names last_'s
    // list, which the swap hands over for the while.
    const std::size_t count = calls.size();
    std::swap(recording_, last_);
    beginClipping({0, 0, width, height});
    for (std::size_t i = 0; i < count; ++i) {
      DrawList::Command call = recording_.commands()[i];
      const bool isText = call.op == DrawList::Op::Text;
      if (isText && !shadow[i] && !(marked && engraving[i])) {
        if (!marked) continue;
        call.colors[0] = kMarkerInk;
      }
      draw(call);
    }
    endClipping();
    std::swap(recording_, last_);
    pixels.resize(static_cast<std::size_t>(width) * height);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                width * 4) == 0;
  };
  std::vector<std::uint32_t> pixels, shown;
  const bool read = drawPass(false, pixels) && drawPass(true, shown);
  SDL_SetRenderTarget(renderer_, before);
  if (!read) return measured;

  std::vector<double> under;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const DrawList::Command& c = calls[i];
    if (c.op != DrawList::Op::Text || shadow[i] || engraving[i]) continue;
    const std::size_t face = static_cast<std::size_t>(c.id);
    if (face >= faces_.size() || !faces_[face].font) continue;
    const std::string text(last_.textOf(c));
    SdlPtr<SDL_Surface> glyphs(
        TTF_RenderUTF8_Blended(faces_[face].font.get(), text.c_str(), {255, 255, 255, 255}));
    if (!glyphs) continue;
    SdlPtr<SDL_Surface> mask(SDL_ConvertSurfaceFormat(glyphs.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!mask) continue;
    const TextCache::Entry* rendered = renderedText(text, c.id);
    if (!rendered) continue;
    const SDL_FRect at = textDestination(*rendered, c.values[0], c.values[1], c.align);
    const float pivotX = at.x + (static_cast<float>(originX_ + c.values[0] * scale_) - at.x);
    const double turn = c.values[2] * 3.14159265358979 / 180.0;  // counter-clockwise
    const double cosT = std::cos(turn), sinT = std::sin(turn);
    under.clear();
    int glyphPixels = 0;
    const auto* row0 = static_cast<const std::uint8_t*>(mask->pixels);
    for (int v = 0; v < mask->h; ++v) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(row0 + v * mask->pitch);
      for (int u = 0; u < mask->w; ++u) {
        if ((row[u] >> 24) < 128) continue;
        const double dx = at.x + u - pivotX, dy = v;
        const int px = static_cast<int>(std::lround(pivotX + dx * cosT + dy * sinT));
        const int py = static_cast<int>(std::lround(at.y - dx * sinT + dy * cosT));
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        const std::size_t at = static_cast<std::size_t>(py) * width + px;
        const std::uint32_t p = pixels[at];
        ++glyphPixels;
        if (distance(shown[at], p) < kMarkedDifference) continue;
        under.push_back(luminance((p >> 16) & 255, (p >> 8) & 255, p & 255));
      }
    }
    // A text mostly covered by what is drawn after it is not on show.
    if (under.empty() || 2 * static_cast<int>(under.size()) < glyphPixels) continue;
    std::nth_element(under.begin(), under.begin() + under.size() / 2, under.end());
    // An engraved text reads in its engraving's colour, which covers most of it.
    const Color ink =
        i + 1 < calls.size() && engraving[i + 1] ? calls[i + 1].colors[0] : c.colors[0];
    measured.push_back({text, ink, c.values[0], c.values[1],
                        contrast(luminance(ink.r, ink.g, ink.b), under[under.size() / 2]),
                        static_cast<int>(under.size())});
  }
  return measured;
}

}  // namespace platform
