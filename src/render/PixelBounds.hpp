#pragma once
// A rectangle in pixel space with fractional edges, rows counted from the top: where a shape
// lands before it is cut to whole pixels.

#include "render/PixelRect.hpp"
#include "render/Rounding.hpp"

namespace render {

struct PixelBounds {
  float x0 = 0.0F;
  float y0 = 0.0F;
  float x1 = 0.0F;
  float y1 = 0.0F;

  [[nodiscard]] PixelBounds grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  // The whole pixels the bounds touch, kept to a range where int arithmetic cannot overflow.
  [[nodiscard]] PixelRect covering() const {
    return {whole_below(x0), whole_below(y0), whole_above(x1), whole_above(y1)};
  }
  // The pixels that lie inside whole.
  [[nodiscard]] PixelRect inside() const {
    return {whole_above(x0), whole_above(y0), whole_below(x1), whole_below(y1)};
  }
  // The pixels whose centres lie inside.
  [[nodiscard]] PixelRect rounded() const {
    return {nearest_whole(x0), nearest_whole(y0), nearest_whole(x1), nearest_whole(y1)};
  }

 private:
  // The library's floor, ceiling and rounding of a float lie in pages of libm that a window would
  // keep for these calls alone; inside the range kept to, truncation and one comparison give the
  // same whole numbers. A value below the range (NaN among them) is its lower end.
  static constexpr float limit = 1 << 24;
  static bool within(float value) { return value > -limit && value < limit; }
  static int clamped(float value) { return value > -limit ? static_cast<int>(limit) : -(1 << 24); }
  static int whole_below(float value) {
    if (!within(value)) return clamped(value);
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) > value ? whole - 1 : whole;
  }
  static int whole_above(float value) {
    if (!within(value)) return clamped(value);
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) < value ? whole + 1 : whole;
  }
  static int nearest_whole(float value) { return within(value) ? render::rounded(value) : clamped(value); }
};

}  // namespace render
