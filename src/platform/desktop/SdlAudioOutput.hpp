#pragma once
// Plays speech on the default sound device through SDL's audio queue. The device is opened at
// the first line of a reading and closed when the output goes; a machine without a device makes
// begin() throw, which ends the reading with that reason.

#include <SDL.h>

#include "platform/speech/AudioOutput.hpp"

namespace desktop {

class SdlAudioOutput final : public speech::AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void begin(int sample_rate) override;
  void write(std::span<const std::int16_t> samples) override;
  void finish(const std::atomic<bool>& stop) override;

 private:
  void close();

  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 0;
};

}  // namespace desktop
