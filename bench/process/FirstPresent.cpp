// Preloaded into the desktop program by ./benchmark: the first picture that reaches the window
// ends the process at once, so the run's wall time is the time from exec to the first picture.
// The window presents a whole surface or only its changed rectangles; either call ends it.

#include <dlfcn.h>
#include <unistd.h>

struct SDL_Window;
struct SDL_Rect;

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
