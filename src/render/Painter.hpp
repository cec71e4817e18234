#pragma once
// Writes into a picture through a clip: fills and blends spans of pixels, source over, with
// integer arithmetic. Everything it draws is cut to the clip, which never leaves the picture.
// The picture is opaque, and blending keeps it so: only colour channels are mixed.
// What it is asked to draw is placed at a whole-pixel origin of the picture, so that a layer
// drawn at another origin lands on exactly the pixels it had, moved; the clip and every position
// given to it are relative to that origin.

#include <cstdint>
#include <span>

#include "render/Ink.hpp"
#include "render/Picture.hpp"
#include "render/PixelBounds.hpp"
#include "render/PixelRect.hpp"

namespace render {

class Painter {
 public:
  explicit Painter(Picture& picture);

  // Relative to the origin.
  [[nodiscard]] const PixelRect& clip() const { return clip_; }
  // The picture's pixels, with the origin at its upper left corner.
  [[nodiscard]] PixelRect bounds() const { return {0, 0, picture_.width, picture_.height}; }
  // Cut to the picture; the origin stays.
  void set_clip(const PixelRect& clip);
  // The origin and the clip, the clip given in the picture's pixels.
  void place(PixelOffset origin, const PixelRect& clip_in_picture);

  // Every pixel of `to`, in the picture's pixels, takes the value that the one `by` before it had
  // (in to.moved(-by)), where both lie in the picture; the others are left as they were.
  void move(const PixelRect& to, PixelOffset by);

  // Sets every pixel of the area to the ink, alpha included, without blending.
  void clear(const PixelRect& area, Ink ink);
  // Blends the ink over the area with one coverage for all its pixels (255: fully covered).
  void blend(const PixelRect& area, Ink ink, std::uint8_t coverage = 255);
  // Blends the ink over a rectangle with fractional edges, the edge pixels covered in part.
  void blend(const PixelBounds& area, Ink ink);
  // Blends one row of coverage values (255: fully covered) whose first value is at (x, y).
  void blend_row(int x, int y, std::span<const std::uint8_t> coverage, Ink ink);
  // The same for rows of `width` values each, the first at (x, y) and each next one a row below.
  void blend_rows(int x, int y, int width, std::span<const std::uint8_t> coverage, Ink ink);

 private:
  [[nodiscard]] std::uint8_t* pixel(int x, int y) const;
  // The ink with its colour channels in the picture's order.
  [[nodiscard]] Ink stored(Ink ink) const;
  void blend_span(int x0, int x1, int y, Ink ink, std::uint32_t alpha) const;

  Picture& picture_;
  std::uint8_t* pixels_;  // the picture's, its own or lent
  PixelOffset origin_;
  PixelRect clip_;
};

}  // namespace render
