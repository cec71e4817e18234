#pragma once
// Writes pictures as PNG files: 8-bit RGBA, rows from the top. A file that cannot be written
// throws std::runtime_error naming the path and the reason, and leaves what was at the path as it
// was: the picture is written whole beside it and renamed over it (see player::WholeFile).

#include <filesystem>

#include "render/Picture.hpp"

namespace render {

class PngWriter {
 public:
  static void write(const Picture& picture, const std::filesystem::path& path);
};

}  // namespace render
