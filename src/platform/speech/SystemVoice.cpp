/*
 * Chooses the voice at compile time; callers must expect null when GENESIS_ESPEAK is off.
 */
#include "platform/speech/SystemVoice.hpp"

#if GENESIS_ESPEAK
#include "platform/speech/EspeakSynthesizer.hpp"
#endif

namespace speech {

std::unique_ptr<Synthesizer> system_voice() {
#if GENESIS_ESPEAK
  return std::make_unique<EspeakSynthesizer>();
#else
  return nullptr;
#endif
}

}  // namespace speech
