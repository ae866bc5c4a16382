// SdlCanvas's art: sprites and fonts loaded, pictures made and adopted as
// textures, and let go again to keep within the budget and the memory's goals.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <tuple>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/log.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_canvas_helpers.h"

namespace platform {

namespace {

int scaledSize(int size, double scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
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
      artBudgetBytes_(art.budgetBytes),
      mostArtBudgetBytes_(art.mostBudgetBytes) {
  vertices_.reserve(kMaxEllipseSegments + 1);
  indices_.reserve(kMaxEllipseSegments * 3);
  textBuffer_.reserve(256);
  loadSprites(assetDir / "sprites", sprites);
  loadFonts(assetDir / "fonts", fonts);
}

namespace {

// SDL's software renderer keeps a streaming texture's pixels in the texture
// itself, so what is unpacked into the locked texture is all it holds; other
// renderers would keep a copy beside it for as long as it lives.
bool locksIntoItsOwnPixels(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

void SdlCanvas::attach(SDL_Renderer* renderer, double scale) {
  renderer_ = renderer;
  unpacksIntoTextures_ = locksIntoItsOwnPixels(renderer);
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

// A large picture read back from the cache comes packed, to be unpacked into
// its texture; a small one is unpacked on the workers, off the game's thread.
SvgRasteriser::Job SdlCanvas::jobFor(const FrameRef& ref) {
  const SpriteFrame& frame = at(ref);
  const SpriteInfo& info = spriteInfo_[ref.sprite];
  SvgRasteriser::Job job{frame.broken ? std::filesystem::path() : frame.file,
                         scaledSize(info.width, scale_), scaledSize(info.height, scale_), scale_};
  job.packedFromCache = unpacksIntoTextures_ && static_cast<long long>(job.width) * job.height >=
                                                    SvgRasteriser::kLargePixels;
  return job;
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
  if (!picture.pixels && picture.packed.empty()) return;  // a frame with nothing on it
  frame.texture = textureOf(picture);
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

SdlPtr<SDL_Texture> SdlCanvas::textureOf(const PreparedPicture& picture) {
  if (picture.pixels) {
    return SdlPtr<SDL_Texture>(SDL_CreateTextureFromSurface(renderer_, picture.pixels.get()));
  }
  SdlPtr<SDL_Texture> texture(SDL_CreateTexture(
      renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, picture.kept.w, picture.kept.h));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  const bool unpacked =
      pitch == 4 * picture.kept.w &&
      ArtCache::unpack(picture, pixels, static_cast<std::size_t>(pitch) * picture.kept.h);
  SDL_UnlockTexture(texture.get());
  if (!unpacked) {
    SDL_SetError("its entry in the art cache does not unpack");
    return nullptr;
  }
  return texture;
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

// Texts go the same way: most of a game screen's are figures that change as
// it is played (the credits, the wins, the balls drawn), each then never drawn
// again, and at 1920 x 1280 those left behind held some 5 MB after a few
// minutes. A text drawn frame after frame unchanged is not looked up again
// (its footprint is the last frame's), so the frame just drawn marks its own.
void SdlCanvas::releaseTextsNotDrawnLately() {
  for (const DrawList::Command& c : last_.commands()) {
    if (c.op == DrawList::Op::Text) texts_.find(c.id, last_.textOf(c));
  }
  if (texts_.keepUsedSince(textChecks_.front()) > 0) trimPending_ = true;
  textChecks_.front() = textChecks_.back();
  textChecks_.back() = texts_.clock();
}

long long SdlCanvas::budgetAtScale() const {
  const auto grown = static_cast<long long>(static_cast<double>(artBudgetBytes_) * scale_ * scale_);
  return std::min(grown, mostArtBudgetBytes_);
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
  if (frameNumber_ - lastIdleCheck_ >= kIdleCheckEvery) {
    releaseArtNotDrawnLately();
    releaseTextsNotDrawnLately();
  }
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

}  // namespace platform
