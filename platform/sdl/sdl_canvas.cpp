/*
 * Records a frame's drawing calls and replays them through an SDL renderer. The public calls
 * append to recording_; drawRecorded() then gets their art ready, clears the target where needed
 * and hands each call to draw(), which cuts it to its region and picks the routine for its kind.
 * Logical coordinates become pixels through originX_, originY_ and scale_, so placeStage() has to
 * run after a change of bands and before the next drawing. Sprites and texts are copied from
 * textures, while gauges, rectangles and ellipses are drawn as plain shapes.
 */
#include "platform/sdl/sdl_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/sdl/sdl_canvas_helpers.h"

namespace platform {

namespace {

// Clamped first, as a value outside 0 to 1 would not fit the byte. 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t toByte(double unit) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0, 1.0) * 255.0));
}

// The difference is taken as an int, so mixing downwards works: 200 towards 100 at 0.25 gives 175.
// `t` has to lie within 0 to 1 for the result to fit.
std::uint8_t mix(std::uint8_t from, std::uint8_t to, double t) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

Color blend(Color from, Color to, double t) {
  return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

}  // namespace

// The places in `values` and `colors` depend on the kind of call, so each case has to read them in
// the order in which DrawList recorded them: v[2] is a sprite's alpha but a text's rotation.
void SdlCanvas::draw(const DrawList::Command& c) {
  clipTo(c.region);
  const auto& v = c.values;
  switch (c.op) {
    case DrawList::Op::Sprite:
      drawSprite(c.id, c.frame, v[0], v[1], v[2], v[3], v[4]);
      break;
    case DrawList::Op::Text:
      drawText(recording_.textOf(c), c.id, c.colors[0], v[0], v[1], c.align, v[2]);
      break;
    case DrawList::Op::Gauge:
      drawGauge(v[0], v[1], v[2], v[3], v[4], c.colors[0], c.colors[1], c.colors[2], c.colors[3]);
      break;
    case DrawList::Op::Ellipse:
      drawEllipse(v[0], v[1], v[2], v[3], c.colors[0]);
      break;
    case DrawList::Op::Rect:
      fill(v[0], v[1], v[2], v[3], c.colors[0]);
      break;
  }
}

// A backdrop drawn first, opaque and unscaled over the whole target, leaves
// nothing of a clear to see.
bool SdlCanvas::coveredByFirstCall() {
  const auto& calls = recording_.commands();
  // An empty frame is not covered, so it is cleared and does not keep the target's old pixels.
  if (calls.empty() || calls[0].op != DrawList::Op::Sprite) return false;
  const DrawList::Command& c = calls[0];
  const SpriteFrame* picture = frameFor(c.id, c.frame);
  // Alpha is compared as the byte drawSprite() will use, so 0.999, which rounds to 255, counts as
  // opaque here as it does there.
  if (!picture || !picture->texture || !picture->opaque || toByte(c.values[2]) != 255 ||
      c.values[3] != 1 || c.values[4] != 1) {
    return false;
  }
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  const SDL_FRect dst = spriteDestination(c.id, c.values[0], c.values[1], 1, 1);
  // Each edge has to reach the target's own. With a left band of 50 at scale 2, a picture that
  // fills just the stage starts at x = 100 and so does not cover.
  return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width) &&
         dst.y + dst.h >= static_cast<float>(height);
}

