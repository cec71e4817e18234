#pragma once

#include <string>

#include "player/Math.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

// A coloured rectangle, or a sprite tinted by the colour.
class Image final : public Widget {
 public:
  using Widget::Widget;

  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color color);
  [[nodiscard]] const std::string& sprite() const { return sprite_; }  // empty: a plain rectangle
  void set_sprite(std::string sprite);
  [[nodiscard]] bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static constexpr Type widget_type = Type::image;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "image"; }
  void describe(nlohmann::json& out) const override;

 private:
  Color color_{};
  std::string sprite_;
  bool raycast_target_ = true;
};

}  // namespace player
