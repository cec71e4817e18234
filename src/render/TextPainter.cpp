/*
 * Draws laid-out text by blending cached glyph bitmaps at whole pixels. Both entry points turn
 * away text that cannot be placed or is too small, then hand a pass to the line and glyph loop; an
 * outline is a pass of its own before the fill, and marked text gets its bands before its glyphs.
 * What is blended later lies on top, so the order of these steps matters.
 */
#include "render/TextPainter.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "render/Rounding.hpp"

namespace render {
namespace {

// The clamp keeps the value well within an int before it is converted.
int whole_pixel(float value) { return rounded(std::clamp(value, -1e7F, 1e7F)); }

// Ranges are half open: a mark from 3 to 5 takes 3 and 4. Where marks overlap, the first in the
// span wins. The result points into the span, so callers can tell one mark from another by
// address.
const player::Text::Mark* mark_of(std::span<const player::Text::Mark> marks, std::uint32_t text_at) {
  for (const player::Text::Mark& mark : marks) {
    if (text_at >= mark.begin && text_at < mark.end) return &mark;
  }
  return nullptr;
}

}  // namespace

void TextPainter::draw(const text::TextLayout& layout, const Placement& placement, Ink ink,
                       const std::optional<Outline>& outline) {
  const float pixel_size = layout.size() * placement.scale;
  const bool placed =
      std::isfinite(placement.origin.x) && std::isfinite(placement.origin.y) && std::isfinite(pixel_size);
  if (!placed || pixel_size < text::GlyphCache::min_pixel_size / 2.0F || layout.glyphs().empty()) return;
  if (outline && outline->width > 0.0F && outline->ink.a > 0) {
    draw_pass({layout, placement, pixel_size, outline->ink, outline->width});
  }
  // Tested apart from the outline, so text with a fully transparent ink can still show its
  // outline.
  if (ink.a > 0) draw_pass({layout, placement, pixel_size, ink, 0.0F});
}

void TextPainter::draw_marked(const text::TextLayout& layout, const Placement& placement, Ink ink,
                              const Marking& marking) {
  const float pixel_size = layout.size() * placement.scale;
  const bool placed =
      std::isfinite(placement.origin.x) && std::isfinite(placement.origin.y) && std::isfinite(pixel_size);
  if (!placed || pixel_size < text::GlyphCache::min_pixel_size / 2.0F || layout.glyphs().empty()) return;
  const Pass pass{layout, placement, pixel_size, ink, 0.0F, &marking};
  if (marking.band.a > 0) draw_bands(pass);
  draw_pass(pass);
}

// A band runs from a marked glyph's pen position to the next glyph of the same mark on the line,
// so the blanks inside a mark are covered too, or else to the end of the glyph's advance.
void TextPainter::draw_bands(const Pass& pass) {
  text::Face& face = pass.layout.face();
  const Placement& at = pass.placement;
  const text::Face::Metrics& metrics = face.metrics();
  // Font units to pixels: with 1000 units an em at 20 pixels, a unit is 0.02 and an ascender of
  // 800 rises 16 pixels. The floor of 1 avoids a division by zero.
  const float per_unit = pass.pixel_size / static_cast<float>(std::max(metrics.units_per_em, 1));
  for (const text::TextLayout::Line& line : pass.layout.lines()) {
    const float baseline = at.origin.y + line.baseline * at.scale;
    const float top = baseline - static_cast<float>(metrics.ascender) * per_unit;
    const float bottom = baseline - static_cast<float>(metrics.descender) * per_unit;
    const std::span<const text::TextLayout::Glyph> glyphs = pass.layout.glyphs_of(line);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      const player::Text::Mark* mark = mark_of(pass.marking->marks, glyphs[i].text_begin);
      if (mark == nullptr) continue;
      // Marks are compared by address, so two that touch do not join. A joined piece ends at the
      // very position where the next begins, and both round alike: pens at 10.4 and 18.6 give 10
      // to 19, then a start at 19.
      const bool joins = i + 1 < glyphs.size() && mark_of(pass.marking->marks, glyphs[i + 1].text_begin) == mark;
      const float x0 = at.origin.x + glyphs[i].x * at.scale;
      const float x1 = joins ? at.origin.x + glyphs[i + 1].x * at.scale
                             : x0 + static_cast<float>(face.advance(glyphs[i].index)) * per_unit;
      painter_.blend(PixelBounds{std::round(x0), std::round(top), std::round(x1), std::round(bottom)},
                     pass.marking->band);
    }
  }
}

void TextPainter::draw_pass(const Pass& pass) {
  text::Face& face = pass.layout.face();
  const Placement& at = pass.placement;
  for (const text::TextLayout::Line& line : pass.layout.lines()) {
    const int baseline = whole_pixel(at.origin.y + line.baseline * at.scale);
    // Skipped before the glyph cache is asked, so unseen lines cost no bitmaps.
    if (line_outside_clip(pass, baseline)) continue;
    for (const text::TextLayout::Glyph& glyph : pass.layout.glyphs_of(line)) {
      const auto bitmap = pass.outline_width > 0.0F
                              ? glyphs_.outlined_glyph(face, glyph.index, pass.pixel_size, pass.outline_width)
                              : glyphs_.glyph(face, glyph.index, pass.pixel_size);
      const bool marked = pass.marking != nullptr && mark_of(pass.marking->marks, glyph.text_begin) != nullptr;
      // Each pen is rounded from its own layout position, so rounding errors do not add up along
      // the line.
      draw_glyph(*bitmap, whole_pixel(at.origin.x + glyph.x * at.scale), baseline,
                 marked ? pass.marking->ink : pass.ink);
    }
  }
}

// Room above and below the baseline for the face's tallest marks, with some to spare for the
// accents of capitals and for the outline.
bool TextPainter::line_outside_clip(const Pass& pass, int baseline) const {
  const text::Face::Metrics& metrics = pass.layout.face().metrics();
  const float per_unit = pass.pixel_size / static_cast<float>(std::max(metrics.units_per_em, 1));
  // An ascender of 16 pixels without an outline gives 16 * 1.5 + 2 = 26 pixels of room. The
  // descender is negated below because it is negative under the baseline.
  const float above = static_cast<float>(metrics.ascender) * per_unit * 1.5F + pass.outline_width + 2.0F;
  const float below = static_cast<float>(-metrics.descender) * per_unit * 1.5F + pass.outline_width + 2.0F;
  const PixelRect& clip = painter_.clip();
  return static_cast<float>(baseline) + below < static_cast<float>(clip.y0) ||
         static_cast<float>(baseline) - above > static_cast<float>(clip.y1);
}

void TextPainter::draw_glyph(const text::GlyphCache::Bitmap& bitmap, int pen_x, int baseline, Ink ink) {
  if (bitmap.empty()) return;
  const int left = pen_x + bitmap.left;
  // Rows count downwards while the bitmap's top counts up from the baseline: baseline 50 and top
  // 12 start at row 38.
  const int top = baseline - bitmap.top;
  painter_.blend_rows(left, top, bitmap.width, bitmap.coverage, ink);
}

}  // namespace render
