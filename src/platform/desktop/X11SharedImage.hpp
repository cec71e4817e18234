#pragma once
// The window's picture in memory that the X server reads itself (MIT-SHM), presented without
// SDL's window surface. SDL's surface puts each rectangle and then waits for a round trip to the
// server on every present: a sleep and a wake a frame. This image asks for a completion event
// instead, and waits only when its pixels are about to be drawn over while the server may still
// be reading them; by the next frame it has normally long read them, and the event that says so
// has come in with the frame's input. A scroll is a copy the server makes within the window: only
// what was painted is put.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "render/DamagePlanner.hpp"
#include "render/Picture.hpp"

namespace desktop {

class X11SharedImage {
 public:
  // An image of the window's size in pixels; none where the window is not on X11, the server has
  // no MIT-SHM, cannot share memory with this process (a remote display) or stores pixels in
  // another form than four bytes of 8-bit channels: `why` says which.
  static std::unique_ptr<X11SharedImage> make(SDL_Window* window, int width, int height, std::string& why);

  struct Parts;
  explicit X11SharedImage(std::unique_ptr<Parts> parts);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] render::Picture::Channels channels() const;
  // width * height * 4 bytes, rows packed.
  [[nodiscard]] std::span<std::uint8_t> pixels() const;
  // Asks the server to copy pixels of the window within it, one rect after the other, before what
  // is put next: each `to` takes what lay `by` before it.
  void shift(std::span<const render::DamagePlanner::Shift> shifts);
  // Asks the server to show these rects (inside the image) in the window, and returns at once.
  void put(std::span<const SDL_Rect> rects);
  // Whether this event of the window system's says that a shift found some of its pixels missing
  // (covered by another window, off the screen): the window must be shown whole again.
  static bool lost_shifted_pixels(const SDL_Event& event);
  // Returns once the server has read all that was put, so that the pixels can be drawn over.
  void await_read();

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace desktop
