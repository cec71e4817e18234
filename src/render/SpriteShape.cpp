#include "render/SpriteShape.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace render {
namespace {

using player::Vec2;

constexpr float far_outside = std::numeric_limits<float>::max();

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 v) { return std::sqrt(dot(v, v)); }

float circle(Vec2 p, float radius) { return length(p) - radius; }

float box(Vec2 p, Vec2 half) {
  const Vec2 d{std::abs(p.x) - half.x, std::abs(p.y) - half.y};
  return length({std::max(d.x, 0.0F), std::max(d.y, 0.0F)}) + std::min(std::max(d.x, d.y), 0.0F);
}

float rounded_box(Vec2 p, Vec2 half, float radius) { return box(p, {half.x - radius, half.y - radius}) - radius; }

// A stroke from a to b with round ends.
float segment(Vec2 p, Vec2 a, Vec2 b, float half_width) {
  const Vec2 pa = p - a;
  const Vec2 ba = b - a;
  const float along = std::clamp(dot(pa, ba) / dot(ba, ba), 0.0F, 1.0F);
  return length(pa - ba * along) - half_width;
}

// Inside all three edges' left sides of a triangle wound anticlockwise. Away from the corners
// this is the distance; near them it is less, which keeps the bound the rasteriser relies on.
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const auto side = [p](Vec2 from, Vec2 to) {
    const Vec2 edge = to - from;
    const Vec2 outward{edge.y, -edge.x};
    return dot(p - from, outward) / length(outward);
  };
  return std::max({side(a, b), side(b, c), side(c, a)});
}

// A ring's stroke around the top, opening `aperture` radians to each side of straight up, with
// round ends.
float arc(Vec2 p, float aperture, float radius, float half_width) {
  const Vec2 end{std::sin(aperture), std::cos(aperture)};
  const Vec2 q{std::abs(p.x), p.y};
  const bool past_end = end.y * q.x > end.x * q.y;
  return (past_end ? length(q - end * radius) : std::abs(length(q) - radius)) - half_width;
}

float ring(Vec2 p, float thickness) { return std::abs(circle(p, 1.0F - thickness / 2.0F)) - thickness / 2.0F; }

float arrow_left(Vec2 p) {
  constexpr float stroke = 0.11F;
  constexpr Vec2 tip{-0.75F, 0.0F};
  return std::min({segment(p, tip, {0.75F, 0.0F}, stroke), segment(p, tip, {-0.18F, 0.57F}, stroke),
                   segment(p, tip, {-0.18F, -0.57F}, stroke)});
}

float bookmark(Vec2 p) {
  const float ribbon = box(p, {0.55F, 0.9F});
  const float notch = triangle(p, {-0.6F, -0.95F}, {0.6F, -0.95F}, {0.0F, -0.42F});
  return std::max(ribbon, -notch);
}

float magnifier(Vec2 p) {
  const float lens = std::abs(circle(p - Vec2{-0.18F, 0.18F}, 0.52F)) - 0.11F;
  return std::min(lens, segment(p, {0.2F, -0.2F}, {0.78F, -0.78F}, 0.14F));
}

float share(Vec2 p) {
  constexpr Vec2 top{0.5F, 0.62F};
  constexpr Vec2 middle{-0.5F, 0.0F};
  constexpr Vec2 bottom{0.5F, -0.62F};
  constexpr float node = 0.22F;
  const float nodes = std::min({circle(p - top, node), circle(p - middle, node), circle(p - bottom, node)});
  return std::min({nodes, segment(p, middle, top, 0.07F), segment(p, middle, bottom, 0.07F)});
}

float letter_a(Vec2 p) {
  constexpr Vec2 apex{0.0F, 0.85F};
  return std::min({segment(p, {-0.62F, -0.85F}, apex, 0.12F), segment(p, {0.62F, -0.85F}, apex, 0.12F),
                   segment(p, {-0.32F, -0.22F}, {0.32F, -0.22F}, 0.1F)});
}

float menu(Vec2 p) {
  float nearest = far_outside;
  for (const float y : {0.55F, 0.0F, -0.55F})
    nearest = std::min(nearest, rounded_box(p - Vec2{0.0F, y}, {0.8F, 0.1F}, 0.1F));
  return nearest;
}

float book_cover(Vec2 p) { return rounded_box(p, {0.62F, 0.86F}, 0.08F); }

// The spine down the cover's left edge and a cross in the middle of what is left of it.
float book_marks(Vec2 p) {
  const float spine = box(p - Vec2{-0.5F, 0.0F}, {0.05F, 0.86F});
  const float upright = box(p - Vec2{0.06F, 0.08F}, {0.07F, 0.42F});
  const float beam = box(p - Vec2{0.06F, 0.22F}, {0.28F, 0.07F});
  return std::min({spine, upright, beam});
}

constexpr float half_turn = 3.14159265F;
constexpr float ring_thickness = 0.2F;
constexpr float spinner_thickness = 0.24F;
// Three quarters of a turn, open at the bottom.
constexpr float spinner_reach = half_turn * 0.75F;

