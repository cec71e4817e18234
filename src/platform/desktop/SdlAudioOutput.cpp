/*
 * Keeps one audio device and feeds it through SDL's queue, without a callback. open() only records
 * a failure, and begin() throws it on the thread that calls begin(). While no device is open,
 * write() and finish() return at once. The order is open(), begin(), write() as often as needed,
 * then finish().
 */
#include "platform/desktop/SdlAudioOutput.hpp"

#include <string>
#include <thread>

#include "platform/speech/Synthesizer.hpp"

namespace desktop {

namespace {

std::string no_device() { return std::string("no sound device to read aloud on (") + SDL_GetError() + ")"; }

}  // namespace

SdlAudioOutput::~SdlAudioOutput() {
  close();
  if (started_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::open(int sample_rate) {
  failure_.reset();
  // A device already open at this rate is kept; another rate means closing and reopening it.
  if (device_ != 0 && sample_rate == sample_rate_) return;
  close();
  if (!started_audio_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      failure_ = no_device();
      return;
    }
    started_audio_ = true;
  }
  open_device(sample_rate);
}

void SdlAudioOutput::open_device(int sample_rate) {
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    failure_ = no_device();
    return;
  }
  sample_rate_ = sample_rate;
  // SDL opens a device paused: unless it is started here, the queue would never drain and finish()
  // would wait until stopped.
  SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::begin(int /*sample_rate*/) {
  if (failure_) throw speech::SpeechError(*failure_);
}

void SdlAudioOutput::write(std::span<const std::int16_t> samples) {
  if (device_ == 0 || samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(), static_cast<Uint32>(samples.size_bytes()));
}

void SdlAudioOutput::finish(const std::atomic<bool>& stop) {
  if (device_ == 0) return;
  while (!stop && SDL_GetQueuedAudioSize(device_) > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // When stopped, the samples still queued are dropped, so they are not heard later.
  if (stop) SDL_ClearQueuedAudio(device_);
}

void SdlAudioOutput::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

}  // namespace desktop
