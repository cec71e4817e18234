#include "render/PngWriter.hpp"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace render {
namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& reason) {
  throw std::runtime_error("cannot write the PNG file " + path.string() + ": " + reason);
}

// The simplified API keeps libpng's error handling inside libpng: no longjmp crosses our frames.
std::vector<unsigned char> encode(const Picture& picture, const std::filesystem::path& path) {
  if (picture.width <= 0 || picture.height <= 0) fail(path, "the picture has no pixels");
  if (picture.rgba.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4U) {
    fail(path, "the picture's pixels do not match its size");
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (png_image_write_get_memory_size(image, size, 0, picture.rgba.data(), 0, nullptr) == 0) {
    fail(path, image.message);
  }
  std::vector<unsigned char> encoded(size);
  if (png_image_write_to_memory(&image, encoded.data(), &size, 0, picture.rgba.data(), 0, nullptr) == 0) {
    fail(path, image.message);
  }
  encoded.resize(size);
  return encoded;
}

void write_all(int fd, const std::vector<unsigned char>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category());
    written += static_cast<std::size_t>(n);
  }
}

// A new file is made for the picture where there is none; whatever is already there is written
// into as it is and never removed, be it a file, a link or a device. Only a file made here is
// taken away again when the write fails.
void save(const std::vector<unsigned char>& bytes, const std::filesystem::path& path) {
  bool made = true;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
  }
  if (fd < 0) fail(path, std::strerror(errno));
  try {
    write_all(fd, bytes);
  } catch (const std::system_error& error) {
    ::close(fd);
    if (made) ::unlink(path.c_str());
    fail(path, error.code().message());
  }
  if (::close(fd) != 0) {
    const std::string reason = std::strerror(errno);
    if (made) ::unlink(path.c_str());
    fail(path, reason);
  }
}

}  // namespace

void PngWriter::write(const Picture& picture, const std::filesystem::path& path) { save(encode(picture, path), path); }

}  // namespace render
