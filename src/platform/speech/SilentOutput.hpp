#pragma once
// An output that plays nothing: a headless run keeps the audio only in the speech's recording.

#include "platform/speech/AudioOutput.hpp"

namespace speech {

class SilentOutput final : public AudioOutput {
 public:
  void begin(int /*sample_rate*/) override {}
  void write(std::span<const std::int16_t> /*samples*/) override {}
  void finish(const std::atomic<bool>& /*stop*/) override {}
};

}  // namespace speech
