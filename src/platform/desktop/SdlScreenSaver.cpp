/*
 * Sets SDL's one screen saver switch; the last call wins.
 */
#include "platform/desktop/SdlScreenSaver.hpp"

#include <SDL.h>

namespace desktop {

void SdlScreenSaver::hold_off(bool held) {
  if (held) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace desktop
