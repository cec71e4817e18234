#pragma once
// Small value types of the canvas: points, colours and the 2-D affine transform that places a
// rect transform in the world. Canvas units, origin at the canvas's lower left corner, y up.

#include <cmath>

#include "player/SineCosine.hpp"

namespace player {

struct Vec2 {
  float x = 0.0F;
  float y = 0.0F;
  bool operator==(const Vec2&) const = default;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
};

struct Vec3 {
  float x = 0.0F;
  float y = 0.0F;
  float z = 0.0F;
  bool operator==(const Vec3&) const = default;
};

// RGBA, each component from 0 to 1.
struct Color {
  float r = 1.0F;
  float g = 1.0F;
  float b = 1.0F;
  float a = 1.0F;
  bool operator==(const Color&) const = default;
};

struct Rect {
  float x = 0.0F;  // left
  float y = 0.0F;  // bottom
  float width = 0.0F;
  float height = 0.0F;
  bool operator==(const Rect&) const = default;
  [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  [[nodiscard]] Vec2 center() const { return {x + width * 0.5F, y + height * 0.5F}; }
};

// Maps local points to the parent's (or the world's) space: p' = M p + t.
struct Affine {
  float a = 1.0F, b = 0.0F;  // first row
  float c = 0.0F, d = 1.0F;  // second row
  float tx = 0.0F, ty = 0.0F;

  static Affine from(Vec2 position, float rotation_degrees, Vec2 scale) {
    // Most objects stand upright: the same values, zeros' signs included (the sine of a zero is
    // that zero), without working out the sine and cosine.
    if (rotation_degrees == 0.0F) {
      const float sn = rotation_degrees;
      return {scale.x, -sn * scale.y, sn * scale.x, scale.y, position.x, position.y};
    }
    const float radians = rotation_degrees * 3.14159265358979F / 180.0F;
    const auto [sn, cs] = sine_cosine(radians);
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }
  [[nodiscard]] Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  [[nodiscard]] Affine then(const Affine& inner) const {  // this * inner
    return {a * inner.a + b * inner.c, a * inner.b + b * inner.d,        c * inner.a + d * inner.c,
            c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
  }
  [[nodiscard]] Affine inverse() const {
    const float det = a * d - b * c;
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
  }
  [[nodiscard]] float rotation_degrees() const { return std::atan2(c, a) * 180.0F / 3.14159265358979F; }
  [[nodiscard]] Vec2 scale() const {
    const float sx = std::sqrt(a * a + c * c);
    const float det = a * d - b * c;
    return {sx, sx == 0.0F ? 0.0F : det / sx};
  }
};

}  // namespace player
