#pragma once
// The Portuguese voice of eSpeak NG ("pt-br"). eSpeak keeps one state for the whole process:
// it is started once, on first use, and kept to the end of the process (terminating it and
// starting it again hangs in the library); every synthesis holds one process-wide lock.

#include <string>

#include "platform/speech/Synthesizer.hpp"

namespace speech {

class EspeakSynthesizer final : public Synthesizer {
 public:
  static constexpr const char* voice = "pt-br";

  [[nodiscard]] int sample_rate() override;
  void synthesize(std::string_view text, int words_per_minute, const Piece& piece) override;
};

}  // namespace speech
