#pragma once
// A picture in memory, 8 bits a channel, rows from the top: red, green, blue and alpha in that
// order, or, for an output that shows pixels stored the other way round (a window surface of
// most desktops), blue, green, red and alpha, which spares it a conversion of every pixel.
// Its pixels are its own, or lent by an output that shows them as they are (a window surface
// whose rows are the picture's): the renderer then draws straight into what is shown, and
// presenting it copies nothing.

#include <cstdint>
#include <span>
#include <vector>

namespace render {

struct Picture {
  enum class Channels { rgba, bgra };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, in the order of `channels`; none while lent
  Channels channels = Channels::rgba;
  std::span<std::uint8_t> lent;  // width * height * 4 bytes that are not the picture's own

  [[nodiscard]] std::uint8_t* pixels() { return lent.empty() ? rgba.data() : lent.data(); }
  [[nodiscard]] const std::uint8_t* pixels() const { return lent.empty() ? rgba.data() : lent.data(); }
  [[nodiscard]] std::size_t byte_size() const { return lent.empty() ? rgba.size() : lent.size(); }

  // Pixels of its own, all zero.
  void resize(int w, int h) {
    width = w;
    height = h;
    lent = {};
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U, 0);
  }
  // Pixels that the lender keeps, holding whatever they hold.
  void lend(std::span<std::uint8_t> memory, int w, int h) {
    width = w;
    height = h;
    lent = memory;
    rgba = {};
  }
};

}  // namespace render
