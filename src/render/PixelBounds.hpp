#pragma once
// A rectangle in pixel space with fractional edges, rows counted from the top: where a shape
// lands before it is cut to whole pixels.

#include <algorithm>
#include <cmath>
#include <limits>

#include "render/PixelRect.hpp"

namespace render {

struct PixelBounds {
  float x0 = 0.0F;
  float y0 = 0.0F;
  float x1 = 0.0F;
  float y1 = 0.0F;

  [[nodiscard]] PixelBounds grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  // The whole pixels the bounds touch, kept to a range where int arithmetic cannot overflow.
  [[nodiscard]] PixelRect covering() const {
    return {to_int(std::floor(x0)), to_int(std::floor(y0)), to_int(std::ceil(x1)), to_int(std::ceil(y1))};
  }
  // The pixels that lie inside whole.
  [[nodiscard]] PixelRect inside() const {
    return {to_int(std::ceil(x0)), to_int(std::ceil(y0)), to_int(std::floor(x1)), to_int(std::floor(y1))};
  }
  // The pixels whose centres lie inside.
  [[nodiscard]] PixelRect rounded() const {
    return {to_int(std::round(x0)), to_int(std::round(y0)), to_int(std::round(x1)), to_int(std::round(y1))};
  }

 private:
  static int to_int(float value) {
    constexpr float limit = 1 << 24;
    if (!(value > -limit)) return -(1 << 24);
    return static_cast<int>(std::min(value, limit));
  }
};

}  // namespace render
