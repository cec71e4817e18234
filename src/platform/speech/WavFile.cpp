/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and hands it over in one
 * write. Numbers are written byte by byte, so the host's own byte order does not matter.
 */
#include "platform/speech/WavFile.hpp"

#include <stdexcept>
#include <string>
#include <system_error>

#include "player/WholeFile.hpp"

namespace speech {
namespace {

// Lowest byte first: 0x1234 in 2 bytes goes out as 34 12.
void little_endian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFU));
}

}  // namespace

void WavFile::write(const std::filesystem::path& path, int sample_rate, std::span<const std::int16_t> samples) {
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2U);
  const auto rate = static_cast<std::uint32_t>(sample_rate);
  std::string out;
  out.reserve(44U + data_bytes);
  out += "RIFF";
  // Counts what follows this field, 36 bytes of header and the data: 100 samples give 200 data
  // bytes and 236 here.
  little_endian(out, 36U + data_bytes, 4);
  out += "WAVEfmt ";
  little_endian(out, 16, 4);  // size of the format chunk
  little_endian(out, 1, 2);   // PCM
  little_endian(out, 1, 2);   // one channel
  little_endian(out, rate, 4);
  little_endian(out, rate * 2U, 4);  // bytes a second
  little_endian(out, 2, 2);          // bytes a frame
  little_endian(out, 16, 2);         // bits a sample
  out += "data";
  little_endian(out, data_bytes, 4);
  for (const std::int16_t sample : samples) little_endian(out, static_cast<std::uint16_t>(sample), 2);
  try {
    player::WholeFile::write(path, out);
  } catch (const std::system_error& error) {
    throw std::runtime_error("cannot write " + path.string() + ": " + error.code().message());
  }
}

}  // namespace speech
