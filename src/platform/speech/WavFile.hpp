#pragma once
// Writes mono 16-bit PCM audio as a RIFF WAVE file. A file that cannot be written throws
// std::runtime_error naming the path, and leaves what was there as it was (see player::WholeFile).

#include <cstdint>
#include <filesystem>
#include <span>

namespace speech {

class WavFile {
 public:
  static void write(const std::filesystem::path& path, int sample_rate, std::span<const std::int16_t> samples);
};

}  // namespace speech
