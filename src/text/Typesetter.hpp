#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "text/FontLibrary.hpp"
#include "text/GlyphRun.hpp"
#include "text/LineBreaker.hpp"
#include "text/TextLayout.hpp"
#include "text/TextStyle.hpp"

namespace text {

// Sets UTF-8 text in a style: measures it and lays it out in a box, in canvas units, the same at
// every output scale (advances and kerning are the font's own, unhinted).
//
// A line's height is the face's ascender − descender + line gap, scaled to the style's size and
// multiplied by its line spacing; the room a line has over its glyphs' ascender and descender is
// shared equally above and below them. The empty text has no lines, so its preferred height is 0;
// a text ending in a line feed ends in an empty line.
//
// Measuring reuses the setter's own storage: once warm, it allocates nothing. Not safe to share
// between threads.
class Typesetter {
 public:
  explicit Typesetter(FontLibrary& fonts) : fonts_(fonts) {}

  float line_height(const TextStyle& style);
  // Lines the text takes in a box of the given width (unlimited if the style lets lines overflow).
  std::size_t line_count(std::string_view text, const TextStyle& style, float width);
  float preferred_height(std::string_view text, const TextStyle& style, float width);
  // The widest line when only line feeds end lines.
  float preferred_width(std::string_view text, const TextStyle& style);

  // Lines that do not wholly fit the box's height are left out when the style truncates; the
  // first lines are the ones kept.
  TextLayout layout(std::string_view text, const TextStyle& style, float box_width, float box_height);

 private:
  struct Placement {
    double scale;  // canvas units per font unit
    float box_width;
    float baseline;
  };
  // Where a line's glyph outlines start and end, in font units from its pen's start.
  struct InkExtent {
    std::int64_t left;
    std::int64_t right;
  };

  Face& face_for(const TextStyle& style);
  std::span<const LineBreaker::Line> set_lines(std::string_view text, Face& face, const TextStyle& style,
                                               std::optional<float> width);
  TextLayout::Line place_line(const LineBreaker::Line& line, std::string_view text, Face& face, const TextStyle& style,
                              const Placement& placement, std::vector<TextLayout::Glyph>& glyphs) const;
  [[nodiscard]] static std::optional<InkExtent> ink_extent(std::span<const GlyphRun::Glyph> glyphs, Face& face);
  [[nodiscard]] static double line_start(const LineBreaker::Line& line, const std::optional<InkExtent>& ink,
                                         const TextStyle& style, const Placement& placement);

  FontLibrary& fonts_;
  GlyphRun run_;
  LineBreaker breaker_;
};

}  // namespace text
