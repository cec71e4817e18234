#pragma once
// A picture in memory, 8 bits a channel, rows from the top: red, green, blue and alpha in that
// order, or, for an output that shows pixels stored the other way round (a window surface of
// most desktops), blue, green, red and alpha, which spares it a conversion of every pixel.

#include <cstdint>
#include <vector>

namespace render {

struct Picture {
  enum class Channels { rgba, bgra };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, in the order of `channels`
  Channels channels = Channels::rgba;

  void resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U, 0);
  }
};

}  // namespace render
