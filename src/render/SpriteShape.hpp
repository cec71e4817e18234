#pragma once
// The shapes that sprites name, as signed distance functions in an object's local space:
// negative inside, positive outside, in canvas units of that space, and never changing faster
// than the distance itself does, so that a value far from zero clears a whole neighbourhood.
// A shape has a body, drawn in the image's colour, and may have an accent drawn over it in the
// sprite's second colour. Icons keep their proportions in the largest square of the rect;
// rounded boxes and plain rectangles fill it.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "player/Math.hpp"
#include "player/design/Assets.hpp"
#include "render/Digest.hpp"

namespace render {

class SpriteShape {
 public:
  struct Distance {
    float body;
    float accent;
  };

  // An image without a sprite, or whose sprite or shape is unknown, is a plain rectangle.
  static SpriteShape of(const player::Sprite* sprite, player::Vec2 size);

  // A shape that is one stroke of even width along a circle about the centre: the circle's radius
  // and the stroke's half width (canvas units of the local space), and how far the stroke reaches
  // to each side of straight up, in radians, where it ends round (pi: a whole ring).
  struct CircularStroke {
    float radius;
    float half_width;
    float reach;
  };

  [[nodiscard]] bool plain_rectangle() const { return kind_ == Kind::rectangle; }
  // For the ring and the spinner.
  [[nodiscard]] std::optional<CircularStroke> circular_stroke() const;
  [[nodiscard]] bool has_accent() const { return kind_ == Kind::book; }
  // From the centre of the rect.
  [[nodiscard]] Distance distance(player::Vec2 point) const;
  // For a pill standing upright (a rounded box whose ends are half circles across its width): how
  // far up and down from the centre its sides run straight, where the distance of a point does not
  // hang on its height; below zero for other shapes.
  [[nodiscard]] float straight_half_height() const;
  // Half the size of a rect about the centre every point of which lies at least `margin` inside
  // the body (a box's, a rounded box's inside but for the corners' band), or a size not above
  // zero where there is none.
  [[nodiscard]] player::Vec2 inside_half(float margin) const;

  bool operator==(const SpriteShape&) const = default;
  void add_to(Digest& digest) const {
    digest.add(static_cast<std::uint64_t>(kind_)).add(radius_).add(half_.x).add(half_.y).add(unit_);
  }

 private:
  enum class Kind {
    rectangle,
    circle,
    rounded_box,
    ring,
    arrow_left,
    arrow_right,
    bookmark,
    magnifier,
    share,
    text_size,
    menu,
    book,
    spinner,
  };
  SpriteShape(Kind kind, float radius, player::Vec2 size);
  static Kind kind_named(std::string_view shape);
  [[nodiscard]] float icon(player::Vec2 unit) const;
  // A rounded box's corner radius in its own units: the given share of the smaller side, at most
  // half of it.
  [[nodiscard]] float corner_radius() const { return std::min(radius_ * 2.0F * unit_, unit_); }

  Kind kind_;
  float radius_;
  player::Vec2 half_;
  // Half the smaller side: icons are drawn in units of it, from -1 to 1.
  float unit_;
};

}  // namespace render
