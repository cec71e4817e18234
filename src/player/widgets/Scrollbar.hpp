#pragma once

#include <functional>

#include "player/scene/ObjectId.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

// A bar whose value runs from 0 to 1 along its direction and whose handle's size is its share of
// the track. The value is stored as given, even slightly past either end; only the handle's
// placement is clamped.
class Scrollbar final : public Widget {
 public:
  enum class Direction { bottom_to_top, top_to_bottom, left_to_right, right_to_left };

  using Widget::Widget;

  [[nodiscard]] float value() const { return value_; }
  // Moves the handle and tells the scroll view that listens.
  void set_value(float value);
  // Moves the handle without telling the listener: the scroll view's own sync.
  void set_value_quietly(float value);
  [[nodiscard]] float size() const { return size_; }
  void set_size(float size);
  [[nodiscard]] Direction direction() const { return direction_; }
  void set_direction(Direction direction);
  [[nodiscard]] ObjectId handle() const { return handle_; }
  void set_handle(ObjectId handle);
  [[nodiscard]] bool vertical() const {
    return direction_ == Direction::bottom_to_top || direction_ == Direction::top_to_bottom;
  }

  void set_listener(std::function<void(float)> listener) { listener_ = std::move(listener); }

  // Drag of the handle by a distance in the bar's own space.
  void drag_by(float distance_along_track);

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static void link_design(Object& object, const DesignEntry& entry, ScreenLinks& links);
  static constexpr Type widget_type = Type::scrollbar;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "scrollbar"; }
  void describe(nlohmann::json& out) const override;

 private:
  void place_handle() const;

  float value_ = 0.0F;
  float size_ = 0.2F;
  Direction direction_ = Direction::bottom_to_top;
  ObjectId handle_ = no_object;
  std::function<void(float)> listener_;
};

}  // namespace player
