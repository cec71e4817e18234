/*
 * Runs one reading at a time on its own thread: speak ends the previous reading, then read takes
 * the lines in order and read_line sends each one's audio to the output and the recording. stop_
 * ends a reading early and is checked between lines and between pieces. The recording has its own
 * lock, so it can be copied while a reading runs.
 */
#include "platform/speech/SpeechWorker.hpp"

#include <exception>

namespace speech {

SpeechWorker::SpeechWorker(std::unique_ptr<Synthesizer> synthesizer, std::unique_ptr<AudioOutput> output,
                           LineObserver observer)
    : synthesizer_(std::move(synthesizer)), output_(std::move(output)), observer_(std::move(observer)) {}

SpeechWorker::~SpeechWorker() { stop(); }

void SpeechWorker::speak(std::vector<Line> lines, int words_per_minute, Listener listener) {
  // The old thread must be joined before stop_ is cleared, or it would read on; assigning over a
  // joinable std::thread would also end the process.
  stop();
  stop_ = false;
  // Runs on the caller's thread, so a voice that cannot start throws out of speak and never
  // reaches listener.failed.
  output_->open(synthesizer_->sample_rate());
  thread_ = std::thread([this, lines = std::move(lines), words_per_minute, listener = std::move(listener)] {
    read(lines, words_per_minute, listener);
  });
}

void SpeechWorker::stop() {
  stop_ = true;
  wait();
}

void SpeechWorker::wait() {
  if (thread_.joinable()) thread_.join();
}

SpeechWorker::Recording SpeechWorker::last_reading() const {
  const std::lock_guard lock(recording_mutex_);
  return recording_;
}

void SpeechWorker::read(const std::vector<Line>& lines, int words_per_minute, const Listener& listener) {
  {
    const std::lock_guard lock(recording_mutex_);
    recording_ = {};
  }
  try {
    for (std::size_t i = 0; i < lines.size() && !stop_; ++i) {
      if (listener.started) listener.started(i);
      if (observer_) observer_(lines[i]);
      read_line(lines[i], words_per_minute);
    }
  } catch (const std::exception& failure) {
    // A stopped reading reports neither failure nor finish.
    if (!stop_ && listener.failed) listener.failed(failure.what());
    return;
  }
  if (!stop_ && listener.finished) listener.finished();
}

void SpeechWorker::read_line(const Line& line, int words_per_minute) {
  const int rate = synthesizer_->sample_rate();
  output_->begin(rate);
  {
    const std::lock_guard lock(recording_mutex_);
    recording_.sample_rate = rate;
  }
  synthesizer_->synthesize(line.text, words_per_minute, [this](std::span<const std::int16_t> samples) {
    if (stop_) return false;
    output_->write(samples);
    const std::lock_guard lock(recording_mutex_);
    recording_.samples.insert(recording_.samples.end(), samples.begin(), samples.end());
    return true;
  });
  output_->finish(stop_);
}

}  // namespace speech
