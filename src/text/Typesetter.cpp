/*
 * Turns text into line counts, sizes and placed glyphs by way of set_lines, which shapes the text
 * into run_ and has breaker_ cut the run into lines. Widths are summed in integer font units and
 * turned into canvas units by one scale, the style's size over the face's units per em. layout
 * then picks the lines to show, finds the first baseline and lets place_line put each line's
 * glyphs at their pen positions. The lines of one set_lines call refer to run_ by index, so they
 * have to be used up before the next call.
 */
#include "text/Typesetter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace text {
namespace {

double canvas_units_per_font_unit(const Face& face, const TextStyle& style) {
  return std::max(0.0, static_cast<double>(style.size)) / face.metrics().units_per_em;
}

float line_height_of(const Face& face, const TextStyle& style) {
  return static_cast<float>(face.metrics().line_height() * canvas_units_per_font_unit(face, style) *
                            static_cast<double>(style.line_spacing));
}

std::optional<std::int64_t> wrap_limit(const Face& face, const TextStyle& style, float width) {
  const double scale = canvas_units_per_font_unit(face, style);
  // A zero scale would be divided by below, and an infinite width has no limit to give; both then
  // break like the overflow style, at line feeds alone.
  if (style.horizontal == HorizontalOverflow::overflow || scale <= 0.0 || !std::isfinite(width)) return std::nullopt;
  // A sixteenth of a font unit of slack keeps a line exactly as wide as the box whole through the
  // round trip between float canvas units and integer font units.
  const double limit = std::floor(std::max(0.0, static_cast<double>(width)) / scale + 1.0 / 16.0);
  // Capped before the cast: a double past the range of int64_t has no defined conversion, and 1e18
  // lies within it.
  return static_cast<std::int64_t>(std::min(limit, 1e18));
}

std::size_t lines_fitting(float box_height, float line_height) {
  // Written as a negated comparison so that a NaN height is caught too. Lines without height all
  // fit; the next check lets none fit a box without height.
  if (!(line_height > 0.0F)) return std::numeric_limits<std::size_t>::max();
  if (!(box_height > 0.0F)) return 0;
  // The slack absorbs float rounding: a box of 42 over lines of 14.000001 gives 2.9999998, which
  // still counts as 3 lines.
  const double fitting = std::floor(static_cast<double>(box_height) / static_cast<double>(line_height) + 1e-4);
  return static_cast<std::size_t>(std::min(fitting, 1e15));
}

// How far along the free room a block is placed: 0 at the start, 0.5 centred, 1 at the end.
double horizontal_fraction(Alignment alignment) { return 0.5 * (static_cast<int>(alignment) % 3); }
// Both fractions rely on the enum listing the places row by row, left to right: middle_right is 5,
// so 5 % 3 = 2 gives 1.0 across and 5 / 3 = 1 gives 0.5 down.
double vertical_fraction(Alignment alignment) { return 0.5 * (static_cast<int>(alignment) / 3); }

std::pair<std::size_t, std::size_t> text_range(std::span<const GlyphRun::Glyph> run, const LineBreaker::Line& line,
                                               std::string_view text) {
  if (line.first < line.end) {
    const GlyphRun::Glyph& last = run[line.end - 1];
    return {run[line.first].text_begin, std::size_t{last.text_begin} + last.text_length};
  }
  // A line without content still has a place in the text: its first glyph's byte, such as that of
  // its line feed, or the text's end when it follows the last glyph.
  const std::size_t at = line.first < run.size() ? run[line.first].text_begin : text.size();
  return {at, at};
}

}  // namespace

float Typesetter::line_height(const TextStyle& style) { return line_height_of(face_for(style), style); }

std::size_t Typesetter::line_count(std::string_view text, const TextStyle& style, float width) {
  return set_lines(text, face_for(style), style, width).size();
}

float Typesetter::preferred_height(std::string_view text, const TextStyle& style, float width) {
  Face& face = face_for(style);
  return static_cast<float>(set_lines(text, face, style, width).size()) * line_height_of(face, style);
}

float Typesetter::preferred_width(std::string_view text, const TextStyle& style) {
  Face& face = face_for(style);
  std::int64_t widest = 0;
  for (const LineBreaker::Line& line : set_lines(text, face, style, std::nullopt))
    widest = std::max(widest, line.width);
  return static_cast<float>(static_cast<double>(widest) * canvas_units_per_font_unit(face, style));
}

