// SdlCanvas's art: sprites and fonts loaded, pictures made and adopted as
// textures, and let go again to keep within the budget and the memory's goals.
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_thread.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iomanip>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <system_error>
#include <tuple>
#include <unordered_set>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/frames.h"
#include "platform/log.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_canvas_helpers.h"

namespace platform {

namespace {

int scaledSize(int size, double scale) {
  return std::max(1, static_cast<int>(std::lround(size * scale)));
}

std::string numberedFile(const SpriteInfo& info, int frame) {
  return std::string(info.file) + "_" + std::to_string(frame) + ".svg";
}

// The names of the folder's regular files (or links to one), read once: asking
// the file system about each of the catalogue's frames in turn cost a
// millisecond of every start.
std::unordered_set<std::string> filesIn(const std::filesystem::path& dir) {
  std::unordered_set<std::string> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    if (it->is_regular_file(ignored)) files.insert(it->path().filename().string());
  }
  return files;
}

// "<file>.svg" for a one-frame sprite (or "<file>_0.svg", as its artist may number
// it), else "<file>_<frame>.svg", or "<file>.svg" for every frame of a sprite
// whose frames are one picture that its object places (the wipes' curtain).
// `name` is the file found among `files`, or the one looked for when there is none.
bool findFrame(const std::unordered_set<std::string>& files, const SpriteInfo& info, int frame,
               std::string& name) {
  std::string single = std::string(info.file) + ".svg";
  auto found = [&](std::string looked) {
    name = std::move(looked);
    return files.contains(name);
  };
  if (info.frames == 1) return found(single) || found(numberedFile(info, 0));
  if (found(numberedFile(info, frame))) return true;
  if (!files.contains(single)) return false;
  return found(std::move(single));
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
  if (cache_ && art_.background()) lastRunsFirstFrame_ = cache_->firstFrame();
  startAtTheLastRunsScale();
  beginFirstArt(art.first);
  beginLastRunsFirstFrame();
  loadFontsInBackground(assetDir / "fonts", fonts);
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
  // The scale it guessed was right: the cache, which lists its whole folder to
  // learn it (a millisecond), is told once the first frame is shown.
  cacheToldTheScale_ = !cache_;
  if (makesAllArtFirst()) adoptAllArt();
  adoptArtReadWhileTheWindowOpened();
}

// The pictures the workers finished while the window opened become textures
// at once. The first large one (the backdrop, whose copy into its texture took
// a millisecond of the first frame) is copied on a thread of its own while the
// game starts, and the first frame takes it (takeFilledAside).
void SdlCanvas::adoptArtReadWhileTheWindowOpened() {
  if (!art_.background()) return;
  std::size_t job = 0;
  PreparedPicture picture;
  while (art_.takeFinished(job, picture)) {
    if (fillingAside_ || !beginFillingAside(jobs_[job], picture))
      adopt(jobs_[job], std::move(picture));
  }
}

namespace {

// The picture's kept pixels, rows without padding, put into `pixels` rows of
// `pitch` bytes: unpacked, or copied from the picture's own.
bool fillWith(const PreparedPicture& picture, void* pixels, int pitch) {
  const std::size_t row = 4 * static_cast<std::size_t>(picture.kept.w);
  if (!picture.pixels)
    return ArtCache::unpack(picture, pixels, static_cast<std::size_t>(pitch) * picture.kept.h);
  const SDL_Surface& from = *picture.pixels;
  for (int y = 0; y < from.h; ++y) {
    std::memcpy(static_cast<char*>(pixels) + static_cast<std::size_t>(y) * pitch,
                static_cast<const char*>(from.pixels) + static_cast<std::size_t>(y) * from.pitch,
                row);
  }
  return true;
}

}  // namespace

// False, with `picture` left as it was, when it is not one to fill aside: only
// a large picture, on the software renderer, whose streaming texture is all
// it holds (as one made from the picture's pixels would be).
bool SdlCanvas::beginFillingAside(const FrameRef& ref, PreparedPicture& picture) {
  const bool packed = !picture.packed.empty();
  const bool whole = picture.pixels && picture.pixels->format->format == kPictureFormat &&
                     picture.pixels->w == picture.kept.w && picture.pixels->h == picture.kept.h &&
                     !SDL_MUSTLOCK(picture.pixels.get());
  if (!unpacksIntoTextures_ || !picture.drawn || at(ref).made || !(packed || whole) ||
      picture.bytes() < 4LL * SvgRasteriser::kLargePixels)
    return false;
  void* pixels = nullptr;
  int pitch = 0;
  SdlPtr<SDL_Texture> texture = lockedTextureFor(picture, pixels, pitch);
  if (!texture) return false;
  fillingAside_ = std::make_unique<FillingAside>();
  FillingAside& aside = *fillingAside_;
  aside.ref = ref;
  aside.picture = std::move(picture);
  aside.texture = std::move(texture);
  aside.filler = std::thread(
      [&aside, pixels, pitch] { aside.filled = fillWith(aside.picture, pixels, pitch); });
  return true;
}

// Before anything looks at the art: the picture filled aside is adopted with
// its texture (or, had it not unpacked, as any other, which says why).
void SdlCanvas::takeFilledAside() {
  if (!fillingAside_) return;
  const std::unique_ptr<FillingAside> aside = std::move(fillingAside_);
  aside->filler.join();
  SDL_UnlockTexture(aside->texture.get());
  if (!aside->filled) aside->texture.reset();
  adopt(aside->ref, std::move(aside->picture), std::move(aside->texture));
}

SdlCanvas::~SdlCanvas() {
  if (fillingAside_) fillingAside_->filler.join();
  facesReady();
  if (cache_ && firstFrameNoted_ && firstFrameDrawn_ != lastRunsFirstFrame_)
    cache_->keepFirstFrame(firstFrameDrawn_);
  if (cache_) markDrawnInCache();
  texts_.clear();
  faces_.clear();
  for (const auto& [file, mapped] : fontFiles_) {
    if (mapped.data) ::munmap(mapped.data, mapped.size);
  }
  if (ttfStarted_) TTF_Quit();
}

void SdlCanvas::loadSprites(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites) {
  spriteInfo_.assign(sprites.begin(), sprites.end());
  frames_.resize(sprites.size());
  // A file read for frames of the same size is one picture, made once.
  std::map<std::tuple<std::string, int, int>, FrameRef> madeFrom;
  const std::unordered_set<std::string> files = filesIn(dir);
  for (std::size_t s = 0; s < sprites.size(); ++s) {
    const SpriteInfo& info = sprites[s];
    frames_[s].resize(static_cast<std::size_t>(std::max(info.frames, 0)));
    for (int f = 0; f < info.frames; ++f) {
      SpriteFrame& frame = frames_[s][static_cast<std::size_t>(f)];
      const FrameRef ref{s, static_cast<std::size_t>(f)};
      std::string name;
      if (!findFrame(files, info, f, name)) {
        logWarning("sprite " + std::string(info.name) + ": cannot read " + (dir / name).string());
        frame.broken = true;
        continue;
      }
      const auto [first, isNew] = madeFrom.try_emplace({name, info.width, info.height}, ref);
      if (!isNew) {
        frame.sameAs = first->second;
        continue;
      }
      frame.file = dir / name;
      frame.job = jobs_.size();
      jobs_.push_back(ref);
    }
  }
}

// Asked of the workers before the frame that draws them: the frame finds them
// made, or on their way.
void SdlCanvas::beginArt(SpriteId sprite, int frame) {
  SpriteFrame* picture = peekFrame(sprite, frame);
  if (!picture || picture->made || picture->broken || picture->waiting) return;
  art_.request(picture->job, jobFor(jobs_[picture->job]));
  picture->waiting = true;
}

void SdlCanvas::beginFirstArt(std::span<const SpriteId> sprites) {
  if (!art_.background()) return;
  for (const SpriteId sprite : sprites) beginArt(sprite, 0);
}

// The window most likely opens at the size it had last time: the art begun
// before it opens, and the faces, are made at the scale the last run's first
// frame drew at ("S <scale>", its first line). attach() corrects a wrong guess.
void SdlCanvas::startAtTheLastRunsScale() {
  if (!lastRunsFirstFrame_.starts_with("S ")) return;
  char* end = nullptr;
  const double scale = std::strtod(lastRunsFirstFrame_.c_str() + 2, &end);
  constexpr double kLeast = 0.1, kMost = 16;
  if (end != lastRunsFirstFrame_.c_str() + 2 && *end == '\n' && scale >= kLeast && scale <= kMost)
    scale_ = scale;
}

// What the last run's first frame drew is most likely what this one's draws
// (the title, with the same pictures and texts): its pictures are begun too,
// after firstArt, and its texts rendered as the faces open. A line each:
// "P <sprite> <frame>" or "T <face> <text>".
void SdlCanvas::beginLastRunsFirstFrame() {
  std::istringstream lines(lastRunsFirstFrame_);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line.substr(std::min<std::size_t>(2, line.size())));
    if (line.starts_with("T ")) {
      int face = 0;
      std::string text;
      if (words >> face && words.get() == ' ' && std::getline(words, text) && !text.empty())
        preRendered_.push_back({static_cast<FontId>(face), std::move(text), nullptr});
      continue;
    }
    std::string name;
    int frame = 0;
    if (!line.starts_with("P ") || !(words >> name >> frame)) continue;
    const auto named = std::find_if(spriteInfo_.begin(), spriteInfo_.end(),
                                    [&](const SpriteInfo& info) { return name == info.name; });
    // A sprite of another version is not there.
    if (named != spriteInfo_.end())
      beginArt(static_cast<SpriteId>(named - spriteInfo_.begin()), frame);
  }
}

