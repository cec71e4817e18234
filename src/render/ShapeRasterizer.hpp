#pragma once
// Fills sprite shapes and turned rectangles with anti-aliased edges: every pixel centre is taken
// back into the object's local space, so a turned object is drawn as exactly as an upright one.
// Work goes by tiles of pixels; a tile whose centre is far enough inside or outside the shape is
// filled or skipped whole, so only the pixels along an edge pay for a distance each. A pixel's
// value does not hang on the tiles or the clip: drawn through any clip, a shape gives the pixels
// it gives when drawn whole.

#include "player/Math.hpp"
#include "render/CanvasMapping.hpp"
#include "render/Ink.hpp"
#include "render/Painter.hpp"
#include "render/PixelRect.hpp"
#include "render/SpriteShape.hpp"

namespace render {

class ShapeRasterizer {
 public:
  ShapeRasterizer(Painter& painter, const CanvasMapping& mapping) : painter_(painter), mapping_(mapping) {}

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
    Ink body;
    Ink accent;
  };

  void draw_tile(const Pass& pass, const PixelRect& tile);
  void draw_tile_pixels(const Pass& pass, const PixelRect& tile);
  void fill_tile(const PixelRect& tile, Cover cover, Ink ink);

  Painter& painter_;
  const CanvasMapping& mapping_;
};

}  // namespace render
