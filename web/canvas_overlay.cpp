/*
 * Writes areas of a frame into the page's 2D canvas and shows or hides it by CSS visibility,
 * through JavaScript functions that look the element up on each call.
 */
#include "web/canvas_overlay.h"

#include <emscripten.h>

// The area's pixels go to the canvas straight from the game's memory.
EM_JS(void, keno_overlay_put,
      (const std::uint8_t* rgba, int x, int y, int w, int h, int width, int height), {
        var overlay = document.getElementById('frame-overlay');
        if (!overlay) return;
        if (overlay.width != width || overlay.height != height) {
          // Setting either size clears the whole canvas, even to the same value, so it happens
          // only on a change.
          overlay.width = width;
          overlay.height = height;
        }
        var context = overlay.getContext('2d', {alpha : false});
        var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4);
        context.putImageData(new ImageData(pixels, w, h), x, y);
      });
EM_JS(int, keno_overlay_on_page, (), { return document.getElementById('frame-overlay') ? 1 : 0; });
EM_JS(void, keno_overlay_show, (int shown), {
  var overlay = document.getElementById('frame-overlay');
  if (overlay) overlay.style.visibility = shown ? 'visible' : 'hidden';
});

namespace web {

// Asked once, so a canvas added to the page later leaves wanted() false.
CanvasOverlay::CanvasOverlay() : onPage_(keno_overlay_on_page() != 0) {}

// `rgba` holds the area's rows without gaps, 4 bytes a pixel: 10 x 5 takes 200 bytes.
void CanvasOverlay::put(const SDL_Rect& area, const std::uint8_t* rgba, int width, int height) {
  keno_overlay_put(rgba, area.x, area.y, area.w, area.h, width, height);
}

void CanvasOverlay::show() { keno_overlay_show(1); }
void CanvasOverlay::hide() { keno_overlay_show(0); }

}  // namespace web
