#pragma once
// The layout pass's text measuring, done by the text engine.

#include "player/TextMetrics.hpp"
#include "text/Typesetter.hpp"

namespace player {

class TypesetterMetrics final : public TextMetrics {
 public:
  explicit TypesetterMetrics(text::Typesetter& typesetter) : typesetter_(typesetter) {}

  [[nodiscard]] float preferred_height(const text::TextStyle& style, std::string_view text, float width) override {
    return typesetter_.preferred_height(text, style, width);
  }

 private:
  text::Typesetter& typesetter_;
};

}  // namespace player
