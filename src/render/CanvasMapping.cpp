/*
 * Fits the canvas into a picture and carries rects from canvas or object space into pixel boxes.
 * The constructor fixes the scale, the covered pixels and the matrix once, and the box functions
 * only apply them.
 */
#include "render/CanvasMapping.hpp"

#include <algorithm>
#include <cmath>

#include "player/Canvas.hpp"

namespace render {

// The smaller ratio wins, so the whole canvas fits: a canvas of 1000 by 2000 units in a picture of
// 500 by 1200 would get scale 0.5 and margins of 100 rows above and below. A negative size gives
// scale 0.
CanvasMapping::CanvasMapping(int width, int height)
    : scale_(std::max(0.0F, std::min(static_cast<float>(width) / player::canvas_size.x,
                                     static_cast<float>(height) / player::canvas_size.y))) {
  // Whole-pixel margins keep edges that sit on whole canvas units sharp.
  const int used_width = static_cast<int>(std::lround(player::canvas_size.x * scale_));
  const int used_height = static_cast<int>(std::lround(player::canvas_size.y * scale_));
  const int left = (width - used_width) / 2;
  const int top = (height - used_height) / 2;
  content_ = {left, top, left + used_width, top + used_height};
  // The negative y scale turns the axis over: canvas y 0 lands on the bottom edge and the canvas's
  // full height on row top.
  pixel_from_canvas_ = {
      scale_, 0.0F, 0.0F, -scale_, static_cast<float>(left), static_cast<float>(top) + player::canvas_size.y * scale_};
}

PixelBounds CanvasMapping::bounds_of(const player::Affine& world, const player::Rect& local) const {
  return bounds_in_pixels(pixel_from_canvas_.then(world), local);
}

PixelBounds CanvasMapping::bounds_in_pixels(const player::Affine& to_pixels, const player::Rect& local) {
  // All four corners are needed, since the matrix may turn or flip the rect and any of them can
  // become an extreme.
  const player::Vec2 corners[4] = {
      to_pixels.apply({local.x, local.y}),
      to_pixels.apply({local.x + local.width, local.y}),
      to_pixels.apply({local.x, local.y + local.height}),
      to_pixels.apply({local.x + local.width, local.y + local.height}),
  };
  // Starts from a real corner, because starting from zero would stretch the box to the picture's
  // origin.
  PixelBounds bounds{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const player::Vec2& corner : corners) {
    bounds.x0 = std::min(bounds.x0, corner.x);
    bounds.y0 = std::min(bounds.y0, corner.y);
    bounds.x1 = std::max(bounds.x1, corner.x);
    bounds.y1 = std::max(bounds.y1, corner.y);
  }
  return bounds;
}

}  // namespace render
