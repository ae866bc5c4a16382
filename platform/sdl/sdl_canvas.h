#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/changed_areas.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/svg_rasteriser.h"
#include "platform/sdl/text_cache.h"

namespace platform {

// Where and when the art is rasterised.
struct ArtMaking {
  int workers = 0;             // threads making it in the background
  bool betweenFrames = false;  // without workers: a little each frame, not all at once
  // Where rasterised art is kept on disk (ArtCache); empty: nowhere. A picture
  // the cache cannot hold is kept once made, as making it again would cost as
  // much as the first time.
  std::filesystem::path cacheFolder;
  // ReadOnly for the page's pre-made title art, where a picture written would
  // be a second copy in memory; PageArt for the tool that makes it.
  ArtCache::Use cacheUse = ArtCache::Use::Game;
  // The most the art's textures may hold while pictures not drawn in the
  // current frame can go, at one pixel per logical pixel: it grows with the
  // area of the drawing scale, as the pictures do (a screen's art is well
  // under it), up to `mostBudgetBytes`. Past that a frame keeps what it draws
  // and little else: a bonus round's backdrop, doors and banner frames took
  // 28 MB at 1920 x 1280, where the budget would have grown to 48 MB.
  long long budgetBytes = 12LL << 20;
  // Begun on the workers at once, at the scale the canvas starts with (see
  // SdlOptions::firstArt).
  std::span<const SpriteId> first;
  long long mostBudgetBytes = 24LL << 20;
};

// Draws the game's calls with an SDL renderer. A frame's calls are kept until
// they are drawn into whatever target is bound, so a frame that repeats the last
// one drawn need not be drawn at all, and one that differs in a few places need
// only be drawn again there. The target has `scale` pixels per logical pixel;
// art and faces are rasterised at that resolution so nothing is blurred by
// scaling up.
class SdlCanvas final : public Canvas {
 public:
  static constexpr std::size_t kTextCacheSize = 384;

  // What the canvas did, so tests can see that work is not repeated.
  struct Stats {
    int rasterisedFrames = 0;  // SVG frames turned into textures
    int cachedFrames = 0;      // of them, read back from the art cache
    int renderedTexts = 0;     // strings run through the font renderer by frames
    int wholeFrames = 0;       // frames drawn whole
    int partFrames = 0;        // frames drawn again where they changed
    int releasedFrames = 0;    // textures let go, to be read back from the cache
    long long artBytes = 0;    // held by the art's textures now
  };

  // Finds every SVG frame of the catalogue and opens its faces; a missing file
  // logs one warning and then draws nothing. A picture is made when a frame
  // first draws it: read from the art cache when it is there, else rasterised
  // (on the workers while the frame makes what they are not busy with) and
  // stored; only pictures a frame draws are stored. With a cache, pictures a
  // frame does not draw go when the screen changes (before the new screen's
  // are made, with the texts it does not draw), when no frame has drawn them
  // for a few seconds (a bonus round's doors once it is done) or the art
  // outgrows its budget, and the cache is told which were drawn. Without workers or a
  // cache, attach() makes it all, or with `betweenFrames` adoptFinishedArt()
  // makes it a little at a time.
  SdlCanvas(const std::filesystem::path& assetDir, std::span<const SpriteInfo> sprites,
            std::span<const FontInfo> fonts, ArtMaking art = {});
  // Draws with `renderer` from now on, into targets of `scale` pixels per
  // logical pixel.
  void attach(SDL_Renderer* renderer, double scale);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  // Re-rasterises the art and resizes the faces when the frame resolution changes.
  void setScale(double scale);
  double scale() const { return scale_; }
  // The room beside the stage from the next frame on. The frame then holds
  // the stage with the bands round it: stageArea() of frameWidth() x
  // frameHeight() pixels.
  void setBands(const Bands& bands);
  Bands bands() const override { return bands_; }
  SDL_Rect stageArea() const { return stageArea_; }
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  const Stats& stats() const { return stats_; }

