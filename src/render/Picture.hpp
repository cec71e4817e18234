#pragma once
// An RGBA picture in memory, 8 bits a channel, rows from the top.

#include <cstdint>
#include <vector>

namespace render {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  void resize(int w, int h) {
    width = w;
    height = h;
    rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4U, 0);
  }
};

}  // namespace render
