#include "platform/speech/WavFile.hpp"

#include <array>
#include <fstream>
#include <stdexcept>
#include <string>

namespace speech {
namespace {

void little_endian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

}  // namespace

void WavFile::write(const std::filesystem::path& path, int sample_rate, std::span<const std::int16_t> samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2U);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  out.write("RIFF", 4);
  little_endian(out, 36U + data_bytes, 4);
  out.write("WAVEfmt ", 8);
  little_endian(out, 16, 4);  // size of the format chunk
  little_endian(out, 1, 2);   // PCM
  little_endian(out, 1, 2);   // one channel
  little_endian(out, rate, 4);
  little_endian(out, rate * 2U, 4);  // bytes a second
  little_endian(out, 2, 2);          // bytes a frame
  little_endian(out, 16, 2);         // bits a sample
  out.write("data", 4);
  little_endian(out, data_bytes, 4);
  for (const std::int16_t sample : samples) little_endian(out, static_cast<std::uint16_t>(sample), 2);
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace speech
