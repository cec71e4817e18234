/*
 * Makes one pass over the run and hands each glyph to the line feed, blank or word case. The line
 * so far is kept twice: width_ counts its trailing blanks, while content_end_ and content_width_
 * stop after the last word glyph and are what an ended line reports. The current word's start and
 * width are kept too, so a break at a blank can carry the word to the next line without measuring
 * it again.
 */
#include "text/LineBreaker.hpp"

namespace text {

std::span<const LineBreaker::Line> LineBreaker::break_lines(std::span<const GlyphRun::Glyph> glyphs,
                                                            std::optional<std::int64_t> max_width) {
  lines_.clear();
  if (glyphs.empty()) return lines_;
  start_line(0);
  for (std::size_t index = 0; index < glyphs.size(); ++index) {
    const GlyphRun::Glyph& glyph = glyphs[index];
    switch (glyph.kind) {
      case GlyphRun::Kind::line_feed:
        end_line(content_end_, content_width_);
        start_line(index + 1);
        break;
      case GlyphRun::Kind::blank:
        add_blank(glyph, index);
        break;
      case GlyphRun::Kind::word:
        add_word_glyph(glyph, index, max_width);
        break;
    }
  }
  end_line(content_end_, content_width_);
  return lines_;
}

void LineBreaker::start_line(std::size_t first) {
  line_first_ = first;
  width_ = 0;
  content_end_ = first;
  content_width_ = 0;
  in_blanks_ = false;
  break_end_.reset();
  start_word(first);
}

void LineBreaker::start_word(std::size_t first) {
  word_first_ = first;
  word_width_ = 0;
  in_blanks_ = false;
}

void LineBreaker::end_line(std::size_t end, std::int64_t width) { lines_.push_back(Line{line_first_, end, width}); }

void LineBreaker::add_blank(const GlyphRun::Glyph& glyph, std::size_t index) {
  // Blanks that open a line are indentation, not a place to break.
  if (!in_blanks_ && content_end_ > line_first_) {
    break_end_ = content_end_;
    break_width_ = content_width_;
  }
  in_blanks_ = true;
  width_ += step(glyph, index);
}

void LineBreaker::add_word_glyph(const GlyphRun::Glyph& glyph, std::size_t index,
                                 std::optional<std::int64_t> max_width) {
  if (in_blanks_) start_word(index);
  // Loops because a word carried to a new line may still be too wide there, and is then cut before
  // this glyph. A line that would start at this glyph takes it whatever its width, which ends the
  // loop.
  while (max_width && index > line_first_ && width_ + step(glyph, index) > *max_width) {
    if (break_end_) {
      end_line(*break_end_, break_width_);
      line_first_ = word_first_;
      width_ = word_width_;
      break_end_.reset();
    } else {
      end_line(content_end_, content_width_);
      line_first_ = index;
      width_ = 0;
      start_word(index);
    }
    content_end_ = index;
    content_width_ = width_;
  }
  const std::int64_t glyph_step = step(glyph, index);
  width_ += glyph_step;
  // The word's first glyph counts without kerning, since it would open the line the word is
  // carried to.
  word_width_ += index == word_first_ ? glyph.advance : glyph_step;
  content_end_ = index + 1;
  content_width_ = width_;
}

std::int64_t LineBreaker::step(const GlyphRun::Glyph& glyph, std::size_t index) const {
  return (index == line_first_ ? 0 : glyph.kerning) + glyph.advance;
}

}  // namespace text
