#pragma once
// The app's one window, shown through its window surface: the software-rendered picture is
// copied in and handed to the window system, with no OpenGL anywhere. Needs SdlVideo started.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "render/Picture.hpp"
#include "render/PixelRect.hpp"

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

  explicit SdlWindow(Handle window) : window_(std::move(window)) {}

  [[nodiscard]] SDL_Window* handle() const { return window_.get(); }
  // In the units SDL reports mouse positions in.
  [[nodiscard]] Size size() const;
  // The size in pixels of the picture to present; none while the window has no surface.
  [[nodiscard]] std::optional<Size> pixel_size() const;
  [[nodiscard]] bool minimised() const;
  // The order of channels that the window's surface stores, where a picture can be made in it.
  [[nodiscard]] render::Picture::Channels channels() const;
  // The window surface's pixels where they are stored as a picture in `channels()` order is (four
  // bytes a pixel, rows packed), for the renderer to draw straight into; empty elsewhere. They
  // last until the window's size changes.
  [[nodiscard]] std::span<std::uint8_t> surface_pixels() const;
  // Copies the picture into the window (unless it is drawn in the surface's pixels) and shows it. False when the
  // picture does not match the window's pixel size (it was resized in between) or the window system refused it.
  bool present(const render::Picture& picture) const;
  // The same for only these rects of the picture, the window showing the rest as last presented.
  bool present(const render::Picture& picture, std::span<const render::PixelRect> changed) const;
  // The socket on which the window system's input for the window arrives, where SDL lets one be
  // watched (X11); none elsewhere.
  [[nodiscard]] std::optional<int> input_socket() const;

 private:
  // Hands these rects of the surface, which the picture is drawn in, to the window system.
  bool show(const render::Picture& picture, std::span<const render::PixelRect> changed) const;

  Handle window_;
};

}  // namespace desktop
