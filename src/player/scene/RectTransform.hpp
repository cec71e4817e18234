#pragma once
// Where an object sits in its parent: anchors (min, max) in the parent's rect, a pivot in its own
// rect, the anchored position of the pivot from the anchors' reference point, a size delta,
// scale and rotation. The anchored position is what is stored; the local position follows from
// it and the parent's rect, so resizing a parent keeps its children on their anchors.

#include "player/Math.hpp"

namespace player {

class Object;

class RectTransform {
 public:
  explicit RectTransform(Object& owner) : owner_(owner) {}

  [[nodiscard]] Vec2 anchor_min() const { return anchor_min_; }
  [[nodiscard]] Vec2 anchor_max() const { return anchor_max_; }
  [[nodiscard]] Vec2 pivot() const { return pivot_; }
  [[nodiscard]] Vec2 anchored_position() const { return anchored_position_; }
  [[nodiscard]] Vec2 size_delta() const { return size_delta_; }
  [[nodiscard]] Vec3 scale() const { return scale_; }
  [[nodiscard]] Vec3 rotation() const { return rotation_; }  // Euler angles in degrees

  void set_anchors(Vec2 min, Vec2 max);
  void set_pivot(Vec2 pivot);
  void set_anchored_position(Vec2 position);
  void set_anchored_position(Vec3 position);  // z goes to the local position
  void set_size_delta(Vec2 size);
  void set_height(float height);  // the size delta's y, as a height fitter sets it
  void set_scale(Vec3 scale);
  void set_rotation(Vec3 euler_degrees);

  // The rect's size in canvas units: the share of the parent that the anchors span plus the
  // size delta.
  [[nodiscard]] Vec2 size() const;
  // The rect in its own space, whose origin is the pivot.
  [[nodiscard]] Rect local_rect() const;
  // The same, given the parent's (the canvas for a root): a walk down the tree that knows it
  // spares asking every ancestor again.
  [[nodiscard]] Rect local_rect_in(const Rect& parent) const;

  [[nodiscard]] Vec3 local_position() const;
  void set_local_position(Vec3 position);

  [[nodiscard]] Affine local_matrix() const;
  // The same, given the parent's rect.
  [[nodiscard]] Affine local_matrix_in(const Rect& parent) const;
  [[nodiscard]] Affine world_matrix() const;
  [[nodiscard]] Vec2 world_position() const { return world_matrix().apply({0.0F, 0.0F}); }
  // The centre of the rect in world space: where a finger taps the object.
  [[nodiscard]] Vec2 world_center() const;

  // Re-expresses the current world placement in a new parent's space (position, rotation and
  // scale), so the object keeps its place on screen.
  void keep_world_placement(const Affine& old_world);

 private:
  [[nodiscard]] Rect parent_rect() const;
  [[nodiscard]] Vec2 size_in(const Rect& parent) const;
  [[nodiscard]] Vec2 anchor_reference() const;
  [[nodiscard]] Vec2 anchor_reference_in(const Rect& parent) const;
  void changed() const;

  Object& owner_;
  Vec2 anchor_min_{0.5F, 0.5F};
  Vec2 anchor_max_{0.5F, 0.5F};
  Vec2 pivot_{0.5F, 0.5F};
  Vec2 anchored_position_{};
  float z_ = 0.0F;
  Vec2 size_delta_{100.0F, 100.0F};
  Vec3 scale_{1.0F, 1.0F, 1.0F};
  Vec3 rotation_{};
};

}  // namespace player
