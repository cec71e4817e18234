#pragma once

#include "player/Math.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

class Object;
class Scrollbar;

// Moves its content inside its viewport, vertically, and keeps its scrollbar in step. Its
// enabled flag is the scrolling behaviour: while it is off nothing moves and the scrollbar's
// value is left as it is.
class ScrollView final : public Widget {
 public:
  enum class MovementType { unrestricted, elastic, clamped };

  using Widget::Widget;

  [[nodiscard]] MovementType movement_type() const { return movement_type_; }
  void set_movement_type(MovementType type);
  [[nodiscard]] ObjectId content() const { return content_; }
  void set_content(ObjectId content) { content_ = content; }
  [[nodiscard]] ObjectId viewport() const { return viewport_; }
  void set_viewport(ObjectId viewport) { viewport_ = viewport; }
  void set_vertical_scrollbar(ObjectId scrollbar);
  [[nodiscard]] float wheel_step() const { return wheel_step_; }
  void set_wheel_step(float step) { wheel_step_ = step; }

  // 1 shows the top of the content, 0 its end.
  [[nodiscard]] float vertical_position() const;
  void set_vertical_position(float position);

  // Moves the content by a distance in world units (positive: content moves up); clamped.
  // Answers whether anything moved, so a wheel over a list at its end is not consumed.
  bool scroll_by(float distance);

  // A flick: after a quick release the content goes on at the finger's speed (world units a
  // second, positive: content moves up), slowing to a stop within about a second for a brisk one;
  // it stops at once at an edge (no spring back), when scrolling is turned off, when the position
  // is set, and on stop().
  void fling(float velocity);
  void stop() { velocity_ = 0.0F; }
  [[nodiscard]] bool flicking() const { return velocity_ != 0.0F; }
  // One frame of the flick; answers whether it goes on.
  bool coast(float seconds);

  // Layout pass: clamps the content and brings the scrollbar's value and size in step.
  void sync();
  // The scrollbar moved: the content follows while scrolling is on.
  void follow_scrollbar(float value);

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static void link_design(Object& object, const DesignEntry& entry, ScreenLinks& links);
  static constexpr Type widget_type = Type::scroll_view;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "scroll_view"; }
  void describe(nlohmann::json& out) const override;

 private:
  struct Extent {
    float content_top = 0.0F;  // in the viewport's space
    float content_height = 0.0F;
    float view_top = 0.0F;
    float view_height = 0.0F;
  };
  [[nodiscard]] Object* content_object() const;
  [[nodiscard]] Scrollbar* scrollbar() const;
  [[nodiscard]] bool measure(Extent& extent) const;
  void move_content_by(float distance) const;

  MovementType movement_type_ = MovementType::elastic;
  ObjectId content_ = no_object;
  ObjectId viewport_ = no_object;
  ObjectId scrollbar_ = no_object;
  float wheel_step_ = 120.0F;
  float velocity_ = 0.0F;
};

}  // namespace player
