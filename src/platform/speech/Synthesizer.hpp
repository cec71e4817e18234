#pragma once
// Turns a text into mono 16-bit audio, handed out in pieces as they are made so that playing can
// start before the whole text is synthesised. Used from one thread at a time.

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>

namespace speech {

class SpeechError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Synthesizer {
 public:
  // Answers whether to go on; false stops the synthesis.
  using Piece = std::function<bool(std::span<const std::int16_t>)>;

  virtual ~Synthesizer() = default;
  [[nodiscard]] virtual int sample_rate() = 0;
  // Throws SpeechError when the voice cannot be had.
  virtual void synthesize(std::string_view text, int words_per_minute, const Piece& piece) = 0;
};

}  // namespace speech
