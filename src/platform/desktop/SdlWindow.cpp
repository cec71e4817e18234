#include "platform/desktop/SdlWindow.hpp"

#include <SDL_syswm.h>

#include <algorithm>

#include "player/Canvas.hpp"

namespace desktop {

namespace {

constexpr SdlWindow::Size preferred_size{450, 810};
constexpr int percent_of_usable_height = 85;

int usable_display_height() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0;
  return usable.h;
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title) {
  // Without this SDL on X11 looks for an OpenGL context to back the window surface and loads
  // the whole of Mesa: several times the start-up time and memory, for a plain copy of pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Size size = initial_size(usable_display_height());
  Handle window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window || SDL_GetWindowSurface(window.get()) == nullptr) return nullptr;
  return std::make_unique<SdlWindow>(std::move(window));
}

SdlWindow::Size SdlWindow::initial_size(int usable_height) {
  const int cap = usable_height * percent_of_usable_height / 100;
  const int height = cap > 0 ? std::min(preferred_size.height, cap) : preferred_size.height;
  const float width = static_cast<float>(height) * player::canvas_size.x / player::canvas_size.y;
  return {static_cast<int>(width + 0.5F), height};
}

SdlWindow::Size SdlWindow::size() const {
  Size size;
  SDL_GetWindowSize(window_.get(), &size.width, &size.height);
  return size;
}

std::optional<SdlWindow::Size> SdlWindow::pixel_size() const {
  const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return std::nullopt;
  return Size{surface->w, surface->h};
}

bool SdlWindow::minimised() const {
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool SdlWindow::present(const render::Picture& picture) const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr || surface->w != picture.width || surface->h != picture.height) return false;
  if (SDL_LockSurface(surface) != 0) return false;
  const int converted = SDL_ConvertPixels(picture.width, picture.height, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(),
                                          picture.width * 4, surface->format->format, surface->pixels, surface->pitch);
  SDL_UnlockSurface(surface);
  return converted == 0 && SDL_UpdateWindowSurface(window_.get()) == 0;
}

std::optional<int> SdlWindow::input_socket() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_.get(), &info) != SDL_TRUE) return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return std::nullopt;
}

}  // namespace desktop
