#pragma once
// Where synthesised audio goes: a sound device, or a recording. Called from the speech thread.

#include <atomic>
#include <cstdint>
#include <span>

namespace speech {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Before the first piece of a line. Throws SpeechError when there is no device to play on.
  virtual void begin(int sample_rate) = 0;
  virtual void write(std::span<const std::int16_t> samples) = 0;
  // After the last piece of a line: returns once it has been heard, or at once when `stop` is set.
  virtual void finish(const std::atomic<bool>& stop) = 0;
};

}  // namespace speech