void SdlCanvas::drawRecorded() {
  const auto& calls = recording_.commands();
  // Kept index for index with the calls, and swapped together with them by keepAsLast() for the
  // next frame's comparison.
  footprints_.resize(calls.size());
  ++stats_.wholeFrames;
  if (cache_ && !firstFrameNoted_) noteFirstFrame(calls);
  makeArtFor(calls);
  if (!coveredByFirstCall()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  beginClipping({0, 0, frameWidth_, frameHeight_});
  for (std::size_t i = 0; i < calls.size(); ++i) {
    footprints_[i] = footprintOf(calls[i]);
    draw(calls[i]);
  }
  endClipping();
}

void SdlCanvas::setBands(const Bands& bands) {
  bands_ = bands;
  placeStage();
}

// The stage's first pixel in the frame, and the frame's size: the stage at
// the frame's scale with the bands round it.
void SdlCanvas::placeStage() {
  // Rounded to whole pixels, so the stage starts on a pixel's edge: a left band of 33.3 at scale
  // 1.5 is 49.95, hence 50. The stage's size is rounded up instead, so that a last, partly covered
  // pixel belongs to it.
  originX_ = std::lround(bands_.left * scale_);
  originY_ = std::lround(bands_.top * scale_);
  stageArea_ = {static_cast<int>(originX_), static_cast<int>(originY_),
                static_cast<int>(std::ceil(960 * scale_)),
                static_cast<int>(std::ceil(640 * scale_))};
  // Sums the parts as already rounded, so stage and bands fill the frame exactly. Bands of 50 on
  // both sides at scale 1.5 give 75 + 1440 + 75 = 1590 pixels.
  frameWidth_ = stageArea_.x + stageArea_.w + static_cast<int>(std::lround(bands_.right * scale_));
  frameHeight_ =
      stageArea_.y + stageArea_.h + static_cast<int>(std::lround(bands_.bottom * scale_));
}

SDL_Rect SdlCanvas::regionArea(Region region) const {
  return region == Region::Stage ? stageArea_ : SDL_Rect{0, 0, frameWidth_, frameHeight_};
}

// Takes the corners in either order, which mirrored sprites rely on. With the stage at pixel 75
// and scale 1.5, x from 30 to 10 becomes a box starting at 90 and 30 wide. Fractions of a pixel
// are kept.
SDL_FRect SdlCanvas::logicalBox(double x1, double y1, double x2, double y2) const {
  return {static_cast<float>(originX_ + std::min(x1, x2) * scale_),
          static_cast<float>(originY_ + std::min(y1, y2) * scale_),
          static_cast<float>(std::abs(x2 - x1) * scale_),
          static_cast<float>(std::abs(y2 - y1) * scale_)};
}

// Calls draw within `area` of the target, each also within its region.
void SdlCanvas::beginClipping(const SDL_Rect& area) {
  clipArea_ = area;
  clipping_ = true;
  clippedTo_.reset();
}

void SdlCanvas::clipTo(Region region) {
  // The clip rectangle is set only when the region changes. clippedTo_ is empty after
  // beginClipping(), which equals no region, so the first call sets it in any case. Outside
  // beginClipping() and endClipping() this does nothing.
  if (!clipping_ || clippedTo_ == region) return;
  clippedTo_ = region;
  const SDL_Rect clip = intersectionOf(clipArea_, regionArea(region));
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlCanvas::endClipping() {
  clipping_ = false;
  clippedTo_.reset();
  // The clip rectangle stays with the renderer, so left in place it would also cut what is drawn
  // into this target afterwards.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlCanvas::sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
                       double yscale) {
  recording_.sprite(sprite, frame, x, y, alpha, xscale, yscale);
  // Stamped while recording and not while drawing: a frame that repeats the last one need not be
  // drawn, yet its pictures are still in use and must not look idle.
  if (SpriteFrame* picture = peekFrame(sprite, frame)) picture->lastDrawn = frameNumber_;
}

void SdlCanvas::text(std::string_view text, FontId face, Color color, double x, double y,
                     Align align, double rotation) {
  // Dropped before recording, so a text that shows nothing cannot make two frames differ.
  if (text.empty() || color.a == 0) return;
  recording_.text(text, face, color, x, y, align, rotation);
}

void SdlCanvas::gauge(double x1, double y1, double x2, double y2, double percent, Color back,
                      Color empty, Color full, Color border) {
  recording_.gauge(x1, y1, x2, y2, percent, back, empty, full, border);
}

void SdlCanvas::ellipse(double x1, double y1, double x2, double y2, Color color) {
  recording_.ellipse(x1, y1, x2, y2, color);
}

void SdlCanvas::rect(double x1, double y1, double x2, double y2, Color color) {
  recording_.rect(x1, y1, x2, y2, color);
}

void SdlCanvas::drawSprite(SpriteId sprite, int frame, double x, double y, double alpha,
                           double xscale, double yscale) {
  SpriteFrame* picture = frameFor(sprite, frame);
  SDL_Texture* texture = picture ? picture->texture.get() : nullptr;
  if (!texture || alpha <= 0 || xscale == 0 || yscale == 0) return;
  // The texture holds just the kept part of the picture, so the destination is narrowed to match
  // it.
  const SDL_FRect dst =
      keptPartOf(*picture, spriteDestination(sprite, x, y, xscale, yscale), xscale < 0, yscale < 0);
  // The destination box has lost the sign of the scale, so the mirroring is passed to SDL
  // separately.
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  const std::uint8_t alphaByte = toByte(alpha);
  // Blending an opaque picture gives its own pixels: copying them is quicker.
  const bool copy = picture->opaque && alphaByte == SDL_ALPHA_OPAQUE;
  // Blend mode and alpha stay with the texture, which other calls may draw differently, so both
  // are set on every draw.
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, alphaByte);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// Where the kept part of a picture lands when the whole lands on `whole`; a
// mirrored picture has its part mirrored within the whole.
SDL_FRect SdlCanvas::keptPartOf(const SpriteFrame& picture, const SDL_FRect& whole, bool mirrored,
                                bool flipped) {
  // Output pixels for each picture pixel; the picture's size must not be zero. Take a picture 100
  // wide whose kept part starts at 10 and is 30 wide. Mirrored, that part starts at 100 - 40 = 60,
  // so in a box at x = 200 and 200 wide it lands at 320 and is 60 wide.
  const float across = whole.w / static_cast<float>(picture.pictureWidth);
  const float down = whole.h / static_cast<float>(picture.pictureHeight);
  const SDL_Rect& k = picture.kept;
  const int left = mirrored ? picture.pictureWidth - (k.x + k.w) : k.x;
  const int top = flipped ? picture.pictureHeight - (k.y + k.h) : k.y;
  return {whole.x + static_cast<float>(left) * across, whole.y + static_cast<float>(top) * down,
          static_cast<float>(k.w) * across, static_cast<float>(k.h) * down};
}

// Picture pixel u lands at x + (u - originX) * xscale, so a negative scale mirrors
// the picture about its origin.
SDL_FRect SdlCanvas::spriteDestination(SpriteId sprite, double x, double y, double xscale,
                                       double yscale) const {
  const SpriteInfo& info = spriteInfo_[static_cast<std::size_t>(sprite)];
  // With origin 20, width 100, x = 300 and a scale of -1, left is 320 and right is 220;
  // logicalBox() puts them back in order.
  const double left = x - info.originX * xscale;
  const double right = x + (info.width - info.originX) * xscale;
  const double top = y - info.originY * yscale;
  const double bottom = y + (info.height - info.originY) * yscale;
  return logicalBox(left, top, right, bottom);
}

SDL_FRect SdlCanvas::textDestination(const TextCache::Entry& rendered, double x, double y,
                                     Align align) const {
  // The anchor's offset and the text's size are already in output pixels, so only the position is
  // scaled. `y` is the top of the text.
  return {static_cast<float>(originX_ + x * scale_) - anchorOf(rendered, align),
          static_cast<float>(originY_ + y * scale_), static_cast<float>(rendered.width),
          static_cast<float>(rendered.height)};
}

SdlPtr<SDL_Surface> SdlCanvas::takePreRendered(std::string_view text, FontId face) {
  for (PreRenderedText& pre : preRendered_) {
    // The surface is handed over to the caller, and the last test passes over an entry whose
    // surface has already gone.
    if (pre.face == face && pre.text == text && pre.surface) return std::move(pre.surface);
  }
  return nullptr;
}

// Looks in the cache first, then among the surfaces the font loader prepared, and renders the text
// itself only when both fail. Returns null for an unknown face, a face that did not open or a text
// that cannot be shown.
const TextCache::Entry* SdlCanvas::renderedText(std::string_view text, FontId face) {
  facesReady();
  if (face < 0 || static_cast<std::size_t>(face) >= faces_.size()) return nullptr;
  TTF_Font* font = faces_[static_cast<std::size_t>(face)].font.get();
  if (!font) return nullptr;
  // An entry without a texture records an earlier failure, so it gives null and the text is not
  // rendered again.
  if (const TextCache::Entry* hit = texts_.find(face, text)) return hit->texture ? hit : nullptr;
  SdlPtr<SDL_Surface> surface = takePreRendered(text, face);
  if (!surface) {
    textBuffer_.assign(text);
    // Rendered in white because drawText() multiplies the colour in when copying; one cached
    // texture then serves every colour of the same text.
    surface.reset(TTF_RenderUTF8_Blended(font, textBuffer_.c_str(), {255, 255, 255, 255}));
    ++stats_.renderedTexts;
  }
  // A string that cannot be rendered stays cached as empty, so it is not retried every frame.
  TextCache::Entry& entry = texts_.insert(face, text);
  if (!surface) return nullptr;
  entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
  // Turned captions are resampled; the nearest pixel would give them jagged edges.
  SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
  entry.width = surface->w;
  entry.height = surface->h;
  return &entry;
}

void SdlCanvas::drawText(std::string_view text, FontId face, Color color, double x, double y,
                         Align align, double rotation) {
  const TextCache::Entry* rendered = renderedText(text, face);
  if (!rendered) return;
  SDL_Texture* texture = rendered->texture.get();
  // The texture is shared by all draws of this text in this face, so the last draw's colour and
  // alpha have to be replaced.
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const SDL_FRect dst = textDestination(*rendered, x, y, align);
  if (rotation == 0.0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // SDL turns clockwise; the game's angles run counter-clockwise about the anchor.
  const SDL_FPoint pivot{anchorOf(*rendered, align), 0.0f};
  // The pivot is measured from the destination's corner. textDestination() moved that corner left
  // by the anchor's offset, so the pivot falls on (x, y) itself: anchored 60 pixels in, the box
  // starts 60 left of x and turns about the point 60 from its edge.
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, &pivot, SDL_FLIP_NONE);
}

void SdlCanvas::fill(double x1, double y1, double x2, double y2, Color color) {
  if (color.a == 0) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  const SDL_FRect area = logicalBox(x1, y1, x2, y2);
  SDL_RenderFillRectF(renderer_, &area);
}

// A one-logical-pixel frame just inside the rectangle, its sides not overlapping so
// a translucent border blends evenly.
void SdlCanvas::outline(double x1, double y1, double x2, double y2, Color color) {
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  const double top = std::min(y1, y2), bottom = std::max(y1, y2);
  // At most half the rectangle, so that opposite sides meet and do not overlap in a thin one: 1.5
  // across gives two sides of 0.75.
  const double width = std::min(1.0, (right - left) / 2),
               height = std::min(1.0, (bottom - top) / 2);
  fill(left, top, right, top + height, color);
  fill(left, bottom - height, right, bottom, color);
  fill(left, top + height, left + width, bottom - height, color);
  fill(right - width, top + height, right, bottom - height, color);
}

void SdlCanvas::drawGauge(double x1, double y1, double x2, double y2, double percent, Color back,
                          Color empty, Color full, Color border) {
  // A percentage outside 0 to 100 is taken as the nearer end. The bar grows from the left
  // whichever way the corners came, and its colour moves from `empty` to `full` with it: 25
  // percent of a gauge from 40 to 240 fills up to 90, a quarter of the way between the colours.
  const double filled = std::clamp(percent, 0.0, 100.0) / 100.0;
  const double left = std::min(x1, x2), right = std::max(x1, x2);
  fill(left, y1, right, y2, back);
  if (filled > 0) fill(left, y1, left + (right - left) * filled, y2, blend(empty, full, filled));
  outline(left, y1, right, y2, border);
}

void SdlCanvas::drawEllipse(double x1, double y1, double x2, double y2, Color color) {
  const auto cx = static_cast<float>(originX_ + (x1 + x2) / 2 * scale_);
  const auto cy = static_cast<float>(originY_ + (y1 + y2) / 2 * scale_);
  const double rx = std::abs(x2 - x1) / 2 * scale_, ry = std::abs(y2 - y1) / 2 * scale_;
  if (rx <= 0 || ry <= 0 || color.a == 0) return;
  // About one rim point every six output pixels keeps the edge smooth at any size.
  const auto segments =
      std::clamp<std::size_t>(static_cast<std::size_t>((rx + ry) / 2), 24, kMaxEllipseSegments);
  const SDL_Color tint{color.r, color.g, color.b, color.a};
  // Cleared and refilled for each ellipse, which reuses the memory the buffers already hold.
  vertices_.clear();
  indices_.clear();
  // Vertex 0 is the centre, and the rim points follow from 1. Each triangle joins the centre to
  // two neighbouring rim points.
  vertices_.push_back({{cx, cy}, tint, {0, 0}});
  for (std::size_t i = 0; i < segments; ++i) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(i) / segments;
    vertices_.push_back({{cx + static_cast<float>(rx * std::cos(angle)),
                          cy + static_cast<float>(ry * std::sin(angle))},
                         tint,
                         {0, 0}});
    indices_.push_back(0);
    indices_.push_back(static_cast<int>(1 + i));
    // The remainder closes the ring: with 24 segments the last triangle is 0, 24, 1.
    indices_.push_back(static_cast<int>(1 + (i + 1) % segments));
  }
  // Geometry without a texture takes the renderer's draw blend mode, so a translucent ellipse
  // needs it set here.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace platform
