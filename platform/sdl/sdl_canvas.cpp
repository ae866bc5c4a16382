#include "platform/sdl/sdl_canvas.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <system_error>
#include <tuple>

#ifdef __GLIBC__
#include <malloc.h>
#endif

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

// Where a line of text is held, from its left edge.
float anchorOf(const TextCache::Entry& rendered, Align align) {
  const auto width = static_cast<float>(rendered.width);
  return align == Align::Left ? 0.0f : align == Align::Center ? width / 2 : width;
}

// The whole output pixels `area` reaches into, and `pad` more on every side
// for the filtering of a picture placed between pixels.
SDL_Rect pixelsOf(const SDL_FRect& area, int pad) {
  const int left = static_cast<int>(std::floor(area.x)) - pad;
  const int top = static_cast<int>(std::floor(area.y)) - pad;
  const int right = static_cast<int>(std::ceil(area.x + area.w)) + pad;
  const int bottom = static_cast<int>(std::ceil(area.y + area.h)) + pad;
  return {left, top, right - left, bottom - top};
}

SDL_Rect intersectionOf(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect both{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &both)) return {0, 0, 0, 0};
  return both;
}

// The box around `area` turned by `degrees` either way about `pivot`.
SDL_FRect turnedBox(const SDL_FRect& area, SDL_FPoint pivot, double degrees) {
  float left = pivot.x, top = pivot.y, right = pivot.x, bottom = pivot.y;
  for (const double way : {1.0, -1.0}) {
    const double turn = way * degrees * std::numbers::pi / 180;
    const double c = std::cos(turn), s = std::sin(turn);
    for (const float cx : {area.x, area.x + area.w}) {
      for (const float cy : {area.y, area.y + area.h}) {
        const double dx = cx - pivot.x, dy = cy - pivot.y;
        const auto px = static_cast<float>(pivot.x + dx * c - dy * s);
        const auto py = static_cast<float>(pivot.y + dx * s + dy * c);
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
      }
    }
  }
  return {left, top, right - left, bottom - top};
}

std::filesystem::path numberedFile(const std::filesystem::path& dir, const SpriteInfo& info,
                                   int frame) {
  return dir / (std::string(info.file) + "_" + std::to_string(frame) + ".svg");
}

bool isFile(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(file, ignored);
}

// "<file>.svg" for a one-frame sprite (or "<file>_0.svg", as its artist may number
// it), else "<file>_<frame>.svg", or "<file>.svg" for every frame of a sprite
// whose frames are one picture that its object places (the wipes' curtain).
// `file` is the file found, or the one looked for when there is none.
bool findFrame(const std::filesystem::path& dir, const SpriteInfo& info, int frame,
               std::filesystem::path& file) {
  const std::filesystem::path single = dir / (std::string(info.file) + ".svg");
  if (info.frames == 1) {
    file = single;
    if (isFile(file)) return true;
    file = numberedFile(dir, info, 0);
    return isFile(file);
  }
  file = numberedFile(dir, info, frame);
  if (isFile(file)) return true;
  if (!isFile(single)) return false;
  file = single;
  return true;
}

}  // namespace

namespace {

// Pictures are made on the workers and freed on the game's thread; with arenas
// of their own the workers' threads would keep what was freed (some 20 MB), so
// the process allocates from one. Set before the first worker starts. Pictures
// come and go as screens change: each is mapped on its own and goes back to
// the system when freed, instead of glibc raising its threshold after the
// first such free and leaving them to fragment the heap.
int inOneArena(int workers) {
#ifdef __GLIBC__
  if (workers > 0) mallopt(M_ARENA_MAX, 1);
  constexpr int kOwnMappingFrom = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif
  return workers;
}

}  // namespace

SdlCanvas::SdlCanvas(const std::filesystem::path& assetDir, std::span<const SpriteInfo> sprites,
                     std::span<const FontInfo> fonts, ArtMaking art)
    : cache_(art.cacheFolder.empty()
                 ? std::nullopt
                 : std::optional<ArtCache>(std::in_place, art.cacheFolder, art.cacheUse)),
      art_(inOneArena(art.workers), cache_ ? &*cache_ : nullptr),
      artBetweenFrames_(art.betweenFrames && art.workers == 0),
      artBudgetBytes_(art.budgetBytes) {
  vertices_.reserve(kMaxEllipseSegments + 1);
  indices_.reserve(kMaxEllipseSegments * 3);
  textBuffer_.reserve(256);
  loadSprites(assetDir / "sprites", sprites);
  loadFonts(assetDir / "fonts", fonts);
}