  // The frame being recorded, and whether it makes exactly the calls of the
  // last frame drawn (which then looked the same).
  void beginFrame() {
    recording_.clear();
    ++frameNumber_;
  }
  bool repeatsLastFrame() const { return recording_ == last_; }
  // The calls of the last frame drawn (what the window shows).
  const DrawList& lastDrawn() const { return last_; }
  // Draws the whole frame into the bound target, clearing it first unless an
  // opaque picture covers it.
  void drawRecorded();
  // Where the frame can look different from the last one drawn.
  void findChanges(ChangedAreas& changes);
  // Draws the frame again within `changes` of the bound target, which holds the
  // last frame drawn. The areas grow first to hold whole any picture drawn
  // scaled, as clipping would sample it differently, and are then cut to the
  // target: afterwards `changes` holds exactly the target's pixels drawn again.
  void drawRecordedWithin(ChangedAreas& changes);
  // Appends to `into` the calls of the last frame drawn that can touch `area`
  // of the target, in their order: all that its pixels there depend on.
  void lastCallsTouching(const SDL_Rect& area, DrawList& into) const;
  // After the frame was drawn: it is the one the next frame is compared with.
  void keepAsLast() {
    std::swap(recording_, last_);
    std::swap(footprints_, lastFootprints_);
  }
  // Turns art the workers have finished into textures for up to `seconds`, so
  // the frames that first show it need not; without workers, when the art is
  // made between frames, makes the next pictures for that long (one at least;
  // none after the first frame, so that it shows at once).
  void adoptFinishedArt(double seconds);

  // One text of the last frame drawn and how it stands out from what lies
  // behind it (text_contrast.cpp).
  struct TextContrast {
    std::string text;
    Color color;
    double x = 0, y = 0;
    double ratio = 0;        // WCAG contrast of its colour against the median behind it
    int pixelsMeasured = 0;  // its glyph pixels on the frame
  };
  // Draws the last frame again without its texts (their shadows kept, as they lie
  // behind them) into a picture of its own and measures each text against it,
  // over the glyph pixels that nothing drawn later covers.
  std::vector<TextContrast> measureTextContrast();

  void sprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
              double yscale) override;
  void text(std::string_view text, FontId face, Color color, double x, double y, Align align,
            double rotation) override;
  void gauge(double x1, double y1, double x2, double y2, double percent, Color back, Color empty,
             Color full, Color border) override;
  void ellipse(double x1, double y1, double x2, double y2, Color color) override;
  void rect(double x1, double y1, double x2, double y2, Color color) override;
  void screenChanged() override { releaseUnusedArt_ = true; }
  void drawIn(Region region) override { recording_.drawIn(region); }

 private:
  struct FrameRef {
    std::size_t sprite;
    std::size_t frame;
  };
  struct SpriteFrame {
    std::filesystem::path file;  // its SVG, read only while it is rasterised
    SdlPtr<SDL_Texture> texture;
    std::size_t job = 0;   // its number in the rasteriser's work
    bool made = false;     // a texture, or known to show nothing, at the current scale
    bool waiting = false;  // asked of the workers, not yet taken
    bool broken = false;   // its SVG could not be drawn: warned once, never retried
    bool opaque = false;   // every pixel: drawn at full alpha it needs no blending
    bool inCache = false;  // the art cache holds it, so its texture may go
    std::string cacheKey;  // its entry there
    // The texture keeps only the part of the picture that shows (a wipe's frame
    // is mostly empty); `kept` is where that part sits in the whole picture of
    // `pictureWidth` x `pictureHeight` pixels. An empty `kept`: nothing shows.
    SDL_Rect kept{0, 0, 0, 0};
    int pictureWidth = 0;
    int pictureHeight = 0;
    long long bytes = 0;             // its texture's pixels
    std::uint64_t lastDrawn = 0;     // the frame that last drew it
    std::optional<FrameRef> sameAs;  // drawn with that frame's picture, made from the same file
  };
  // The output pixels a call can touch.
  struct Footprint {
    SDL_Rect box{0, 0, 0, 0};
    bool whole = false;  // drawn scaled, which clipping would sample differently
  };
  struct Face {
    SdlPtr<TTF_Font> font;
    int pixelSize = 0;
  };

