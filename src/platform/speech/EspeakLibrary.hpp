#pragma once
// eSpeak NG's entry points, looked up in the library when reading aloud first starts rather than
// linked: a session that never reads aloud maps neither the library nor the ones it needs.

#include <espeak-ng/speak_lib.h>

#include <memory>

namespace speech {

class EspeakLibrary {
 public:
  // Opens the library by its file name (the build's is `soname`); throws SpeechError with the
  // loader's reason when it cannot be opened or lacks an entry point.
  explicit EspeakLibrary(const char* file);

  static const char* const soname;

  decltype(&espeak_Initialize) initialize = nullptr;
  decltype(&espeak_SetSynthCallback) set_synth_callback = nullptr;
  decltype(&espeak_SetVoiceByName) set_voice_by_name = nullptr;
  decltype(&espeak_SetParameter) set_parameter = nullptr;
  decltype(&espeak_Synth) synth = nullptr;

 private:
  struct Closer {
    void operator()(void* handle) const;
  };

  template <typename Function>
  void look_up(Function& function, const char* name) const;

  std::unique_ptr<void, Closer> handle_;
};

}  // namespace speech
