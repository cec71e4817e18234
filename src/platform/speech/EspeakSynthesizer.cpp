#include "platform/speech/EspeakSynthesizer.hpp"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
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

}  // namespace

EspeakSynthesizer::~EspeakSynthesizer() {
  if (sample_rate_ > 0) espeak_Terminate();
}

void EspeakSynthesizer::start() {
  if (sample_rate_ > 0) return;
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0) throw SpeechError("eSpeak NG cannot start (is espeak-ng-data installed?)");
  sample_rate_ = rate;
  espeak_SetSynthCallback(take_piece);
  if (espeak_SetVoiceByName(voice) != EE_OK) {
    throw SpeechError(std::string("eSpeak NG has no voice \"") + voice + "\" (install espeak-ng-data)");
  }
}

int EspeakSynthesizer::sample_rate() {
  start();
  return sample_rate_;
}

void EspeakSynthesizer::synthesize(std::string_view text, int words_per_minute, const Piece& piece) {
  start();
  espeak_SetParameter(espeakRATE, std::clamp(words_per_minute, slowest, fastest), 0);
  const std::string nul_terminated(text);
  const espeak_ERROR result = espeak_Synth(nul_terminated.c_str(), nul_terminated.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, const_cast<Piece*>(&piece));
  if (result != EE_OK) throw SpeechError("eSpeak NG could not read the text");
}

}  // namespace speech
