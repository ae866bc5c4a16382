#include "platform/sdl/window_manager.h"

#include <SDL2/SDL_syswm.h>

#ifdef KENO_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

namespace {

#ifdef KENO_HAVE_X11
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The one window the property on `from` names, or None (also when `from` has
// gone: the X error that gives is caught here, not reported).
Window windowNamedBy(Display* display, Window from, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  XSync(display, False);
  const auto previous = XSetErrorHandler(ignoreError);
  if (XGetWindowProperty(display, from, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1) {
    named = *reinterpret_cast<Window*>(data);
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  if (data) XFree(data);
  return named;
}

bool listsAtom(Display* display, Window root, Atom property, Atom wanted) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display, root, property, 0, 4096, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_ATOM && format == 32) {
    const auto* atoms = reinterpret_cast<Atom*>(data);
    for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
  }
  if (data) XFree(data);
  return found;
}

// A running EWMH window manager names its check window on the root window and
// on that window itself (a name left behind by one that has gone names a
// window that no longer says so), and lists what it supports on the root.
bool windowManagerDoesFullscreen(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
  const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
  if (check == None || supported == None || fullscreen == None) return false;
  const Window root = DefaultRootWindow(display);
  const Window manager = windowNamedBy(display, root, check);
  if (manager == None) return false;
  if (windowNamedBy(display, manager, check) != manager) return false;
  return listsAtom(display, root, supported, fullscreen);
}
#endif

}  // namespace

bool windowSystemDoesFullscreen(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return true;
#ifdef KENO_HAVE_X11
  if (info.subsystem == SDL_SYSWM_X11) return windowManagerDoesFullscreen(info.info.x11.display);
#endif
  return true;
}

}  // namespace platform
