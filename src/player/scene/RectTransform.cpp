/*
 * Works out where a rect lies from its stored anchors, pivot, anchored position and size delta,
 * and combines that with the parents' matrices for world placement. Nothing derived is kept: size,
 * reference point and matrices are computed on each request from the parent's rect, or from the
 * canvas for a root. The setters ignore an unchanged value and otherwise report the change to the
 * owner.
 */
#include "player/scene/RectTransform.hpp"

#include "player/Canvas.hpp"
#include "player/scene/Object.hpp"

namespace player {

void RectTransform::set_anchors(Vec2 min, Vec2 max) {
  if (anchor_min_ == min && anchor_max_ == max) return;
  anchor_min_ = min;
  anchor_max_ = max;
  changed();
  owner_.changed_layout();
}

void RectTransform::set_pivot(Vec2 pivot) {
  if (pivot_ == pivot) return;
  pivot_ = pivot;
  changed();
}

void RectTransform::set_anchored_position(Vec2 position) {
  if (anchored_position_ == position) return;
  anchored_position_ = position;
  changed();
}

void RectTransform::set_anchored_position(Vec3 position) {
  set_anchored_position(Vec2{position.x, position.y});
  if (z_ != position.z) {
    z_ = position.z;
    changed();
  }
}

void RectTransform::set_size_delta(Vec2 size) {
  if (size_delta_ == size) return;
  size_delta_ = size;
  changed();
  owner_.changed_layout();
}

// Unlike set_size_delta, this reports a changed look but no changed layout.
void RectTransform::set_height(float height) {
  if (size_delta_.y == height) return;
  size_delta_.y = height;
  changed();
}

void RectTransform::set_scale(Vec3 scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  changed();
}

void RectTransform::set_rotation(Vec3 euler_degrees) {
  if (rotation_ == euler_degrees) return;
  rotation_ = euler_degrees;
  changed();
}

Rect RectTransform::parent_rect() const {
  if (const Object* parent = owner_.parent()) return parent->rect().local_rect();
  return canvas_rect;
}

Vec2 RectTransform::size() const { return size_in(parent_rect()); }

// Equal anchors leave the size delta alone as the size. Anchors 0 and 1 in x, a parent 400 wide
// and a delta of -20 give a width of 380.
Vec2 RectTransform::size_in(const Rect& parent) const {
  return {(anchor_max_.x - anchor_min_.x) * parent.width + size_delta_.x,
          (anchor_max_.y - anchor_min_.y) * parent.height + size_delta_.y};
}

Rect RectTransform::local_rect() const { return local_rect_in(parent_rect()); }

Rect RectTransform::local_rect_in(const Rect& parent) const {
  const Vec2 s = size_in(parent);
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::anchor_reference() const { return anchor_reference_in(parent_rect()); }

// The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25, in a parent rect
// starting at x = -200 and 400 wide, give -200 + 0.25 * 400 = -100.
Vec2 RectTransform::anchor_reference_in(const Rect& parent) const {
  const float ax = anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x;
  const float ay = anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y;
  return {parent.x + ax * parent.width, parent.y + ay * parent.height};
}

Vec3 RectTransform::local_position() const {
  const Vec2 p = anchor_reference() + anchored_position_;
  return {p.x, p.y, z_};
}

void RectTransform::set_local_position(Vec3 position) {
  const Vec2 wanted = Vec2{position.x, position.y} - anchor_reference();
  set_anchored_position(Vec3{wanted.x, wanted.y, position.z});
}

Affine RectTransform::local_matrix() const { return local_matrix_in(parent_rect()); }

Affine RectTransform::local_matrix_in(const Rect& parent) const {
  const Vec2 p = anchor_reference_in(parent) + anchored_position_;
  return Affine::from(p, rotation_.z, {scale_.x, scale_.y});
}

// Recurses to the root, and each level's local matrix walks up again for its parent's rect.
Affine RectTransform::world_matrix() const {
  const Affine local = local_matrix();
  if (const Object* parent = owner_.parent()) return parent->rect().world_matrix().then(local);
  return local;
}

Vec2 RectTransform::world_center() const { return world_matrix().apply(local_rect().center()); }

// The owner must already hang under its new parent. World is parent then local, so local is the
// parent's inverse then the old world. The 2D matrix carries no z or tilt, so those keep their
// stored values.
void RectTransform::keep_world_placement(const Affine& old_world) {
  const Affine parent_world = owner_.parent() != nullptr ? owner_.parent()->rect().world_matrix() : Affine{};
  const Affine local = parent_world.inverse().then(old_world);
  const Vec2 s = local.scale();
  set_scale({s.x, s.y, scale_.z});
  set_rotation({rotation_.x, rotation_.y, local.rotation_degrees()});
  set_local_position({local.tx, local.ty, z_});
}

void RectTransform::changed() const { owner_.changed_look(); }

}  // namespace player
