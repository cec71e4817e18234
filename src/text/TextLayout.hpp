#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "text/Face.hpp"

namespace text {

// A text set in a box: which glyphs to draw and where, in canvas units from the box's top-left
// corner with y down, whatever the scale it is later drawn at. Glyphs that draw nothing (blanks)
// are left out. The face belongs to the font library, which must outlive the layout.
class TextLayout {
 public:
  struct Glyph {
    std::uint32_t index;
    float x;  // the pen position on the baseline
    float baseline;
    std::uint32_t text_begin;  // the byte of the text where the glyph's character starts
  };

  struct Line {
    std::size_t first_glyph;
    std::size_t glyph_count;
    std::size_t text_begin;  // the bytes [text_begin, text_end) of the text the line shows
    std::size_t text_end;
    float x;  // where the line's pen starts
    float baseline;
    float width;  // by advances, blanks at its end left out
    // Where the outlines of its glyphs start and end, unhinted; both at x when it shows none.
    float ink_left;
    float ink_right;
  };

  TextLayout(Face& face, float size, float line_height, std::vector<Glyph> glyphs, std::vector<Line> lines);

  [[nodiscard]] Face& face() const { return face_.get(); }
  [[nodiscard]] float size() const { return size_; }
  [[nodiscard]] float line_height() const { return line_height_; }
  [[nodiscard]] std::span<const Glyph> glyphs() const { return glyphs_; }
  [[nodiscard]] std::span<const Line> lines() const { return lines_; }
  [[nodiscard]] std::span<const Glyph> glyphs_of(const Line& line) const;
  // The widest line shown.
  [[nodiscard]] float width() const;
  // The lines shown, one line height each.
  [[nodiscard]] float height() const;

 private:
  std::reference_wrapper<Face> face_;
  float size_;
  float line_height_;
  std::vector<Glyph> glyphs_;
  std::vector<Line> lines_;
};

}  // namespace text
