#pragma once
// The system clipboard, through SDL. Needs SDL's video subsystem running (see SdlVideo).

#include <string>
#include <string_view>

#include "player/services/Clipboard.hpp"

namespace desktop {

class SdlClipboard final : public player::Clipboard {
 public:
  // False when the system refused the text; SDL_GetError() tells why.
  bool set_text(std::string_view text) override;
  [[nodiscard]] std::string text() const override;
};

}  // namespace desktop
