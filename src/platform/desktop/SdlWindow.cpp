/*
 * Opens the window and shows rendered pictures by one of two routes: the X11 shared image while
 * shared_ holds one, SDL's window surface otherwise. To draw in place, a caller takes
 * surface_pixels(), waits in ready_to_draw() and then calls present(), which knows such a picture
 * by its pixel pointer and skips the copy. After construction only surface_pixels() replaces the
 * shared image when the window's size has changed. Until then present() answers false for a
 * picture that does not match the image.
 */
#include "platform/desktop/SdlWindow.hpp"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/Canvas.hpp"

namespace desktop {

namespace {

constexpr SdlWindow::Size preferred_size{450, 810};
constexpr int percent_of_usable_height = 85;

// Measures the first display without the parts the system keeps for itself, such as a taskbar. The
// 0 on failure makes initial_size() use the preferred height.
int usable_display_height() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 0;
  return usable.h;
}

// The rects cut to the picture, those that hold any of it.
std::vector<SDL_Rect> inside(const render::Picture& picture, std::span<const render::PixelRect> changed) {
  const render::PixelRect whole{0, 0, picture.width, picture.height};
  std::vector<SDL_Rect> shown;
  for (const render::PixelRect& rect : changed) {
    // Clipping keeps the copies and the window system's reads inside the picture's memory: in a
    // picture 450 wide, a rect from x 440 to 460 is cut to a width of 10.
    const render::PixelRect cut = rect.intersect(whole);
    if (!cut.empty()) shown.push_back({cut.x0, cut.y0, cut.width(), cut.height()});
  }
  return shown;
}

#if defined(GENESIS_X11_SHM)
// Four bytes a pixel in this order of channels, as SDL names it.
Uint32 sdl_format(render::Picture::Channels channels) {
  return channels == render::Picture::Channels::bgra ? Uint32{SDL_PIXELFORMAT_BGRA32} : Uint32{SDL_PIXELFORMAT_RGBA32};
}
#endif

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const char* title) {
  // Without this SDL on X11 looks for an OpenGL context to back the window surface and loads
  // the whole of Mesa: several times the start-up time and memory, for a plain copy of pixels.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const Size size = initial_size(usable_display_height());
  Handle window(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window) return nullptr;
  auto opened = std::make_unique<SdlWindow>(std::move(window));
  // A window with neither a shared image nor a surface could show nothing, so it counts as not
  // opened; returning null destroys it.
  if (!opened->shares_pixels() && SDL_GetWindowSurface(opened->handle()) == nullptr) return nullptr;
  return opened;
}

// SDL's window surface is only asked for where no shared image can be had: it would hold a second
// copy of the screen.
SdlWindow::SdlWindow(Handle window) : window_(std::move(window)) { share_pixels(); }

SdlWindow::Size SdlWindow::initial_size(int usable_height) {
  // With a usable height of 800 the cap is 800 * 85 / 100 = 680, which becomes the height. With
  // 1000 it is 850, so the preferred 810 stands. An unknown height gives 0, which sets no cap.
  const int cap = usable_height * percent_of_usable_height / 100;
  const int height = cap > 0 ? std::min(preferred_size.height, cap) : preferred_size.height;
  const float width = static_cast<float>(height) * player::canvas_size.x / player::canvas_size.y;
  // Adding a half before the cast rounds the positive width to the nearest whole number.
  return {static_cast<int>(width + 0.5F), height};
}

SdlWindow::Size SdlWindow::size() const {
  Size size;
  SDL_GetWindowSize(window_.get(), &size.width, &size.height);
  return size;
}

std::optional<SdlWindow::Size> SdlWindow::pixel_size() const {
  // Asks the window and not the shared image, so after a resize this is already the new size while
  // the image still has the old one.
  if (shares_pixels()) {
    Size size;
    SDL_GetWindowSizeInPixels(window_.get(), &size.width, &size.height);
    return size;
  }
  const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return std::nullopt;
  return Size{surface->w, surface->h};
}