// Kept by the cache as the game ends, for the next run to begin.
void SdlCanvas::noteFirstFrame(const std::vector<DrawList::Command>& calls) {
  firstFrameNoted_ = true;
  std::set<std::pair<SpriteId, int>> pictures;
  std::set<std::pair<FontId, std::string_view>> texts;
  std::ostringstream lines;
  lines << "S " << std::setprecision(17) << scale_ << '\n';
  for (const DrawList::Command& c : calls) {
    if (c.op == DrawList::Op::Text) {
      const std::string_view text = recording_.textOf(c);
      if (!text.empty() && text.find('\n') == std::string_view::npos &&
          texts.emplace(c.id, text).second)
        lines << "T " << c.id << ' ' << text << '\n';
      continue;
    }
    if (c.op != DrawList::Op::Sprite || c.id < 0 ||
        static_cast<std::size_t>(c.id) >= spriteInfo_.size())
      continue;
    const int count = static_cast<int>(frames_[static_cast<std::size_t>(c.id)].size());
    if (count == 0) continue;
    const int frame = ((c.frame % count) + count) % count;
    if (pictures.emplace(c.id, frame).second)
      lines << "P " << spriteInfo_[static_cast<std::size_t>(c.id)].name << ' ' << frame << '\n';
  }
  firstFrameDrawn_ = lines.str();
}

