#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/FontLibrary.hpp"
#include "text/TextLayout.hpp"
#include "text/TextStyle.hpp"
#include "text/Typesetter.hpp"

namespace text {

// Sets text in Liberation Sans and reads results back in the font's own terms, so that the
// expectations follow the face rather than numbers that a font update would change.
class TypesetterFixture : public ::testing::Test {
 protected:
  static TextStyle style_of(float size, Alignment alignment = Alignment::upper_left) {
    TextStyle style;
    style.size = size;
    style.alignment = alignment;
    return style;
  }

  Face& face(const TextStyle& style) { return fonts.face(style.family, style.weight); }

  float canvas_per_unit(const TextStyle& style) {
    return style.size / static_cast<float>(face(style).metrics().units_per_em);
  }

  float expected_line_height(const TextStyle& style) {
    return static_cast<float>(face(style).metrics().line_height()) * canvas_per_unit(style) * style.line_spacing;
  }

  // Where a line's baseline sits below the top of its line box.
  float baseline_in_line(const TextStyle& style) {
    const Face::Metrics& metrics = face(style).metrics();
    const float glyphs = static_cast<float>(metrics.ascender - metrics.descender) * canvas_per_unit(style);
    return (expected_line_height(style) - glyphs) / 2.0F +
           static_cast<float>(metrics.ascender) * canvas_per_unit(style);
  }

  static std::vector<std::string> line_texts(const TextLayout& layout, std::string_view text) {
    std::vector<std::string> texts;
    for (const TextLayout::Line& line : layout.lines()) {
      texts.emplace_back(text.substr(line.text_begin, line.text_end - line.text_begin));
    }
    return texts;
  }

  FontLibrary fonts;
  Typesetter typesetter{fonts};
};

}  // namespace text
