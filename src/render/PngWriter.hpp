#pragma once
// Writes pictures as PNG files: 8-bit RGBA, rows from the top. A file that cannot be written
// throws std::runtime_error naming the path and the reason; a file that the writer made for it is
// removed again, and nothing that was at the path before is ever removed.

#include <filesystem>

#include "render/Picture.hpp"

namespace render {

class PngWriter {
 public:
  static void write(const Picture& picture, const std::filesystem::path& path);
};

}  // namespace render