void SdlCanvas::attach(SDL_Renderer* renderer, double scale) {
  renderer_ = renderer;
  if (scale != scale_) {
    setScale(scale);
    return;
  }
  if (cache_) cache_->drawingAt(scale_);
  if (makesAllArtFirst()) adoptAllArt();
}

SdlCanvas::~SdlCanvas() {
  if (cache_) markDrawnInCache();
  texts_.clear();
  faces_.clear();
  if (ttfStarted_) TTF_Quit();
}

void SdlCanvas::loadSprites(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites) {
  spriteInfo_.assign(sprites.begin(), sprites.end());
  frames_.resize(sprites.size());
  // A file read for frames of the same size is one picture, made once.
  std::map<std::tuple<std::filesystem::path, int, int>, FrameRef> madeFrom;
  for (std::size_t s = 0; s < sprites.size(); ++s) {
    const SpriteInfo& info = sprites[s];
    frames_[s].resize(static_cast<std::size_t>(std::max(info.frames, 0)));
    for (int f = 0; f < info.frames; ++f) {
      SpriteFrame& frame = frames_[s][static_cast<std::size_t>(f)];
      const FrameRef ref{s, static_cast<std::size_t>(f)};
      std::filesystem::path file;
      if (!findFrame(dir, info, f, file)) {
        logWarning("sprite " + std::string(info.name) + ": cannot read " + file.string());
        frame.broken = true;
        continue;
      }
      const auto [first, isNew] = madeFrom.try_emplace({file, info.width, info.height}, ref);
      if (!isNew) {
        frame.sameAs = first->second;
        continue;
      }
      frame.file = std::move(file);
      frame.job = jobs_.size();
      jobs_.push_back(ref);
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
  if (cache_) cache_->drawingAt(scale_);
  placeStage();
  texts_.clear();
  for (Face& face : faces_) {
    if (face.font) TTF_SetFontSize(face.font.get(), scaledSize(face.pixelSize, scale_));
  }
  rasteriseAll();
}

// The art at a new scale is made again as frames draw it; without workers or
// a way to make it between frames, all at once.
void SdlCanvas::rasteriseAll() {
  art_.dropAll();
  for (const FrameRef& ref : jobs_) {
    SpriteFrame& frame = at(ref);
    stats_.artBytes -= frame.bytes;
    frame.texture.reset();
    frame.bytes = 0;
    frame.made = frame.waiting = false;
  }
  nextToMake_ = 0;
  if (makesAllArtFirst() && renderer_) adoptAllArt();
}

SvgRasteriser::Job SdlCanvas::jobFor(const FrameRef& ref) {
  const SpriteFrame& frame = at(ref);
  const SpriteInfo& info = spriteInfo_[ref.sprite];
  return {frame.broken ? std::filesystem::path() : frame.file, scaledSize(info.width, scale_),
          scaledSize(info.height, scale_), scale_};
}

// The art a frame needs is asked of the workers first, then made here where no
// worker is busy with it, so the wait for those they are making overlaps that
// work.
void SdlCanvas::makeArtFor(const std::vector<DrawList::Command>& calls) {
  if (releaseUnusedArt_) releaseWhatTheNewScreenDoesNotDraw(calls);
  bool missing = false;
  for (const DrawList::Command& c : calls) {
    if (c.op != DrawList::Op::Sprite) continue;
    SpriteFrame* frame = peekFrame(c.id, c.frame);
    if (!frame || frame->made || frame->broken) continue;
    missing = true;
    if (art_.background() && !frame->waiting) {
      art_.request(frame->job, jobFor(jobs_[frame->job]));
      frame->waiting = true;
    }
  }
  if (!missing) return;
  PreparedPicture picture;
  for (const DrawList::Command& c : calls) {
    if (c.op != DrawList::Op::Sprite) continue;
    const SpriteFrame* frame = peekFrame(c.id, c.frame);
    if (!frame || frame->made || frame->broken) continue;
    const FrameRef& ref = jobs_[frame->job];
    if (art_.takeUnlessBusy(frame->job, jobFor(ref), picture)) adopt(ref, std::move(picture));
  }
}

void SdlCanvas::adoptAllArt() {
  for (std::size_t job = 0; job < jobs_.size(); ++job) {
    const SpriteFrame& frame = at(jobs_[job]);
    if (!frame.made && !frame.broken) adopt(jobs_[job], art_.take(job, jobFor(jobs_[job])));
  }
  releaseSpareMemory();
}

void SdlCanvas::adopt(const FrameRef& ref, PreparedPicture picture) {
  SpriteFrame& frame = at(ref);
  const SpriteInfo& info = spriteInfo_[ref.sprite];
  frame.waiting = false;
  if (frame.made) return;  // a second picture of the same request, made meanwhile
  if (!picture.drawn) {
    logWarning("sprite " + std::string(info.name) + ": cannot draw its SVG: " + IMG_GetError());
    frame.broken = true;  // warn once, not on every change of scale
    return;
  }
  frame.made = true;
  frame.inCache = picture.cached;
  frame.cacheKey = std::move(picture.cacheKey);
  frame.pictureWidth = picture.width;
  frame.pictureHeight = picture.height;
  frame.kept = picture.kept;
  frame.opaque = picture.opaque;
  ++stats_.rasterisedFrames;
  if (picture.fromCache) ++stats_.cachedFrames;
  if (!picture.pixels) return;  // a frame with nothing on it draws nothing
  frame.texture.reset(SDL_CreateTextureFromSurface(renderer_, picture.pixels.get()));
  if (!frame.texture) {
    logWarning("sprite " + std::string(info.name) + ": cannot make its texture: " + SDL_GetError());
    frame.broken = true;
    frame.made = false;
    return;
  }
  frame.bytes = picture.bytes();
  stats_.artBytes += frame.bytes;
  SDL_SetTextureBlendMode(frame.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(frame.texture.get(), SDL_ScaleModeLinear);
  keepWithinBudget();
}

void SdlCanvas::release(SpriteFrame& frame) {
  stats_.artBytes -= frame.bytes;
  frame.texture.reset();
  frame.bytes = 0;
  frame.made = false;
  ++stats_.releasedFrames;
  trimPending_ = true;
}

// Only what the cache can give back goes; the frame being drawn keeps its own.
void SdlCanvas::releaseArtNotDrawnThisFrame() {
  for (const FrameRef& ref : jobs_) {
    SpriteFrame& frame = at(ref);
    if (frame.made && frame.inCache && frame.lastDrawn != frameNumber_) release(frame);
  }
}

// A new screen's first frame lets the last screen's art and texts go before
// its own are made, so the two screens' pictures are never held at once.
void SdlCanvas::releaseWhatTheNewScreenDoesNotDraw(const std::vector<DrawList::Command>& calls) {
  releaseUnusedArt_ = false;
  // The cache learns what the screen left drew before its pictures go, so
  // that its least recently drawn entries are the ones it drops.
  if (cache_) markDrawnInCache();
  releaseArtNotDrawnThisFrame();
  texts_.markUnused();
  for (const DrawList::Command& c : calls) {
    if (c.op == DrawList::Op::Text) texts_.find(c.id, recording_.textOf(c));
  }
  texts_.keepUsed();
  trimPending_ = true;
}

// Art that no frame has drawn for two seconds goes as a left screen's does:
// within a screen, what only a moment shows (a bonus round's doors and
// figures once the round is done, a wipe's curtain). Animations cycle well
// within that time, so they keep their pictures.
void SdlCanvas::releaseArtNotDrawnLately() {
  constexpr std::uint64_t kFramesUnused = 2 * 60;
  lastIdleCheck_ = frameNumber_;
  for (const FrameRef& ref : jobs_) {
    SpriteFrame& frame = at(ref);
    if (frame.made && frame.inCache && frame.bytes > 0 &&
        frameNumber_ - frame.lastDrawn > kFramesUnused) {
      if (cache_ && frame.lastDrawn > markedUpTo_) cache_->markDrawn(frame.cacheKey);
      release(frame);
    }
  }
}

long long SdlCanvas::budgetAtScale() const {
  return static_cast<long long>(static_cast<double>(artBudgetBytes_) * scale_ * scale_);
}

// The least recently drawn pictures go first, never one the current frame draws.
void SdlCanvas::keepWithinBudget() {
  while (stats_.artBytes > budgetAtScale()) {
    SpriteFrame* oldest = nullptr;
    for (const FrameRef& ref : jobs_) {
      SpriteFrame& frame = at(ref);
      if (!frame.made || !frame.inCache || frame.bytes == 0 || frame.lastDrawn == frameNumber_)
        continue;
      if (!oldest || frame.lastDrawn < oldest->lastDrawn) oldest = &frame;
    }
    if (!oldest) return;
    release(*oldest);
  }
}

// A full cache lets the entries drawn least recently go first. Reading an
// entry marks it, but a picture kept as a texture is drawn long after it was
// read: what a screen drew is marked as it is left, and as the game ends.
void SdlCanvas::markDrawnInCache() {
  for (const FrameRef& ref : jobs_) {
    const SpriteFrame& frame = at(ref);
    if (frame.inCache && frame.lastDrawn > markedUpTo_) cache_->markDrawn(frame.cacheKey);
  }
  markedUpTo_ = frameNumber_;
}

void SdlCanvas::adoptFinishedArt(double seconds) {
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const auto budget = static_cast<std::uint64_t>(seconds * SDL_GetPerformanceFrequency());
  std::size_t job = 0;
  PreparedPicture picture;
  while (SDL_GetPerformanceCounter() - start < budget && art_.takeFinished(job, picture)) {
    adopt(jobs_[job], std::move(picture));
  }
  // The first frame reaches the screen before the art of later ones is begun:
  // each picture made here costs its whole rasterising, however small the budget.
  if (artBetweenFrames_ && firstFrameShown_) makeNextArt(start, budget);
  firstFrameShown_ = true;
  if (releaseUnusedArt_) {
    releaseUnusedArt_ = false;
    if (cache_) markDrawnInCache();
    releaseArtNotDrawnThisFrame();
  }
  constexpr std::uint64_t kIdleCheckEvery = 60;
  if (frameNumber_ - lastIdleCheck_ >= kIdleCheckEvery) releaseArtNotDrawnLately();
  if (trimPending_) releaseSpareMemory();
}

void SdlCanvas::makeNextArt(std::uint64_t start, std::uint64_t budget) {
  bool madeOne = false;
  while (nextToMake_ < jobs_.size() && (!madeOne || SDL_GetPerformanceCounter() - start < budget)) {
    const std::size_t job = nextToMake_++;
    const SpriteFrame& frame = at(jobs_[job]);
    if (frame.made || frame.broken) continue;
    adopt(jobs_[job], art_.take(job, jobFor(jobs_[job])));
    madeOne = true;
  }
}

// Freed pictures leave the allocator holding their memory; it goes back to
// the system once textures have gone.
void SdlCanvas::releaseSpareMemory() {
  trimPending_ = false;
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

SdlCanvas::SpriteFrame* SdlCanvas::peekFrame(SpriteId sprite, int frame) {
  if (sprite < 0 || static_cast<std::size_t>(sprite) >= frames_.size()) return nullptr;
  auto& frames = frames_[static_cast<std::size_t>(sprite)];
  if (frames.empty()) return nullptr;
  // Animation counters run on past the last frame; they wrap as they would on screen.
  const int count = static_cast<int>(frames.size());
  const int index = ((frame % count) + count) % count;
  SpriteFrame& picture = frames[static_cast<std::size_t>(index)];
  return picture.sameAs ? &at(*picture.sameAs) : &picture;
}

SdlCanvas::SpriteFrame* SdlCanvas::frameFor(SpriteId sprite, int frame) {
  SpriteFrame* picture = peekFrame(sprite, frame);
  if (picture && !picture->made && !picture->broken && !picture->file.empty()) {
    const FrameRef ref = jobs_[picture->job];
    adopt(ref, art_.take(picture->job, jobFor(ref)));
  }
  return picture;
}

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
  if (calls.empty() || calls[0].op != DrawList::Op::Sprite) return false;
  const DrawList::Command& c = calls[0];
  const SpriteFrame* picture = frameFor(c.id, c.frame);
  if (!picture || !picture->texture || !picture->opaque || toByte(c.values[2]) != 255 ||
      c.values[3] != 1 || c.values[4] != 1) {
    return false;
  }
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
  const SDL_FRect dst = spriteDestination(c.id, c.values[0], c.values[1], 1, 1);
  return dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= static_cast<float>(width) &&
         dst.y + dst.h >= static_cast<float>(height);
}

void SdlCanvas::drawRecorded() {
  const auto& calls = recording_.commands();
  footprints_.resize(calls.size());
  ++stats_.wholeFrames;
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

// Calls that match keep their footprints; every other call's old and new
// footprints have changed. Lists of one length are matched call by call, else
// by their common start and end, all between them changed.
void SdlCanvas::findChanges(ChangedAreas& changes) {
  changes.clear();
  const auto& now = recording_.commands();
  const std::size_t count = now.size(), before = last_.commands().size();
  makeArtFor(now);
  footprints_.resize(count);
  auto same = [&](std::size_t i, std::size_t j) {
    if (!DrawList::sameCall(recording_, i, last_, j)) return false;
    footprints_[i] = lastFootprints_[j];
    return true;
  };
  auto changed = [&](std::size_t i) {
    footprints_[i] = footprintOf(now[i]);
    changes.add(footprints_[i].box);
  };
  if (count == before) {
    for (std::size_t i = 0; i < count; ++i) {
      if (same(i, i)) continue;
      changes.add(lastFootprints_[i].box);
      changed(i);
    }
    return;
  }
  const std::size_t shorter = std::min(count, before);
  std::size_t head = 0, tail = 0;
  while (head < shorter && same(head, head)) ++head;
  while (tail < shorter - head && same(count - 1 - tail, before - 1 - tail)) ++tail;
  for (std::size_t j = head; j < before - tail; ++j) changes.add(lastFootprints_[j].box);
  for (std::size_t i = head; i < count - tail; ++i) changed(i);
}

void SdlCanvas::widenForWholeCalls(ChangedAreas& changes) const {
  for (bool grew = true; grew;) {
    grew = false;
    for (const Footprint& f : footprints_) {
      if (f.whole && changes.touches(f.box) && !changes.contains(f.box)) {
        changes.add(f.box);
        grew = true;
      }
    }
  }
}

void SdlCanvas::drawRecordedWithin(ChangedAreas& changes) {
  widenForWholeCalls(changes);
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  changes.clipTo({0, 0, width, height});
  ++stats_.partFrames;
  const auto& calls = recording_.commands();
  for (const SDL_Rect& area : changes.areas()) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
    beginClipping(area);
    for (std::size_t i = 0; i < calls.size(); ++i) {
      if (SDL_HasIntersection(&footprints_[i].box, &area)) draw(calls[i]);
    }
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
  originX_ = std::lround(bands_.left * scale_);
  originY_ = std::lround(bands_.top * scale_);
  stageArea_ = {static_cast<int>(originX_), static_cast<int>(originY_),
                static_cast<int>(std::ceil(960 * scale_)), static_cast<int>(std::ceil(640 * scale_))};
  frameWidth_ = stageArea_.x + stageArea_.w + static_cast<int>(std::lround(bands_.right * scale_));
  frameHeight_ = stageArea_.y + stageArea_.h + static_cast<int>(std::lround(bands_.bottom * scale_));
}

SDL_Rect SdlCanvas::regionArea(Region region) const {
  return region == Region::Stage ? stageArea_ : SDL_Rect{0, 0, frameWidth_, frameHeight_};
}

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
  if (!clipping_ || clippedTo_ == region) return;
  clippedTo_ = region;
  const SDL_Rect clip = intersectionOf(clipArea_, regionArea(region));
  SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlCanvas::endClipping() {
  clipping_ = false;
  clippedTo_.reset();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// What a call can touch, cut to its region: a stage call that reaches past
// the stage's edge changes nothing in the bands.
SdlCanvas::Footprint SdlCanvas::footprintOf(const DrawList::Command& c) {
  Footprint f = uncutFootprintOf(c);
  f.box = intersectionOf(f.box, regionArea(c.region));
  return f;
}

SdlCanvas::Footprint SdlCanvas::uncutFootprintOf(const DrawList::Command& c) {
  const auto& v = c.values;
  switch (c.op) {
    case DrawList::Op::Sprite:
      return spriteFootprint(c);
    case DrawList::Op::Text:
      return textFootprint(c);
    case DrawList::Op::Ellipse:
    case DrawList::Op::Gauge:
    case DrawList::Op::Rect:
      break;
  }
  return {pixelsOf(logicalBox(v[0], v[1], v[2], v[3]), 1), false};
}

SdlCanvas::Footprint SdlCanvas::spriteFootprint(const DrawList::Command& c) {
  const auto& v = c.values;
  const SpriteFrame* picture = frameFor(c.id, c.frame);
  if (!picture || !picture->texture || v[2] <= 0 || v[3] == 0 || v[4] == 0) return {};
  const SDL_FRect dst = spriteDestination(c.id, v[0], v[1], v[3], v[4]);
  const bool oneToOne = static_cast<int>(dst.w) == picture->pictureWidth &&
                        static_cast<int>(dst.h) == picture->pictureHeight;
  return {pixelsOf(dst, 1), !oneToOne};
}

SdlCanvas::Footprint SdlCanvas::textFootprint(const DrawList::Command& c) {
  const TextCache::Entry* rendered = renderedText(recording_.textOf(c), c.id);
  if (!rendered) return {};
  const auto& v = c.values;
  const SDL_FRect dst = textDestination(*rendered, v[0], v[1], c.align);
  if (v[2] == 0) return {pixelsOf(dst, 1), false};
  const SDL_FPoint pivot{dst.x + anchorOf(*rendered, c.align), dst.y};
  return {pixelsOf(turnedBox(dst, pivot, v[2]), 2), false};
}

void SdlCanvas::sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
                       double yscale) {
  recording_.sprite(sprite, frame, x, y, alpha, xscale, yscale);
  if (SpriteFrame* picture = peekFrame(sprite, frame)) picture->lastDrawn = frameNumber_;
}

void SdlCanvas::text(std::string_view text, FontId face, Color color, double x, double y,
                     Align align, double rotation) {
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
  const SDL_FRect dst =
      keptPartOf(*picture, spriteDestination(sprite, x, y, xscale, yscale), xscale < 0, yscale < 0);
  const int flip = (xscale < 0 ? SDL_FLIP_HORIZONTAL : 0) | (yscale < 0 ? SDL_FLIP_VERTICAL : 0);
  const std::uint8_t alphaByte = toByte(alpha);
  // Blending an opaque picture gives its own pixels: copying them is quicker.
  const bool copy = picture->opaque && alphaByte == SDL_ALPHA_OPAQUE;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(texture, alphaByte);
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, 0.0, nullptr,
                    static_cast<SDL_RendererFlip>(flip));
}

// Where the kept part of a picture lands when the whole lands on `whole`; a
// mirrored picture has its part mirrored within the whole.
SDL_FRect SdlCanvas::keptPartOf(const SpriteFrame& picture, const SDL_FRect& whole, bool mirrored,
                                bool flipped) {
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
  const double left = x - info.originX * xscale;
  const double right = x + (info.width - info.originX) * xscale;
  const double top = y - info.originY * yscale;
  const double bottom = y + (info.height - info.originY) * yscale;
  return logicalBox(left, top, right, bottom);
}

SDL_FRect SdlCanvas::textDestination(const TextCache::Entry& rendered, double x, double y,
                                     Align align) const {
  return {static_cast<float>(originX_ + x * scale_) - anchorOf(rendered, align),
          static_cast<float>(originY_ + y * scale_), static_cast<float>(rendered.width),
          static_cast<float>(rendered.height)};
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
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  const SDL_FRect dst = textDestination(*rendered, x, y, align);
  if (rotation == 0.0) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    return;
  }
  // SDL turns clockwise; the game's angles run counter-clockwise about the anchor.
  const SDL_FPoint pivot{anchorOf(*rendered, align), 0.0f};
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
  const double width = std::min(1.0, (right - left) / 2),
               height = std::min(1.0, (bottom - top) / 2);
  fill(left, top, right, top + height, color);
  fill(left, bottom - height, right, bottom, color);
  fill(left, top + height, left + width, bottom - height, color);
  fill(right - width, top + height, right, bottom - height, color);
}

void SdlCanvas::drawGauge(double x1, double y1, double x2, double y2, double percent, Color back,
                          Color empty, Color full, Color border) {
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

}  // namespace platform