TextLayout Typesetter::layout(std::string_view text, const TextStyle& style, float box_width, float box_height) {
  Face& face = face_for(style);
  const double scale = canvas_units_per_font_unit(face, style);
  const float line_height = line_height_of(face, style);
  const std::span<const LineBreaker::Line> lines = set_lines(text, face, style, box_width);
  const std::size_t shown = style.vertical == VerticalOverflow::truncate
                                ? std::min(lines.size(), lines_fitting(box_height, line_height))
                                : lines.size();

  const Face::Metrics& metrics = face.metrics();
  const double block_top =
      (static_cast<double>(box_height) - static_cast<double>(shown) * line_height) * vertical_fraction(style.alignment);
  const double glyph_height = (metrics.ascender - metrics.descender) * scale;
  // With a block top of 30, a line height of 20, an ascender of 12 and a descender of -4 in canvas
  // units, the baseline lies at 30 + (20 - 16) / 2 + 12 = 44.
  const double first_baseline = block_top + (line_height - glyph_height) / 2.0 + metrics.ascender * scale;

  std::vector<TextLayout::Glyph> glyphs;
  glyphs.reserve(run_.glyphs().size());
  std::vector<TextLayout::Line> placed;
  placed.reserve(shown);
  for (std::size_t index = 0; index < shown; ++index) {
    const Placement placement{
        .scale = scale,
        .box_width = box_width,
        .baseline = static_cast<float>(first_baseline + static_cast<double>(index) * line_height),
    };
    placed.push_back(place_line(lines[index], text, face, style, placement, glyphs));
  }
  return TextLayout(face, style.size, line_height, std::move(glyphs), std::move(placed));
}

Face& Typesetter::face_for(const TextStyle& style) { return fonts_.face(style.family, style.weight); }

std::span<const LineBreaker::Line> Typesetter::set_lines(std::string_view text, Face& face, const TextStyle& style,
                                                         std::optional<float> width) {
  run_.shape(text, face);
  return breaker_.break_lines(run_.glyphs(), width ? wrap_limit(face, style, *width) : std::nullopt);
}

TextLayout::Line Typesetter::place_line(const LineBreaker::Line& line, std::string_view text, Face& face,
                                        const TextStyle& style, const Placement& placement,
                                        std::vector<TextLayout::Glyph>& glyphs) const {
  const std::span<const GlyphRun::Glyph> run = run_.glyphs().subspan(line.first, line.end - line.first);
  const std::optional<InkExtent> ink = ink_extent(run, face);
  const double start = line_start(line, ink, style, placement);
  const std::size_t first_glyph = glyphs.size();
  // The pen stays in whole font units and is scaled afresh for each glyph, so rounding does not
  // add up along the line.
  std::int64_t pen = 0;
  for (std::size_t index = 0; index < run.size(); ++index) {
    const GlyphRun::Glyph& glyph = run[index];
    // A line's first glyph has no neighbour on its line. LineBreaker::step drops the same kerning,
    // which keeps the pen in step with line.width.
    if (index > 0) pen += glyph.kerning;
    if (glyph.kind == GlyphRun::Kind::word) {
      glyphs.push_back(TextLayout::Glyph{
          .index = glyph.index,
          .x = static_cast<float>(start + static_cast<double>(pen) * placement.scale),
          .baseline = placement.baseline,
          .text_begin = glyph.text_begin,
      });
    }
    pen += glyph.advance;
  }
  const auto [text_begin, text_end] = text_range(run_.glyphs(), line, text);
  const auto ink_at = [&](std::int64_t font_units) {
    return static_cast<float>(start + static_cast<double>(font_units) * placement.scale);
  };
  return TextLayout::Line{
      .first_glyph = first_glyph,
      .glyph_count = glyphs.size() - first_glyph,
      .text_begin = text_begin,
      .text_end = text_end,
      .x = static_cast<float>(start),
      .baseline = placement.baseline,
      .width = static_cast<float>(static_cast<double>(line.width) * placement.scale),
      .ink_left = ink ? ink_at(ink->left) : static_cast<float>(start),
      .ink_right = ink ? ink_at(ink->right) : static_cast<float>(start),
  };
}

// Walks the pen as place_line does, so the extents match the drawn positions. Empty when no word
// glyph has an outline.
std::optional<Typesetter::InkExtent> Typesetter::ink_extent(std::span<const GlyphRun::Glyph> glyphs, Face& face) {
  std::optional<InkExtent> extent;
  std::int64_t pen = 0;
  for (std::size_t index = 0; index < glyphs.size(); ++index) {
    const GlyphRun::Glyph& glyph = glyphs[index];
    if (index > 0) pen += glyph.kerning;
    if (glyph.kind == GlyphRun::Kind::word) {
      const Face::InkBounds& ink = face.ink_bounds(glyph.index);
      if (!ink.empty()) {
        const InkExtent here{pen + ink.x_min, pen + ink.x_max};
        extent = extent ? InkExtent{std::min(extent->left, here.left), std::max(extent->right, here.right)} : here;
      }
    }
    pen += glyph.advance;
  }
  return extent;
}

double Typesetter::line_start(const LineBreaker::Line& line, const std::optional<InkExtent>& ink,
                              const TextStyle& style, const Placement& placement) {
  const double fraction = horizontal_fraction(style.alignment);
  const double box_width = placement.box_width;
  if (style.align_by_geometry) {
    if (ink) {
      const double ink_width = static_cast<double>(ink->right - ink->left) * placement.scale;
      // Moves the ink, not the pen, into place: at scale 1, ink from 2 to 42 centred in 100 starts
      // the pen at 30 - 2 = 28.
      return (box_width - ink_width) * fraction - static_cast<double>(ink->left) * placement.scale;
    }
  }
  return (box_width - static_cast<double>(line.width) * placement.scale) * fraction;
}

}  // namespace text
