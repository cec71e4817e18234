#pragma once
// Where synthesised audio goes: a sound device, or a recording. Called from the speech thread,
// but for open(), which the thread that starts a reading calls before the speech thread starts.

#include <atomic>
#include <cstdint>
#include <span>

namespace speech {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Readies the device on the thread that asks for a reading (a library that wants its calls on
  // the main thread gets them there). A failure here is kept and thrown by begin().
  virtual void open(int /*sample_rate*/) {}
  // Before the first piece of a line. Throws SpeechError when there is no device to play on.
  virtual void begin(int sample_rate) = 0;
  virtual void write(std::span<const std::int16_t> samples) = 0;
  // After the last piece of a line: returns once it has been heard, or at once when `stop` is set.
  virtual void finish(const std::atomic<bool>& stop) = 0;
};

}  // namespace speech
