#pragma once
// The system clipboard, through SDL. Needs SDL's video subsystem running (see SdlVideo).

#include <string>
#include <string_view>

namespace desktop {

class Clipboard {
 public:
  // False when the system refused the text; SDL_GetError() tells why.
  [[nodiscard]] bool set_text(std::string_view text) const;
  // The clipboard's text, empty when it holds none.
  [[nodiscard]] std::string text() const;
};

}  // namespace desktop
