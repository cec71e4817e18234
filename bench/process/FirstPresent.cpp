// Preloaded into the desktop program by ./benchmark: the first picture that reaches the window
// ends the process at once, so the run's wall time is the time from exec to the first picture.
// The window presents a whole surface or only its changed rectangles, or on X11 puts rectangles
// of an image in shared memory, the last of a present asking for a completion event; each of
// those ends it once the server has dealt with it.

#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;
struct SDL_Rect;
struct _XDisplay;
struct _XGC;
struct _XImage;

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
  using Update = int (*)(SDL_Window*);
  const auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface"));
  const int result = real(window);
  _exit(result == 0 ? 0 : 3);
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
  using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
  const auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
  const int result = real(window, rects, count);
  _exit(result == 0 ? 0 : 3);
}

extern "C" int XShmPutImage(_XDisplay* display, unsigned long drawable, _XGC* gc, _XImage* image, int src_x, int src_y,
                            int dst_x, int dst_y, unsigned int width, unsigned int height, int send_event) {
  using Put = int (*)(_XDisplay*, unsigned long, _XGC*, _XImage*, int, int, int, int, unsigned int, unsigned int, int);
  using Sync = int (*)(_XDisplay*, int);
  const auto real = reinterpret_cast<Put>(dlsym(RTLD_NEXT, "XShmPutImage"));
  const int result = real(display, drawable, gc, image, src_x, src_y, dst_x, dst_y, width, height, send_event);
  if (send_event == 0) return result;
  reinterpret_cast<Sync>(dlsym(RTLD_DEFAULT, "XSync"))(display, 0);
  _exit(result != 0 ? 0 : 3);
}
