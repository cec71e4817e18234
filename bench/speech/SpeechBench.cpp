// Reading aloud with the Portuguese voice: the time from the press (a reading asked of the speech
// thread) to the first audio handed to the sound device, for a short and for a long verse; and
// the whole synthesis of the long one, which runs while the first pieces already play.

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/speech/SpeechWorker.hpp"
#include "platform/speech/SystemVoice.hpp"

namespace {

constexpr const char* short_verse = "E disse Deus: Haja luz; e houve luz.";
constexpr const char* long_verse =
    "E Deus os abençoou; e disse-lhes Deus: Frutificai e multiplicai-vos, e enchei a terra, e sujeitai-a, e "
    "dominai sobre os peixes do mar, e sobre as aves dos céus, e sobre todos os animais que se movem sobre a terra.";

// Lets the benchmark know when the first samples arrive.
class FirstSound final : public speech::AudioOutput {
 public:
  void begin(int /*sample_rate*/) override {}
  void write(std::span<const std::int16_t> samples) override {
    if (samples.empty()) return;
    const std::lock_guard lock(mutex_);
    heard_ = true;
    woken_.notify_all();
  }
  void finish(const std::atomic<bool>& /*stop*/) override {}
  void reset() {
    const std::lock_guard lock(mutex_);
    heard_ = false;
  }
  void wait() {
    std::unique_lock lock(mutex_);
    woken_.wait(lock, [this] { return heard_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool heard_ = false;
};

void start_of_speech(benchmark::State& state, const char* verse) {
  auto output = std::make_unique<FirstSound>();
  FirstSound& sound = *output;
  speech::SpeechWorker worker(speech::system_voice(), std::move(output));
  for (auto _ : state) {
    sound.reset();
    worker.speak({{1, 3, verse}}, 160, {});
    sound.wait();
    state.PauseTiming();
    worker.stop();
    state.ResumeTiming();
  }
}
BENCHMARK_CAPTURE(start_of_speech, short_verse, short_verse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(start_of_speech, long_verse, long_verse)->Unit(benchmark::kMillisecond)->UseRealTime();

void whole_synthesis_of_a_long_verse(benchmark::State& state) {
  std::unique_ptr<speech::Synthesizer> voice = speech::system_voice();
  std::size_t samples = 0;
  for (auto _ : state) {
    samples = 0;
    voice->synthesize(long_verse, 160, [&samples](std::span<const std::int16_t> piece) {
      samples += piece.size();
      return true;
    });
  }
  state.counters["audio_seconds"] = static_cast<double>(samples) / voice->sample_rate();
}
BENCHMARK(whole_synthesis_of_a_long_verse)->Unit(benchmark::kMillisecond);

}  // namespace
