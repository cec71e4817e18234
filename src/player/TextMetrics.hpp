#pragma once
// What the layout pass needs of the text engine.

#include <string_view>

#include "text/TextStyle.hpp"

namespace player {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  [[nodiscard]] virtual float preferred_height(const text::TextStyle& style, std::string_view text, float width) = 0;
};

}  // namespace player
