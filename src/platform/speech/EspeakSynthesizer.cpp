#include "platform/speech/EspeakSynthesizer.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <mutex>
#include <string>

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

// The engine's sample rate once started; called with the lock held.
int started_engine() {
  static int rate = 0;
  if (rate > 0) return rate;
  const int started = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (started <= 0) throw SpeechError("eSpeak NG cannot start (is espeak-ng-data installed?)");
  espeak_SetSynthCallback(take_piece);
  if (espeak_SetVoiceByName(EspeakSynthesizer::voice) != EE_OK) {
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
  espeak_SetParameter(espeakRATE, std::clamp(words_per_minute, slowest, fastest), 0);
  const std::string nul_terminated(text);
  const espeak_ERROR result = espeak_Synth(nul_terminated.c_str(), nul_terminated.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, const_cast<Piece*>(&piece));
  if (result != EE_OK) throw SpeechError("eSpeak NG could not read the text");
}

}  // namespace speech
