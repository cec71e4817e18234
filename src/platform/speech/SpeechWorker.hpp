#pragma once
// Reads lines aloud on a thread of its own: each line is synthesised piece by piece into the
// audio output, and the listener hears of each line as it starts and of the end. The audio of
// the last reading is kept, so that a headless run can write it out.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/speech/AudioOutput.hpp"
#include "platform/speech/Synthesizer.hpp"
#include "player/services/Speech.hpp"

namespace speech {

class SpeechWorker final : public player::Speech {
 public:
  // Hears each line as it starts, on the speech thread (the headless runner reports it).
  using LineObserver = std::function<void(const Line&)>;

  SpeechWorker(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioOutput> output,
               LineObserver observer = {});
  ~SpeechWorker() override;
  SpeechWorker(const SpeechWorker&) = delete;
  SpeechWorker& operator=(const SpeechWorker&) = delete;

  void speak(std::vector<Line> lines, int words_per_minute, Listener listener) override;
  void stop() override;

  // Returns once the reading under way, if any, has ended.
  void wait();
  struct Recording {
    int sample_rate = 0;
    std::vector<std::int16_t> samples;
  };
  // The audio of the last reading, every line of it.
  [[nodiscard]] Recording last_reading() const;

 private:
  void read(const std::vector<Line>& lines, int words_per_minute, const Listener& listener);
  void read_line(const Line& line, int words_per_minute);

  std::unique_ptr<Synthesizer> synthesizer_;
  std::unique_ptr<AudioOutput> output_;
  LineObserver observer_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex recording_mutex_;
  Recording recording_;
};

}  // namespace speech
