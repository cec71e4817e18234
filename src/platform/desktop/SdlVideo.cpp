#include "platform/desktop/SdlVideo.hpp"

#include <SDL.h>

namespace desktop {

SdlVideo::SdlVideo() : started_(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {}

SdlVideo::~SdlVideo() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace desktop