bool SdlWindow::minimised() const {
  // A hidden window counts as minimised too, as neither shows a picture.
  return (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

render::Picture::Channels SdlWindow::channels() const {
#if defined(GENESIS_X11_SHM)
  if (shared_) return shared_->channels();
#endif
  const SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr) return render::Picture::Channels::rgba;
  // Blue, green, red and alpha or unused, byte by byte.
  const Uint32 format = surface->format->format;
  // RGB888 is a 32-bit pixel with blue in its lowest byte, so on a little-endian machine its bytes
  // lie as blue, green, red, unused. Any other format is answered as rgba, and present() converts
  // from that.
  const bool bgr =
      format == SDL_PIXELFORMAT_BGRA32 || (SDL_BYTEORDER == SDL_LIL_ENDIAN && format == SDL_PIXELFORMAT_RGB888);
  return bgr ? render::Picture::Channels::bgra : render::Picture::Channels::rgba;
}

std::span<std::uint8_t> SdlWindow::surface_pixels() {
#if defined(GENESIS_X11_SHM)
  // May replace the shared image, which ends spans handed out earlier; hence a fresh span is
  // needed after a resize.
  if (share_pixels()) return shared_->pixels();
#endif
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  // A surface that must be locked has valid pixels only while locked, and the span outlives this
  // call.
  if (surface == nullptr || surface->pixels == nullptr || SDL_MUSTLOCK(surface)) return {};
  const SDL_PixelFormat& format = *surface->format;
  // Rows must be packed: a surface 450 wide needs a pitch of exactly 1800 bytes.
  if (format.BytesPerPixel != 4 || surface->pitch != surface->w * 4) return {};
  // The masks of the first three bytes in memory, read as one 32-bit pixel.
  constexpr bool little = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  constexpr Uint32 byte0 = little ? 0x000000FFU : 0xFF000000U;
  constexpr Uint32 byte1 = little ? 0x0000FF00U : 0x00FF0000U;
  constexpr Uint32 byte2 = little ? 0x00FF0000U : 0x0000FF00U;
  // Green is the second byte in both accepted orders, so one test covers it.
  if (format.Gmask != byte1) return {};
  const bool rgba = format.Rmask == byte0 && format.Bmask == byte2;
  const bool bgra = format.Bmask == byte0 && format.Rmask == byte2;
  // The masks must also agree with channels(), or a picture drawn here in that order would show
  // red and blue swapped.
  if (!(rgba && channels() == render::Picture::Channels::rgba) &&
      !(bgra && channels() == render::Picture::Channels::bgra))
    return {};
  return {static_cast<std::uint8_t*>(surface->pixels),
          static_cast<std::size_t>(surface->h) * static_cast<std::size_t>(surface->w) * 4U};
}

bool SdlWindow::present(const render::Picture& picture) {
  const render::PixelRect whole{0, 0, picture.width, picture.height};
  return present(picture, std::span(&whole, 1));
}

bool SdlWindow::present(const render::Picture& picture, std::span<const render::PixelRect> changed) {
#if defined(GENESIS_X11_SHM)
  // Never made anew here: the picture may be drawn in its pixels.
  if (shared_) return present_shared(picture, changed);
#endif
  SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
  if (surface == nullptr || surface->w != picture.width || surface->h != picture.height) return false;
  // Drawn in place, so there is nothing to copy, only rects to show.
  if (picture.pixels() == surface->pixels) return show(picture, changed);
  if (SDL_LockSurface(surface) != 0) return false;
  const render::PixelRect whole{0, 0, picture.width, picture.height};
  const int bytes_per_pixel = surface->format->BytesPerPixel;
  int failed = 0;
  for (const render::PixelRect& rect : changed) {
    const render::PixelRect cut = rect.intersect(whole);
    if (cut.empty()) continue;
    // Byte offset of the rect's first pixel in the packed picture: at x 10, y 2 in a width of 450
    // it is (2 * 450 + 10) * 4 = 3640.
    const std::size_t from = (static_cast<std::size_t>(cut.y0) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(cut.x0)) *
                             4U;
    // The surface may have padded rows or another pixel size, so its own pitch and bytes per pixel
    // are used here.
    auto* into = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(cut.y0) * surface->pitch +
                 static_cast<std::ptrdiff_t>(cut.x0) * bytes_per_pixel;
    // A picture in the surface's own order (it is opaque, so an unused byte is as good as alpha) is
    // copied as it is.
    const Uint32 stored =
        picture.channels == render::Picture::Channels::bgra ? surface->format->format : Uint32{SDL_PIXELFORMAT_RGBA32};
    // A failure is remembered rather than returned at once, so that the surface is still unlocked
    // below.
    failed |= SDL_ConvertPixels(cut.width(), cut.height(), stored, picture.pixels() + from, picture.width * 4,
                                surface->format->format, into, surface->pitch);
  }
  SDL_UnlockSurface(surface);
  return failed == 0 && show(picture, changed);
}

bool SdlWindow::present(const render::Picture& picture, std::span<const render::DamagePlanner::Shift> shifts,
                        std::span<const render::PixelRect> painted) {
#if defined(GENESIS_X11_SHM)
  if (shared_ && picture.width == shared_->width() && picture.height == shared_->height()) {
    // The shifts come first because they move pixels the window already shows; done after the
    // painted rects, they would move the new pixels as well.
    shared_->shift(shifts);
    return present_shared(picture, painted);
  }
#endif
  // Shifts need the shared image. Without a matching one a request with shifts answers false and
  // shows nothing, while one without shifts is an ordinary present.
  return shifts.empty() && present(picture, painted);
}

bool SdlWindow::lost_shifted_pixels([[maybe_unused]] const SDL_Event& event) {
#if defined(GENESIS_X11_SHM)
  return X11SharedImage::lost_shifted_pixels(event);
#else
  return false;
#endif
}

bool SdlWindow::show(const render::Picture& picture, std::span<const render::PixelRect> changed) const {
  const std::vector<SDL_Rect> shown = inside(picture, changed);
  // Nothing changed inside the picture, which counts as success.
  if (shown.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window_.get(), shown.data(), static_cast<int>(shown.size())) == 0;
}

void SdlWindow::ready_to_draw() {
#if defined(GENESIS_X11_SHM)
  if (shared_) shared_->await_read();
#endif
}

#if defined(GENESIS_X11_SHM)

bool SdlWindow::present_shared(const render::Picture& picture, std::span<const render::PixelRect> changed) {
  // The window may have been resized since the picture was made; the offsets below hold only for
  // equal sizes.
  if (picture.width != shared_->width() || picture.height != shared_->height()) return false;
  const std::vector<SDL_Rect> shown = inside(picture, changed);
  const std::span<std::uint8_t> pixels = shared_->pixels();
  if (picture.pixels() != pixels.data()) {
    // The server may still be reading the last picture from this memory, and writing too early
    // could show a mix of two frames. For a picture drawn in place, ready_to_draw() does this wait
    // before the drawing.
    shared_->await_read();
    const Uint32 format = sdl_format(shared_->channels());
    const Uint32 stored = sdl_format(picture.channels);
    const int pitch = picture.width * 4;
    for (const SDL_Rect& rect : shown) {
      // One offset serves both sides, as picture and image have the same size and packed rows.
      const std::ptrdiff_t from = static_cast<std::ptrdiff_t>(rect.y) * pitch + static_cast<std::ptrdiff_t>(rect.x) * 4;
      if (SDL_ConvertPixels(rect.w, rect.h, stored, picture.pixels() + from, pitch, format, pixels.data() + from,
                            pitch) != 0)
        return false;
    }
  }
  if (!shown.empty()) shared_->put(shown);
  return true;
}

bool SdlWindow::share_pixels() {
  // Once a reason is recorded, sharing is not tried again for this window.
  if (!why_not_shared_.empty()) return false;
  Size size;
  SDL_GetWindowSizeInPixels(window_.get(), &size.width, &size.height);
  if (shared_ && shared_->width() == size.width && shared_->height() == size.height) return true;
  // The old image goes before the new one is made, so the two are not held at once.
  shared_.reset();
  shared_ = X11SharedImage::make(window_.get(), size.width, size.height, why_not_shared_);
  return shared_ != nullptr;
}

bool SdlWindow::shares_pixels() const { return shared_ != nullptr; }

#else

bool SdlWindow::share_pixels() {
  // Recorded from the constructor on, so why_not_shared() has its answer as soon as the window
  // exists.
  why_not_shared_ = "the program was built without X11's shared images";
  return false;
}

bool SdlWindow::shares_pixels() const { return false; }

#endif

std::optional<int> SdlWindow::input_socket() const {
  SDL_SysWMinfo info;
  // SDL reads this version to know which layout of the struct the caller was built with, so it
  // must be filled in before the call.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_.get(), &info) != SDL_TRUE) return std::nullopt;
#if defined(SDL_VIDEO_DRIVER_X11)
  // The descriptor belongs to the X11 display connection: it may be watched, but closing it would
  // cut SDL off from the server.
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
#endif
  return std::nullopt;
}

}  // namespace desktop
