#include "platform/speech/EspeakSynthesizer.hpp"

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/speech/EspeakLibrary.hpp"

namespace speech {
namespace {

// eSpeak's rates, in words a minute.
constexpr int slowest = 80;
constexpr int fastest = 450;

int take_piece(short* samples, int count, espeak_EVENT* events) {
  const auto* piece = static_cast<const Synthesizer::Piece*>(events != nullptr ? events->user_data : nullptr);
  if (piece == nullptr || samples == nullptr || count <= 0) return 0;
  const std::span<const std::int16_t> audio(reinterpret_cast<const std::int16_t*>(samples),
                                            static_cast<std::size_t>(count));
  return (*piece)(audio) ? 0 : 1;
}

std::mutex& engine_lock() {
  static std::mutex lock;
  return lock;
}

// Loaded at the first reading, and kept: the engine's state lives in it to the end of the process.
// A library that could not be loaded is tried again at the next reading.
const EspeakLibrary& library() {
  static const EspeakLibrary loaded(EspeakLibrary::soname);
  return loaded;
}

// The engine's sample rate once started; called with the lock held.
int started_engine() {
  static int rate = 0;
  if (rate > 0) return rate;
  const EspeakLibrary& espeak = library();
  const int started = espeak.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (started <= 0) throw SpeechError("eSpeak NG cannot start (is espeak-ng-data installed?)");
  espeak.set_synth_callback(take_piece);
  if (espeak.set_voice_by_name(EspeakSynthesizer::voice) != EE_OK) {
    throw SpeechError(std::string("eSpeak NG has no voice \"") + EspeakSynthesizer::voice +
                      "\" (install espeak-ng-data)");
  }
  rate = started;
  return rate;
}

}  // namespace

int EspeakSynthesizer::sample_rate() {
  const std::lock_guard lock(engine_lock());
  return started_engine();
}

void EspeakSynthesizer::synthesize(std::string_view text, int words_per_minute, const Piece& piece) {
  const std::lock_guard lock(engine_lock());
  started_engine();
  const EspeakLibrary& espeak = library();
  espeak.set_parameter(espeakRATE, std::clamp(words_per_minute, slowest, fastest), 0);
  const std::string nul_terminated(text);
  const espeak_ERROR result = espeak.synth(nul_terminated.c_str(), nul_terminated.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, const_cast<Piece*>(&piece));
  if (result != EE_OK) throw SpeechError("eSpeak NG could not read the text");
}

}  // namespace speech
