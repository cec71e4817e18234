#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "text/GlyphRun.hpp"

namespace text {

// Breaks a glyph run into lines, greedily: a line takes words while they fit, breaking at the
// blanks between them; a word wider than the line on its own is broken between two of its glyphs.
// A line feed always ends a line, so a run that ends in one ends in an empty line; an empty run
// has no lines. Blanks at the end of a line take no width, and the blanks a line was broken at
// belong to neither line. Widths are in font units.
class LineBreaker {
 public:
  struct Line {
    std::size_t first;  // the glyphs [first, end) of the run, without the blanks at its end
    std::size_t end;
    std::int64_t width;
  };

  // Without a width limit only line feeds end lines. The lines stay valid until the next call.
  std::span<const Line> break_lines(std::span<const GlyphRun::Glyph> glyphs, std::optional<std::int64_t> max_width);

 private:
  void start_line(std::size_t first);
  void start_word(std::size_t first);
  void end_line(std::size_t end, std::int64_t width);
  void add_blank(const GlyphRun::Glyph& glyph, std::size_t index);
  void add_word_glyph(const GlyphRun::Glyph& glyph, std::size_t index, std::optional<std::int64_t> max_width);
  [[nodiscard]] std::int64_t step(const GlyphRun::Glyph& glyph, std::size_t index) const;

  std::vector<Line> lines_;
  std::size_t line_first_ = 0;
  std::int64_t width_ = 0;  // of the line so far, blanks at its end included
  std::size_t content_end_ = 0;
  std::int64_t content_width_ = 0;
  bool in_blanks_ = false;
  // Where the line can break: the end of its last word before a blank, and the width up to there.
  std::optional<std::size_t> break_end_;
  std::int64_t break_width_ = 0;
  std::size_t word_first_ = 0;
  std::int64_t word_width_ = 0;  // of the glyphs [word_first_, current)
};

}  // namespace text
