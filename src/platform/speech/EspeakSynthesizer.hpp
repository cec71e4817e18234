#pragma once
// The Portuguese voice of eSpeak NG ("pt-br"). eSpeak keeps one state for the whole process, so
// the program makes one of these, and it is used from the speech thread only; the library is
// started on first use, on that thread.

#include <string>

#include "platform/speech/Synthesizer.hpp"

namespace speech {

class EspeakSynthesizer final : public Synthesizer {
 public:
  static constexpr const char* voice = "pt-br";

  EspeakSynthesizer() = default;
  ~EspeakSynthesizer() override;
  EspeakSynthesizer(const EspeakSynthesizer&) = delete;
  EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

  [[nodiscard]] int sample_rate() override;
  void synthesize(std::string_view text, int words_per_minute, const Piece& piece) override;

 private:
  void start();

  int sample_rate_ = 0;
};

}  // namespace speech
