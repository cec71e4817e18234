#pragma once
// The system clipboard's text.

#include <string>
#include <string_view>

namespace player {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // False when the system refused the text.
  virtual bool set_text(std::string_view text) = 0;
  // Empty when it holds no text.
  [[nodiscard]] virtual std::string text() const = 0;
};

}  // namespace player
