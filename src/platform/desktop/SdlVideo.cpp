/*
 * Holds SDL's video and event subsystems, and gives them back in the destructor only if start()
 * succeeded.
 */
#include "platform/desktop/SdlVideo.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace desktop {

namespace {

constexpr Uint32 subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool shows_nothing(std::string_view driver) {
  constexpr std::array<std::string_view, 3> in_memory{"offscreen", "dummy", "evdev"};
  return std::ranges::find(in_memory, driver) != in_memory.end();
}

}  // namespace

SdlVideo::SdlVideo() : started_(start()) {}

SdlVideo::~SdlVideo() {
  if (started_) SDL_QuitSubSystem(subsystems);
}

bool SdlVideo::start() {
  if (SDL_InitSubSystem(subsystems) != 0) return false;
  // Copied because the driver's name is still needed for the message after the subsystem has quit.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr || !shows_nothing(driver)) return true;
  SDL_QuitSubSystem(subsystems);
  // Set after quitting, so that shutting down cannot overwrite the message.
  SDL_SetError("no display found; SDL could start only its \"%s\" driver, which shows nothing", driver.c_str());
  return false;
}

}  // namespace desktop