// FreeType reads a font file in small pieces as it opens a face: the fifteen
// faces take a few milliseconds, which the first frame need not wait for until
// it draws its first text. They open on a thread of their own meanwhile,
// where the art has threads too; a page has none, and opens them at once.
void SdlCanvas::loadFontsInBackground(const std::filesystem::path& dir,
                                      std::span<const FontInfo> fonts) {
  std::vector<FontInfo> list(fonts.begin(), fonts.end());
  if (!art_.background()) {
    loadFonts(dir, list, scale_);
    return;
  }
  fontLoader_ = std::thread(
      [this, dir, list = std::move(list), scale = scale_] { loadFonts(dir, list, scale); });
}

void SdlCanvas::facesReady() {
  if (fontLoader_.joinable()) fontLoader_.join();
}

// Opened from the file mapped into memory: through the file, FreeType's many
// small reads as it opens a face are each a seek and a read of the system
// (some ten thousand for the fifteen faces). Each file is mapped once for all
// its faces, and only the pages read take memory.
TTF_Font* SdlCanvas::openFace(const std::filesystem::path& file, int pixelSize) {
  auto [mapped, isNew] = fontFiles_.try_emplace(file.string());
  if (isNew) mapped->second = MappedFile::of(file);
  if (mapped->second.data) {
    if (SDL_RWops* bytes =
            SDL_RWFromConstMem(mapped->second.data, static_cast<int>(mapped->second.size)))
      return TTF_OpenFontRW(bytes, 1, pixelSize);
  }
  return TTF_OpenFont(file.c_str(), pixelSize);
}

SdlCanvas::MappedFile SdlCanvas::MappedFile::of(const std::filesystem::path& file) {
  MappedFile mapped;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return mapped;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0 &&
      info.st_size <= std::numeric_limits<int>::max()) {
    void* data =
        ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (data != MAP_FAILED) {
      mapped.data = data;
      mapped.size = static_cast<std::size_t>(info.st_size);
    }
  }
  ::close(fd);
  return mapped;
}

void SdlCanvas::loadFonts(const std::filesystem::path& dir, const std::vector<FontInfo>& fonts,
                          double scale) {
  // SDL keeps a thread's error text in storage of that thread, which it frees
  // only for threads of its own: this one frees it as it ends.
  struct ThreadStorage {
    ~ThreadStorage() { SDL_TLSCleanup(); }
  } storage;
  faces_.resize(fonts.size());
  if (TTF_Init() != 0) {
    logWarning(std::string("no text: SDL_ttf cannot start: ") + TTF_GetError());
    facesOpen_ = true;
    return;
  }
  ttfStarted_ = true;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    const std::filesystem::path file = dir / fonts[i].file;
    faces_[i].pixelSize = fonts[i].pixelSize;
    faces_[i].font.reset(openFace(file, scaledSize(fonts[i].pixelSize, scale)));
    if (!faces_[i].font) {
      logWarning("font " + std::string(fonts[i].name) + ": cannot open " + file.string() + ": " +
                 TTF_GetError());
    }
  }
  for (PreRenderedText& pre : preRendered_) {
    const std::size_t face = static_cast<std::size_t>(pre.face);
    if (face < faces_.size() && faces_[face].font)
      pre.surface.reset(
          TTF_RenderUTF8_Blended(faces_[face].font.get(), pre.text.c_str(), {255, 255, 255, 255}));
  }
  facesOpen_ = true;
}

