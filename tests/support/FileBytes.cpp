/*
 * Moves whole files to and from strings in binary mode, so no line end is translated; writing
 * replaces what the file held.
 */
#include "support/FileBytes.hpp"

#include <fstream>
#include <iterator>

namespace support {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace support