float spinner(Vec2 p, float thickness) { return arc(p, spinner_reach, 1.0F - thickness / 2.0F, thickness / 2.0F); }

// The radius names a share of the smaller side; strokes measured in icon units span two.
float stroke_share(float radius, float otherwise) { return radius > 0.0F ? std::min(2.0F * radius, 1.0F) : otherwise; }

}  // namespace

SpriteShape::SpriteShape(Kind kind, float radius, Vec2 size)
    : kind_(kind),
      radius_(radius),
      half_{std::abs(size.x) / 2.0F, std::abs(size.y) / 2.0F},
      unit_(std::min(half_.x, half_.y)) {}

SpriteShape SpriteShape::of(const player::Sprite* sprite, Vec2 size) {
  if (sprite == nullptr) return {Kind::rectangle, 0.0F, size};
  return {kind_named(sprite->shape), std::max(sprite->radius, 0.0F), size};
}

SpriteShape::Kind SpriteShape::kind_named(std::string_view shape) {
  static constexpr std::array<std::pair<std::string_view, Kind>, 12> names{{
      {"circle", Kind::circle},
      {"rounded_box", Kind::rounded_box},
      {"ring", Kind::ring},
      {"arrow_left", Kind::arrow_left},
      {"arrow_right", Kind::arrow_right},
      {"bookmark", Kind::bookmark},
      {"magnifier", Kind::magnifier},
      {"share", Kind::share},
      {"text_size", Kind::text_size},
      {"menu", Kind::menu},
      {"book", Kind::book},
      {"spinner", Kind::spinner},
  }};
  const auto* found =
      std::find_if(names.begin(), names.end(), [shape](const auto& entry) { return entry.first == shape; });
  return found == names.end() ? Kind::rectangle : found->second;
}

SpriteShape::Distance SpriteShape::distance(Vec2 point) const {
  switch (kind_) {
    case Kind::rectangle:
      return {box(point, half_), far_outside};
    case Kind::rounded_box:
      return {rounded_box(point, half_, corner_radius()), far_outside};
    case Kind::book:
      if (unit_ <= 0.0F) return {far_outside, far_outside};
      return {book_cover(point * (1.0F / unit_)) * unit_, book_marks(point * (1.0F / unit_)) * unit_};
    default:
      if (unit_ <= 0.0F) return {far_outside, far_outside};
      return {icon(point * (1.0F / unit_)) * unit_, far_outside};
  }
}

std::optional<SpriteShape::CircularStroke> SpriteShape::circular_stroke() const {
  if (kind_ != Kind::ring && kind_ != Kind::spinner) return std::nullopt;
  const float thickness = stroke_share(radius_, kind_ == Kind::ring ? ring_thickness : spinner_thickness);
  return CircularStroke{(1.0F - thickness / 2.0F) * unit_, thickness / 2.0F * unit_,
                        kind_ == Kind::ring ? half_turn : spinner_reach};
}

// A rounded box whose radius is its half width is a box of no width grown by the radius: beside it
// the distance is the length across to its line, the same at every height.
float SpriteShape::straight_half_height() const {
  if (kind_ != Kind::rounded_box) return -1.0F;
  const float radius = corner_radius();
  if (half_.x - radius != 0.0F) return -1.0F;
  return half_.y - radius;
}

// Within a box, the distance is the larger of the two to its sides. A rounded box is a box shrunk
// by its radius and grown back: beside the shrunk box's long sides, and no farther from its own
// sides than the radius, a point is as far inside as it is from the side it is nearer.
Vec2 SpriteShape::inside_half(float margin) const {
  switch (kind_) {
    case Kind::rectangle:
      return {half_.x - margin, half_.y - margin};
    case Kind::rounded_box: {
      const float radius = corner_radius();
      const Vec2 across{half_.x - radius - margin, half_.y - margin};
      const Vec2 along{half_.x - margin, half_.y - radius - margin};
      const auto area = [](Vec2 half) { return std::max(half.x, 0.0F) * std::max(half.y, 0.0F); };
      return area(across) >= area(along) ? across : along;
    }
    default:
      return {0.0F, 0.0F};
  }
}

float SpriteShape::icon(Vec2 unit) const {
  switch (kind_) {
    case Kind::circle:
      return circle(unit, 1.0F);
    case Kind::ring:
      return ring(unit, stroke_share(radius_, ring_thickness));
    case Kind::arrow_left:
      return arrow_left(unit);
    case Kind::arrow_right:
      return arrow_left({-unit.x, unit.y});
    case Kind::bookmark:
      return bookmark(unit);
    case Kind::magnifier:
      return magnifier(unit);
    case Kind::share:
      return share(unit);
    case Kind::text_size:
      return letter_a(unit);
    case Kind::menu:
      return menu(unit);
    case Kind::spinner:
      return spinner(unit, stroke_share(radius_, spinner_thickness));
    default:
      return far_outside;
  }
}

}  // namespace render
