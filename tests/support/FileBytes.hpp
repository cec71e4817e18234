#pragma once
// A file's bytes, read and written whole, for tests that look at or damage what a store keeps.

#include <filesystem>
#include <string>
#include <string_view>

namespace support {

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace support
