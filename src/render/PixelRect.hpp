#pragma once
// A rectangle of whole pixels, [x0, x1) × [y0, y1), rows counted from the top.

#include <algorithm>

namespace render {

// A step of whole pixels, rows counted down.
struct PixelOffset {
  int x = 0;
  int y = 0;

  bool operator==(const PixelOffset&) const = default;
  PixelOffset operator-(PixelOffset other) const { return {x - other.x, y - other.y}; }
  PixelOffset operator+(PixelOffset other) const { return {x + other.x, y + other.y}; }
};

struct PixelRect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;

  bool operator==(const PixelRect&) const = default;
  [[nodiscard]] bool empty() const { return x0 >= x1 || y0 >= y1; }
  [[nodiscard]] int width() const { return x1 - x0; }
  [[nodiscard]] int height() const { return y1 - y0; }
  [[nodiscard]] long long area() const { return empty() ? 0 : static_cast<long long>(width()) * height(); }
  [[nodiscard]] PixelRect intersect(const PixelRect& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
  }
  // The smallest rect holding both; an empty one adds nothing.
  [[nodiscard]] PixelRect unite(const PixelRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
  }
  [[nodiscard]] bool contains(const PixelRect& other) const {
    return other.empty() || (x0 <= other.x0 && y0 <= other.y0 && x1 >= other.x1 && y1 >= other.y1);
  }
  [[nodiscard]] PixelRect moved(PixelOffset by) const { return {x0 + by.x, y0 + by.y, x1 + by.x, y1 + by.y}; }
};

}  // namespace render
