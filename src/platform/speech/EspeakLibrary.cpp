#include "platform/speech/EspeakLibrary.hpp"

#include <dlfcn.h>

#include <string>

#include "platform/speech/Synthesizer.hpp"

namespace speech {

const char* const EspeakLibrary::soname = GENESIS_ESPEAK_SONAME;

namespace {

std::string loader_error() {
  const char* reason = ::dlerror();
  return reason != nullptr ? reason : "no reason given";
}

}  // namespace

// Never unloaded, even when closed: the engine's state, threads' locks included, lives in it to the
// end of the process, and code at exit may still reach it.
EspeakLibrary::EspeakLibrary(const char* file) : handle_(::dlopen(file, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
  if (!handle_) throw SpeechError("eSpeak NG cannot be loaded: " + loader_error());
  look_up(initialize, "espeak_Initialize");
  look_up(set_synth_callback, "espeak_SetSynthCallback");
  look_up(set_voice_by_name, "espeak_SetVoiceByName");
  look_up(set_parameter, "espeak_SetParameter");
  look_up(synth, "espeak_Synth");
}

void EspeakLibrary::Closer::operator()(void* handle) const { ::dlclose(handle); }

template <typename Function>
void EspeakLibrary::look_up(Function& function, const char* name) const {
  void* const address = ::dlsym(handle_.get(), name);
  if (address == nullptr) throw SpeechError(std::string("eSpeak NG has no ") + name + ": " + loader_error());
  function = reinterpret_cast<Function>(address);
}

}  // namespace speech
