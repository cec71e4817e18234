/*
 * Answers questions about a finished layout from the lines it was built with: glyphs_of cuts a
 * line's share out of the one glyph array, and width and height are worked out afresh at each
 * call.
 */
#include "text/TextLayout.hpp"

#include <algorithm>
#include <utility>

namespace text {

TextLayout::TextLayout(Face& face, float size, float line_height, std::vector<Glyph> glyphs, std::vector<Line> lines)
    : face_(face), size_(size), line_height_(line_height), glyphs_(std::move(glyphs)), lines_(std::move(lines)) {}

std::span<const TextLayout::Glyph> TextLayout::glyphs_of(const Line& line) const {
  return std::span<const Glyph>(glyphs_).subspan(line.first_glyph, line.glyph_count);
}

float TextLayout::width() const {
  float widest = 0.0F;
  for (const Line& line : lines_) widest = std::max(widest, line.width);
  return widest;
}

float TextLayout::height() const { return static_cast<float>(lines_.size()) * line_height_; }

}  // namespace text
