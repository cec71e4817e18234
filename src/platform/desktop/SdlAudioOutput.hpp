#pragma once
// Plays speech on the default sound device through SDL's audio queue. SDL's audio is started and
// the device opened on the thread that asks for a reading (the main thread), at the first
// reading, and closed when the output goes: SDL wants its subsystems started on the main thread,
// and what SDL sets up for a thread it did not create (its error buffer) is never freed. The
// speech thread only queues samples and waits for them, calls that take the device's own lock. A
// machine without a device makes begin() throw, which ends the reading with that reason.

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/speech/AudioOutput.hpp"

namespace desktop {

class SdlAudioOutput final : public speech::AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void open(int sample_rate) override;
  void begin(int sample_rate) override;
  void write(std::span<const std::int16_t> samples) override;
  void finish(const std::atomic<bool>& stop) override;

 private:
  void open_device(int sample_rate);
  void close();

  bool started_audio_ = false;
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 0;
  std::optional<std::string> failure_;
};

}  // namespace desktop
