#include "render/TextPainter.hpp"

#include <algorithm>
#include <cmath>
#include <span>

namespace render {
namespace {

int whole_pixel(float value) { return static_cast<int>(std::lround(std::clamp(value, -1e7F, 1e7F))); }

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
  if (ink.a > 0) draw_pass({layout, placement, pixel_size, ink, 0.0F});
}

void TextPainter::draw_pass(const Pass& pass) {
  text::Face& face = pass.layout.face();
  const Placement& at = pass.placement;
  for (const text::TextLayout::Line& line : pass.layout.lines()) {
    const int baseline = whole_pixel(at.origin.y + line.baseline * at.scale);
    if (line_outside_clip(pass, baseline)) continue;
    for (const text::TextLayout::Glyph& glyph : pass.layout.glyphs_of(line)) {
      const auto bitmap = pass.outline_width > 0.0F
                              ? glyphs_.outlined_glyph(face, glyph.index, pass.pixel_size, pass.outline_width)
                              : glyphs_.glyph(face, glyph.index, pass.pixel_size);
      draw_glyph(*bitmap, whole_pixel(at.origin.x + glyph.x * at.scale), baseline, pass.ink);
    }
  }
}

// Room above and below the baseline for the face's tallest marks, with some to spare for the
// accents of capitals and for the outline.
bool TextPainter::line_outside_clip(const Pass& pass, int baseline) const {
  const text::Face::Metrics& metrics = pass.layout.face().metrics();
  const float per_unit = pass.pixel_size / static_cast<float>(std::max(metrics.units_per_em, 1));
  const float above = static_cast<float>(metrics.ascender) * per_unit * 1.5F + pass.outline_width + 2.0F;
  const float below = static_cast<float>(-metrics.descender) * per_unit * 1.5F + pass.outline_width + 2.0F;
  const PixelRect& clip = painter_.clip();
  return static_cast<float>(baseline) + below < static_cast<float>(clip.y0) ||
         static_cast<float>(baseline) - above > static_cast<float>(clip.y1);
}

void TextPainter::draw_glyph(const text::GlyphCache::Bitmap& bitmap, int pen_x, int baseline, Ink ink) {
  if (bitmap.empty()) return;
  const int left = pen_x + bitmap.left;
  const int top = baseline - bitmap.top;
  const PixelRect& clip = painter_.clip();
  if (left >= clip.x1 || left + bitmap.width <= clip.x0) return;
  const int first_row = std::max(0, clip.y0 - top);
  const int end_row = std::min(bitmap.height, clip.y1 - top);
  const auto width = static_cast<std::size_t>(bitmap.width);
  const std::span<const std::uint8_t> coverage(bitmap.coverage);
  for (int row = first_row; row < end_row; ++row) {
    painter_.blend_row(left, top + row, coverage.subspan(static_cast<std::size_t>(row) * width, width), ink);
  }
}

}  // namespace render
