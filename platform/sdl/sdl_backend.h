#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/sdl/area_display.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_canvas.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/shown_area_cache.h"

namespace platform {

struct SdlOptions {
  std::filesystem::path assetDir;  // holds sprites/ and fonts/
  std::span<const SpriteInfo> sprites;
  std::span<const FontInfo> fonts;
  const char* title = "Keno";
  bool vsync = true;
  // Threads that rasterise the art while the window opens and after it (0: all
  // of it before create() returns). A picture a frame needs first is made at once.
  int artWorkers = 0;
  // With no workers (a page has no threads): the art is made between frames, a
  // little each frame, instead of before create() returns.
  bool artBetweenFrames = false;
  // The window's size in pixels; 0 opens it at a whole multiple of the stage
  // that fits the desktop.
  int windowWidth = 0;
  int windowHeight = 0;
  // Where rasterised art is kept between runs (ArtCache::defaultFolder() for
  // the game); empty: nowhere.
  std::filesystem::path artCacheFolder;
  // The game's own cache is bounded and compressed (ArtCache::Use).
  ArtCache::Use artCacheUse = ArtCache::Use::Game;
  long long artBudgetBytes = ArtMaking{}.budgetBytes;
  // Pictures begun on the workers as soon as the canvas is made, before any
  // frame asks for them (the first screen's backdrop).
  std::span<const SpriteId> firstArt;
};

// The game in a real window: a resizable, letterboxed 960 x 640 screen, the mouse
// and touch as one stream of touches, sound through SDL2_mixer. Each frame is drawn
// into a texture of its own so the last frame can be saved at any time, or, where
// the window keeps its picture and shows the frame pixel for pixel, straight into
// the window, which then holds the last frame itself. To spare
// the battery, a frame that makes exactly the drawing calls of the last one shown
// is not drawn or presented again (the window still shows it), and one that
// differs is drawn again only where it differs. The window is given only the
// changed areas where it keeps its last picture (the software renderer), and the
// whole frame everywhere else (docs/ARCHITECTURE.md, "The present path").
class SdlBackend final : public Backend {
 public:
  // Null with the reason when no display can be opened. The window shows
  // with the first frame drawn in it, so nothing empty shows before it (behind
  // a message about the save, say).
  static std::unique_ptr<SdlBackend> create(const SdlOptions& options, std::string& error);
  // create() in two steps: the canvas first, whose art and fonts begin on
  // their way at once, and later the window. Looking for a display on X11
  // takes some 20 ms, time enough for most of the first frame's art.
  static std::unique_ptr<SdlBackend> prepare(const SdlOptions& options);
  // False with the reason when no window can be opened; the backend is then
  // of no use but to be destroyed.
  bool open(const SdlOptions& options, std::string& error);
  // Whether a window can be opened where a player sees it: false, with the
  // reason, when SDL would fall back to its offscreen display, unless that was
  // asked for by name (SDL_VIDEODRIVER). On true SDL's video stays started for
  // the window that follows.
  static bool displayFound(std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  Canvas& canvas() override { return *canvas_; }
  Audio& audio() override { return *audio_; }
  void pollInput(const std::function<void(const InputEvent&)>& sink) override;
  bool presents() const override { return true; }
  bool watched() const override { return watched_; }
  // Scripts on a display nobody watches run as fast as the machine allows.
  void setPaced(bool paced) { paced_ = paced; }
  void beginFrame() override;
  void endFrame() override;
  // Draws and presents the next frame even if it repeats the last one.
  void redrawNextFrame() { redraw_ = true; }
  // Frames are shown on `display` instead of the window while it wants them and
  // the window shows the frame pixel for pixel; null: always in the window.
  // The display must outlive the backend.
  void showFramesOn(AreaDisplay* display) { areaDisplay_.display = display; }
  // Areas given to the display again from the pixels given before, unread.
  int areasShownFromMemory() const { return areaDisplay_.areasFromMemory; }
  bool screenshot(const std::filesystem::path& file, std::string& error) override;
  bool windowScreenshot(const std::filesystem::path& file, std::string& error) override;
  bool writeTextContrast(const std::filesystem::path& file, std::string& error) override;

  SDL_Window* window() const { return window_.get(); }
  // F11 and Alt+Enter toggle it, with or without a window manager.
  bool fullscreen() const;
  SdlCanvas& sdlCanvas() { return *canvas_; }
  // Where the logical screen sits in the window as it is now.
  Letterbox letterbox() const;
  // Whether frames are drawn straight into the window, with no frame texture.
  bool drawsIntoWindow() const { return direct_; }

 private:
  SdlBackend() = default;
  bool openWindow(const SdlOptions& options, std::string& error);
  bool openRenderer(bool vsync, std::string& error);
  double drawScale() const;
  bool showsFramePixelForPixel() const;
  bool windowCanBeTheFrame() const;
  // The frame's target for `scale`: a texture of its own, or the window itself.
  bool setUpFrame(double scale, std::string& error);
  SdlPtr<SDL_Texture> windowPicture(std::string& error);
  void drawWholeFrame();
  void drawChangedAreas();
  void present(bool drawnWhole, const Letterbox& box);
  void presentInWindow(bool drawnWhole, const Letterbox& box);
  bool showsOnAreaDisplay() const;
  bool showOnAreaDisplay(bool drawnWhole, const Letterbox& box);
  SDL_Rect windowAreaOf(const SDL_Rect& area, const Letterbox& box, int width, int height) const;
  bool putOnAreaDisplay(const SDL_Rect& area, const Letterbox& box);
  SDL_Rect frameAreaOf(const SDL_Rect& area, const Letterbox& box) const;
  bool readWindowStrip(const SDL_Rect& strip, const Letterbox& box);
  void leaveAreaDisplay(bool drawnWhole);
  void showChangedAreas();
  void showWholeFrame(const Letterbox& box);
  void composeWindow(const Letterbox& box, SDL_Point from = {0, 0});
  bool savePicture(int width, int height, const std::filesystem::path& file, std::string& error);
  void handle(const SDL_Event& event, const std::function<void(const InputEvent&)>& sink,
              bool& quitSent);
  void handleKey(const SDL_KeyboardEvent& key, const std::function<void(const InputEvent&)>& sink);
  void handleFinger(const SDL_Event& event, const std::function<void(const InputEvent&)>& sink);
  void handleWindow(const SDL_WindowEvent& event,
                    const std::function<void(const InputEvent&)>& sink, bool& quitSent);
  void emitAtWindowPoint(InputEvent::Type type, double x, double y,
                         const std::function<void(const InputEvent&)>& sink) const;
  void toggleFullscreen();
  void keepPace();
  bool watched_ = true;  // false on an offscreen or dummy display
  bool shown_ = false;   // the window was shown for its first frame
  bool paced_ = true;

  struct VideoSubsystem {
    bool started = false;
    ~VideoSubsystem() {
      if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
  };

  // Declared in the order of creation; destroyed in reverse.
  VideoSubsystem video_;
  SdlPtr<SDL_Window> window_;
  SdlPtr<SDL_Renderer> renderer_;
  // The frame being drawn, then the last drawn; none while the frame is drawn
  // straight into the window (direct_).
  SdlPtr<SDL_Texture> frame_;
  bool direct_ = false;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int maxTextureSize_ = 0;
  // Whether the window still holds the last frame presented when the next is
  // presented, so that only what changed need be copied. Only SDL's software
  // renderer: it draws into the window's surface, a buffer of SDL's own that
  // lives until the window's size changes (SIZE_CHANGED, which redraws whole)
  // and that every present hands whole to the window system. Every other
  // renderer presents by swapping buffers, after which the one drawn next holds
  // an older picture or none (OpenGL, Direct3D, Metal, WebGL).
  bool windowKeepsPicture_ = false;
  bool frameDrawn_ = false;  // the frame texture holds the last frame drawn
  bool redraw_ = false;  // the window or the frame texture lost its picture: draw and show whole
  Letterbox shownBox_;   // where the last presented frame sits in the window
  // The display frames go to instead of the window (showFramesOn), and how far
  // its picture is behind the frame while the window shows them.
  struct AreaDisplayState {
    AreaDisplay* display = nullptr;
    bool shown = false;                // laid over the window: the window is behind
    bool behindWhole = true;           // its picture holds nothing of the frame
    ChangedAreas behind;               // else where it differs from the frame
    int width = 0, height = 0;         // its picture's: the window's
    std::vector<std::uint8_t> pixels;  // one strip read back, reused
    SdlPtr<SDL_Texture> strip;         // the window's pixels made a few rows at a time
    int stripWidth = 0;
    ShownAreaCache shownAreas;                     // what it was given, to give again unread
    ShownAreaCache::Key key;                       // the area being given, reused
    std::vector<std::uint8_t>* keeping = nullptr;  // where its pixels are kept, if anywhere
    int areasFromMemory = 0;
  } areaDisplay_;
  ChangedAreas changes_;
  std::unique_ptr<SdlCanvas> canvas_;
  std::unique_ptr<SdlAudio> audio_;
  SDL_FingerID finger_ = 0;  // the one finger that counts
  bool fingerDown_ = false;
  bool inBackground_ = false;
  bool coversDisplay_ = false;     // fullscreen made by hand, with no window manager to do it
  SDL_Rect windowed_{0, 0, 0, 0};  // where the window was before, to go back to
  std::uint64_t nextFrameAt_ = 0;  // performance-counter time the next frame is due
};

}  // namespace platform