  void loadSprites(const std::filesystem::path& dir, std::span<const SpriteInfo> sprites);
  void beginArt(SpriteId sprite, int frame);
  void beginFirstArt(std::span<const SpriteId> sprites);
  void startAtTheLastRunsScale();
  void beginLastRunsFirstFrame();
  void noteFirstFrame(const std::vector<DrawList::Command>& calls);
  void loadFontsInBackground(const std::filesystem::path& dir, std::span<const FontInfo> fonts);
  void loadFonts(const std::filesystem::path& dir, const std::vector<FontInfo>& fonts,
                 double scale);
  TTF_Font* openFace(const std::filesystem::path& file, int pixelSize);
  // Waits for the faces to open; anything that reads faces_ asks first.
  void facesReady();
  SpriteFrame& at(const FrameRef& ref) { return frames_[ref.sprite][ref.frame]; }
  bool makesAllArtFirst() const { return !art_.background() && !artBetweenFrames_ && !cache_; }
  void rasteriseAll();
  void adoptAllArt();
  void adopt(const FrameRef& ref, PreparedPicture picture, SdlPtr<SDL_Texture> made = nullptr);
  SdlPtr<SDL_Texture> textureOf(const PreparedPicture& picture);
  SdlPtr<SDL_Texture> lockedTextureFor(const PreparedPicture& picture, void*& pixels, int& pitch);
  void adoptArtReadWhileTheWindowOpened();
  bool beginFillingAside(const FrameRef& ref, PreparedPicture& picture);
  void takeFilledAside();
  void release(SpriteFrame& frame);
  void releaseArtNotDrawnThisFrame();
  void releaseWhatTheNewScreenDoesNotDraw(const std::vector<DrawList::Command>& calls);
  void releaseArtNotDrawnLately();
  void releaseTextsNotDrawnLately();
  long long budgetAtScale() const;
  void keepWithinBudget();
  void markDrawnInCache();
  void releaseSpareMemory();
  void makeNextArt(std::uint64_t start, std::uint64_t budget);
  void noteStoredLate();
  // The frame as drawn, its art made first if it is still on its way.
  SpriteFrame* frameFor(SpriteId sprite, int frame);
  SpriteFrame* peekFrame(SpriteId sprite, int frame);
  SvgRasteriser::Job jobFor(const FrameRef& ref);
  void makeArtFor(const std::vector<DrawList::Command>& calls);
  static SDL_FRect keptPartOf(const SpriteFrame& picture, const SDL_FRect& whole, bool mirrored,
                              bool flipped);
  SDL_FRect spriteDestination(SpriteId sprite, double x, double y, double xscale,
                              double yscale) const;
  SDL_FRect textDestination(const TextCache::Entry& rendered, double x, double y,
                            Align align) const;
  const TextCache::Entry* renderedText(std::string_view text, FontId face);
  SdlPtr<SDL_Surface> takePreRendered(std::string_view text, FontId face);
  Footprint footprintOf(const DrawList::Command& call);
  Footprint uncutFootprintOf(const DrawList::Command& call);
  void placeStage();
  SDL_Rect regionArea(Region region) const;
  SDL_FRect logicalBox(double x1, double y1, double x2, double y2) const;
  void beginClipping(const SDL_Rect& area);
  void clipTo(Region region);
  void endClipping();
  Footprint spriteFootprint(const DrawList::Command& call);
  Footprint textFootprint(const DrawList::Command& call);
  bool coveredByFirstCall();
  void widenForWholeCalls(ChangedAreas& changes) const;
  void draw(const DrawList::Command& call);
  void drawSprite(SpriteId sprite, int frame, double x, double y, double alpha, double xscale,
                  double yscale);
  void drawText(std::string_view text, FontId face, Color color, double x, double y, Align align,
                double rotation);
  void drawGauge(double x1, double y1, double x2, double y2, double percent, Color back,
                 Color empty, Color full, Color border);
  void drawEllipse(double x1, double y1, double x2, double y2, Color color);
  void fill(double x1, double y1, double x2, double y2, Color color);
  void outline(double x1, double y1, double x2, double y2, Color color);