void SdlCanvas::setScale(double scale) {
  if (scale == scale_) return;
  takeFilledAside();
  scale_ = scale;
  if (cache_) cache_->drawingAt(scale_);
  cacheToldTheScale_ = true;
  placeStage();
  texts_.clear();
  facesReady();
  preRendered_.clear();  // rendered at the old size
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
  takeFilledAside();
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

void SdlCanvas::adopt(const FrameRef& ref, PreparedPicture picture, SdlPtr<SDL_Texture> made) {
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
  frame.texture = made ? std::move(made) : textureOf(picture);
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
  void* pixels = nullptr;
  int pitch = 0;
  SdlPtr<SDL_Texture> texture = lockedTextureFor(picture, pixels, pitch);
  if (!texture) return nullptr;
  const bool unpacked = fillWith(picture, pixels, pitch);
  SDL_UnlockTexture(texture.get());
  if (!unpacked) {
    SDL_SetError("its entry in the art cache does not unpack");
    return nullptr;
  }
  return texture;
}

// A streaming texture of the picture's kept size, locked for its pixels to be
// put in; null when it cannot be made or locked, or its rows cannot take the
// picture's (packed pixels unpack only into rows without padding).
SdlPtr<SDL_Texture> SdlCanvas::lockedTextureFor(const PreparedPicture& picture, void*& pixels,
                                                int& pitch) {
  SdlPtr<SDL_Texture> texture(SDL_CreateTexture(
      renderer_, kPictureFormat, SDL_TEXTUREACCESS_STREAMING, picture.kept.w, picture.kept.h));
  if (!texture || SDL_LockTexture(texture.get(), nullptr, &pixels, &pitch) != 0) return nullptr;
  const int row = 4 * picture.kept.w;
  if (pitch < row || (!picture.packed.empty() && pitch != row)) {
    SDL_UnlockTexture(texture.get());
    SDL_SetError("its texture's rows cannot take the picture's");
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
  constexpr double kSecondsUnused = 2.0;
  constexpr auto kFramesUnused = static_cast<std::uint64_t>(frames(kSecondsUnused));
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
  takeFilledAside();
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const auto budget = static_cast<std::uint64_t>(seconds * SDL_GetPerformanceFrequency());
  std::size_t job = 0;
  PreparedPicture picture;
  while (SDL_GetPerformanceCounter() - start < budget && art_.takeFinished(job, picture)) {
    adopt(jobs_[job], std::move(picture));
  }
  noteStoredLate();
  // The first frame reaches the screen before the art of later ones is begun:
  // each picture made here costs its whole rasterising, however small the budget.
  if (artBetweenFrames_ && firstFrameShown_) makeNextArt(start, budget);
  firstFrameShown_ = true;
  if (!cacheToldTheScale_) {
    cache_->drawingAt(scale_);
    cacheToldTheScale_ = true;
  }
  // The first frame has taken the texts rendered for it; what it did not draw
  // goes once the faces have opened (never waited for here).
  if (!preRendered_.empty() && facesOpen_) {
    facesReady();
    preRendered_.clear();
  }
  if (releaseUnusedArt_) {
    releaseUnusedArt_ = false;
    if (cache_) markDrawnInCache();
    releaseArtNotDrawnThisFrame();
  }
  constexpr double kSecondsBetweenIdleChecks = 1.0;
  constexpr auto kIdleCheckEvery = static_cast<std::uint64_t>(frames(kSecondsBetweenIdleChecks));
  if (frameNumber_ - lastIdleCheck_ >= kIdleCheckEvery) {
    releaseArtNotDrawnLately();
    releaseTextsNotDrawnLately();
  }
  if (trimPending_) releaseSpareMemory();
}

// A large picture reaches the frame before the cache holds it: from then on
// it may go, as the cache can give it back.
void SdlCanvas::noteStoredLate() {
  std::size_t job = 0;
  std::string key;
  while (art_.takeStoredLate(job, key)) {
    if (job >= jobs_.size()) continue;
    SpriteFrame& frame = at(jobs_[job]);
    if (frame.made && frame.cacheKey == key) frame.inCache = true;
  }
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
  takeFilledAside();
  SpriteFrame* picture = peekFrame(sprite, frame);
  if (picture && !picture->made && !picture->broken && !picture->file.empty()) {
    const FrameRef ref = jobs_[picture->job];
    adopt(ref, art_.take(picture->job, jobFor(ref)));
  }
  return picture;
}

}  // namespace platform
