#pragma once
// Draws a laid-out text: each glyph's coverage from the glyph cache, rasterised at the size the
// text has in pixels, at its pen position rounded to a whole pixel on a whole-pixel baseline.
// An outline is drawn beneath the whole text before any glyph's face, so that neighbours'
// outlines never cover a face. Lines outside the painter's clip are passed over.

#include <optional>
#include <span>

#include "player/Math.hpp"
#include "player/widgets/Text.hpp"
#include "render/Ink.hpp"
#include "render/Painter.hpp"
#include "text/GlyphCache.hpp"
#include "text/TextLayout.hpp"

namespace render {

class TextPainter {
 public:
  struct Placement {
    player::Vec2 origin;  // the layout box's upper left corner, in pixels
    float scale;          // pixels per canvas unit
  };
  struct Outline {
    Ink ink;
    float width;  // pixels
  };
  // Parts of the text drawn in their own ink over a band as tall as the face's glyphs.
  struct Marking {
    std::span<const player::Text::Mark> marks;
    Ink ink;
    Ink band;
  };

  TextPainter(Painter& painter, text::GlyphCache& glyphs) : painter_(painter), glyphs_(glyphs) {}

  void draw(const text::TextLayout& layout, const Placement& placement, Ink ink,
            const std::optional<Outline>& outline = std::nullopt);
  void draw_marked(const text::TextLayout& layout, const Placement& placement, Ink ink, const Marking& marking);

 private:
  struct Pass {
    const text::TextLayout& layout;
    const Placement& placement;
    float pixel_size;
    Ink ink;
    float outline_width;  // 0: the glyphs' faces
    const Marking* marking = nullptr;
  };

  void draw_pass(const Pass& pass);
  void draw_bands(const Pass& pass);
  void draw_glyph(const text::GlyphCache::Bitmap& bitmap, int pen_x, int baseline, Ink ink);
  [[nodiscard]] bool line_outside_clip(const Pass& pass, int baseline) const;

  Painter& painter_;
  text::GlyphCache& glyphs_;
};

}  // namespace render
