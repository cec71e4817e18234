#pragma once
// Fills sprite shapes and turned rectangles with anti-aliased edges: every pixel centre is taken
// back into the object's local space, so a turned object is drawn as exactly as an upright one.
// A shape's coverage is worked out first, then blended in the body's ink and the accent's over
// it. Work goes by tiles of pixels; a tile whose centre is far enough inside or outside the shape
// is filled or skipped whole, so only the pixels along an edge pay for a distance each. A pixel's
// value does not hang on the tiles or the clip: drawn through any clip, a shape gives the pixels
// it gives when drawn whole, which is what lets a small shape's coverage be worked out whole once
// and kept (see ShapeCache).

#include "player/Math.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Ink.hpp"
#include "render/Painter.hpp"
#include "render/PixelRect.hpp"
#include "render/ShapeCache.hpp"
#include "render/SpriteShape.hpp"

namespace render {

class ShapeRasterizer {
 public:
  ShapeRasterizer(Painter& painter, const CanvasMapping& mapping, ShapeCache& cache)
      : painter_(painter), mapping_(mapping), cache_(cache) {}

  // The shape fills `local`, a rect of the space that `world` places on the canvas.
  void draw(const player::Affine& world, const player::Rect& local, const SpriteShape& shape, Ink body, Ink accent);
  // The same, with a matrix that takes `local` straight into the painter's pixels.
  void draw_in_pixels(const player::Affine& pixel_from_local, const player::Rect& local, const SpriteShape& shape,
                      Ink body, Ink accent);

 private:
  enum class Cover { none, whole, part };
  struct Pass {
    const SpriteShape& shape;
    player::Affine local_from_pixel;
    player::Vec2 centre;
    float pixel;  // local units across one pixel, the longer way
    ShapeCache::Coverage& out;
  };

  static void cover(const Pass& pass);
  static void cover_tile(const Pass& pass, const PixelRect& tile);
  static void cover_tile_pixels(const Pass& pass, const PixelRect& tile);
  static void cover_row_pixels(const Pass& pass, int y, int x0, int x1);
  static void cover_by_rows(const Pass& pass);
  static void fill_tile(const PixelRect& tile, Cover cover, const Pass& pass, std::vector<std::uint8_t>& plane);
  void blend(const ShapeCache::Coverage& coverage, const PixelRect& area, Ink body, Ink accent);

  Painter& painter_;
  const CanvasMapping& mapping_;
  ShapeCache& cache_;
};

}  // namespace render
