/*
 * Passes text between C++ strings and SDL's clipboard calls.
 */
#include "platform/desktop/SdlClipboard.hpp"

#include <SDL.h>

#include <memory>

namespace desktop {

namespace {

struct SdlFree {
  void operator()(char* text) const { SDL_free(text); }
};

}  // namespace

bool SdlClipboard::set_text(std::string_view text) {
  // A string_view need not end in a null character, which SDL's C string must.
  const std::string terminated(text);
  return SDL_SetClipboardText(terminated.c_str()) == 0;
}

std::string SdlClipboard::text() const {
  // SDL allocates this copy, so SDL_free must release it.
  const std::unique_ptr<char, SdlFree> text(SDL_GetClipboardText());
  return text ? std::string(text.get()) : std::string();
}

}  // namespace desktop
