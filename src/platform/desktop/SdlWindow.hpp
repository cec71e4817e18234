#pragma once
// The app's one window: the software-rendered picture is handed to the window system, with no
// OpenGL anywhere. On X11 it lies in memory shared with the server (X11SharedImage); elsewhere, or
// where that cannot be had, in SDL's window surface. Needs SdlVideo started.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "render/DamagePlanner.hpp"
#include "render/Picture.hpp"
#include "render/PixelRect.hpp"

#if defined(GENESIS_X11_SHM)
#include "platform/desktop/X11SharedImage.hpp"
#endif

namespace desktop {

class SdlWindow {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };
  struct Destroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  };
  using Handle = std::unique_ptr<SDL_Window, Destroy>;

  // A resizable portrait window; null when none could open, SDL_GetError() tells why.
  static std::unique_ptr<SdlWindow> open(const char* title);
  // The first size: a phone's proportion, small enough to fit the display's usable height
  // (0 when it is unknown) with room for the window's frame.
  static Size initial_size(int usable_height);

  explicit SdlWindow(Handle window);

  [[nodiscard]] SDL_Window* handle() const { return window_.get(); }
  // In the units SDL reports mouse positions in.
  [[nodiscard]] Size size() const;
  // The size in pixels of the picture to present; none while the window has no surface.
  [[nodiscard]] std::optional<Size> pixel_size() const;
  [[nodiscard]] bool minimised() const;
  // The order of channels that the window's surface stores, where a picture can be made in it.
  [[nodiscard]] render::Picture::Channels channels() const;
  // The window's pixels where they are stored as a picture in `channels()` order is (four bytes a
  // pixel, rows packed), for the renderer to draw straight into; empty elsewhere. They last until
  // the window's size changes.
  [[nodiscard]] std::span<std::uint8_t> surface_pixels();
  // Returns once the window system has read the pixels last presented, which are to be drawn over.
  void ready_to_draw();
  // Why the picture goes through SDL's window surface rather than memory shared with the window
  // system; empty while it does not.
  [[nodiscard]] const std::string& why_not_shared() const { return why_not_shared_; }
  // Copies the picture into the window (unless it is drawn in the surface's pixels) and shows it. False when the
  // picture does not match the window's pixel size (it was resized in between) or the window system refused it.
  bool present(const render::Picture& picture);
  // The same for only these rects of the picture, the window showing the rest as last presented.
  bool present(const render::Picture& picture, std::span<const render::PixelRect> changed);
  // Whether the window keeps its pixels itself and copies them within it (on X11), so that a
  // present may first shift some of the pixels last shown.
  [[nodiscard]] bool shifts_pixels() const { return shares_pixels(); }
  // Shows the last picture presented with these shifts made, then these rects of the picture.
  bool present(const render::Picture& picture, std::span<const render::DamagePlanner::Shift> shifts,
               std::span<const render::PixelRect> painted);
  // Whether this event says the window lost pixels a shift was to copy: it must be shown whole.
  [[nodiscard]] static bool lost_shifted_pixels(const SDL_Event& event);
  // The socket on which the window system's input for the window arrives, where SDL lets one be
  // watched (X11); none elsewhere.
  [[nodiscard]] std::optional<int> input_socket() const;

 private:
  // Hands these rects of the surface, which the picture is drawn in, to the window system.
  bool show(const render::Picture& picture, std::span<const render::PixelRect> changed) const;
#if defined(GENESIS_X11_SHM)
  // The same through the shared image; the picture is copied in first unless it is drawn there.
  bool present_shared(const render::Picture& picture, std::span<const render::PixelRect> changed);
#endif
  // A shared image of the window's size in pixels, made anew when that changed; false (and SDL's
  // surface from then on) when none can be had.
  bool share_pixels();
  [[nodiscard]] bool shares_pixels() const;

  Handle window_;
#if defined(GENESIS_X11_SHM)
  std::unique_ptr<X11SharedImage> shared_;
#endif
  std::string why_not_shared_;
};

}  // namespace desktop