  SDL_Renderer* renderer_ = nullptr;
  double scale_ = 1.0;
  Bands bands_;
  double originX_ = 0, originY_ = 0;  // the stage's top left in the frame, in pixels
  SDL_Rect stageArea_{0, 0, 960, 640};
  int frameWidth_ = 960, frameHeight_ = 640;
  // While a frame is drawn: the area drawn again, and the region it is now cut to.
  SDL_Rect clipArea_{0, 0, 0, 0};
  bool clipping_ = false;
  std::optional<Region> clippedTo_;
  bool ttfStarted_ = false;
  std::vector<SpriteInfo> spriteInfo_;
  std::vector<std::vector<SpriteFrame>> frames_;  // [sprite][frame]
  std::vector<FrameRef> jobs_;                    // the frames with art, in catalogue order
  std::optional<ArtCache> cache_;
  SvgRasteriser art_;        // after cache_: its workers stop before it goes
  std::vector<Face> faces_;  // the font loader's alone until facesReady()
  // The last run's first frame's texts, rendered by the font loader; the
  // first frame takes them instead of rendering them itself.
  struct PreRenderedText {
    FontId face;
    std::string text;
    SdlPtr<SDL_Surface> surface;
  };
  std::vector<PreRenderedText> preRendered_;
  // A large picture read back while the window opened, being put into its
  // locked texture on a thread of its own while the game starts.
  struct FillingAside {
    FrameRef ref;
    PreparedPicture picture;
    SdlPtr<SDL_Texture> texture;
    bool filled = false;
    std::thread filler;
  };
  std::unique_ptr<FillingAside> fillingAside_;
  std::thread fontLoader_;
  std::atomic<bool> facesOpen_{false};  // the font loader has done its work
  struct MappedFile {
    void* data = nullptr;  // null: not mapped, opened as a file instead
    std::size_t size = 0;
    static MappedFile of(const std::filesystem::path& file);
  };
  std::map<std::string, MappedFile> fontFiles_;  // unmapped once the faces have closed
  TextCache texts_{kTextCacheSize};
  std::string textBuffer_;  // the NUL-terminated copy SDL_ttf needs, reused
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  DrawList recording_;
  DrawList last_;
  std::vector<Footprint> footprints_;  // of recording_'s calls, once drawn or compared
  std::vector<Footprint> lastFootprints_;
  Stats stats_;
  bool artBetweenFrames_ = false;
  bool unpacksIntoTextures_ = false;  // large pictures from the cache go straight into textures
  bool firstFrameShown_ = false;
  bool cacheToldTheScale_ = true;  // false from attach() until the first frame is shown
  // The pictures the first frame drew, a line each ("TitleBackdrop 0"): as
  // the cache kept them from the last run, and as this run's drew them.
  std::string lastRunsFirstFrame_;
  std::string firstFrameDrawn_;
  bool firstFrameNoted_ = false;
  long long artBudgetBytes_;
  long long mostArtBudgetBytes_;
  std::size_t nextToMake_ = 0;       // the first job that may still be waiting, between frames
  std::uint64_t frameNumber_ = 0;    // of the frame being recorded
  bool releaseUnusedArt_ = false;    // the screen changed: what it does not draw may go
  std::uint64_t markedUpTo_ = 0;     // the cache knows what frames up to this one drew
  std::uint64_t lastIdleCheck_ = 0;  // the frame that last let go of art no longer drawn
  bool trimPending_ = false;         // textures went: give the memory back
  // The text cache's clock at the last two checks for texts not drawn
  // lately: what it has not looked up since the older one goes at the next.
  std::array<std::uint64_t, 2> textChecks_{};
};

}  // namespace platform
