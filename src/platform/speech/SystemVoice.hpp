#pragma once
// The voice this build reads with: eSpeak NG's Portuguese voice, or none in a build without
// eSpeak NG (the browser's), where reading aloud is not offered.

#include <memory>

#include "platform/speech/Synthesizer.hpp"

namespace speech {

std::unique_ptr<Synthesizer> system_voice();

}  // namespace speech
