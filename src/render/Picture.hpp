#pragma once
// A picture in memory, 8 bits a channel, rows from the top: red, green, blue and alpha in that
// order, or, for an output that shows pixels stored the other way round (a window surface of
// most desktops), blue, green, red and alpha, which spares it a conversion of every pixel.
//
// Its pixels are its own, or lent by an output that shows pixels stored as a picture's are (a
// window's surface), so that the renderer draws straight where they are shown and no second
// copy of the screen is held.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace render {

struct Picture {
  enum class Channels { rgba, bgra };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // its own pixels, width * height * 4 bytes, in the order of `channels`
  Channels channels = Channels::rgba;
  std::span<std::uint8_t> lent;  // or these, as many bytes and rows packed; `rgba` is empty then

  [[nodiscard]] std::uint8_t* pixels() { return lent.empty() ? rgba.data() : lent.data(); }
  [[nodiscard]] const std::uint8_t* pixels() const { return lent.empty() ? rgba.data() : lent.data(); }
  [[nodiscard]] std::size_t bytes() const { return lent.empty() ? rgba.size() : lent.size(); }

  void resize(int w, int h) {
    width = w;
    height = h;
    lent = {};
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U, 0);
  }
  // Draws into `pixels` from now on, which must hold w * h * 4 bytes and outlive their use here.
  void lend(int w, int h, std::span<std::uint8_t> pixels) {
    width = w;
    height = h;
    lent = pixels;
    std::vector<std::uint8_t>().swap(rgba);
  }
};

}  // namespace render
