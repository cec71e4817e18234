#pragma once
// Where the canvas lands in a picture: scaled uniformly to fit, centred, and turned so that its
// y axis, which points up, runs down the picture's rows. What is left over is the letterbox.

#include "player/Math.hpp"
#include "render/PixelBounds.hpp"
#include "render/PixelRect.hpp"

namespace render {

class CanvasMapping {
 public:
  CanvasMapping(int width, int height);

  // Pixels per canvas unit.
  [[nodiscard]] float scale() const { return scale_; }
  // The pixels the canvas covers; the rest of the picture is the letterbox.
  [[nodiscard]] const PixelRect& content() const { return content_; }
  [[nodiscard]] const player::Affine& pixel_from_canvas() const { return pixel_from_canvas_; }
  // The pixel box around a rect of an object's local space placed by its world matrix.
  [[nodiscard]] PixelBounds bounds_of(const player::Affine& world, const player::Rect& local) const;
  // The pixel box around a rect of a space that the matrix takes straight into pixels.
  [[nodiscard]] static PixelBounds bounds_in_pixels(const player::Affine& to_pixels, const player::Rect& local);

 private:
  float scale_;
  PixelRect content_;
  player::Affine pixel_from_canvas_;
};

}  // namespace render
