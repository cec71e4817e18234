/*
 * Encodes the picture to PNG wholly in memory and only then passes the bytes on to be written, so
 * a picture that fails to encode never touches the path.
 */
#include "render/PngWriter.hpp"

#include <png.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "player/WholeFile.hpp"

namespace render {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error("cannot write the PNG file " + path.string() + ": " + reason);
}

// The simplified API keeps libpng's error handling inside libpng: no longjmp crosses our frames.
std::vector<unsigned char> encode(const Picture& picture, const std::filesystem::path& path) {
  if (picture.width <= 0 || picture.height <= 0) fail(path, "the picture has no pixels");
  // libpng gets a bare pointer with no length, so a short buffer would be read past its end: a 2
  // by 3 picture must hold exactly 24 bytes.
  if (picture.bytes() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4U) {
    fail(path, "the picture's pixels do not match its size");
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Given no output buffer, this only works out the size needed; the row stride of 0 means rows
  // packed without gaps.
  if (png_image_write_get_memory_size(image, size, 0, picture.pixels(), 0, nullptr) == 0) {
    fail(path, image.message);
  }
  std::vector<unsigned char> encoded(size);
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, picture.pixels(), 0, nullptr) == 0) {
    fail(path, image.message);
  }
  // The size now holds the bytes really written, so any unused tail is cut off.
  encoded.resize(size);
  return encoded;
}

}  // namespace

void PngWriter::write(const Picture& picture, const std::filesystem::path& path) {
  const std::vector<unsigned char> encoded = encode(picture, path);
  try {
    player::WholeFile::write(path, {reinterpret_cast<const char*>(encoded.data()), encoded.size()});
  } catch (const std::system_error& error) {
    fail(path, error.code().message());
  }
}

}  // namespace render
