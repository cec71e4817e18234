#pragma once

#include <string>

#include "player/Math.hpp"
#include "player/widgets/Widget.hpp"
#include "text/TextStyle.hpp"

namespace player {

// A label: a text that takes its face from a font asset and its look (face colour, outline)
// from a shared material, both named in the screens' asset file.
class Label final : public Widget {
 public:
  using Widget::Widget;

  [[nodiscard]] const std::string& text() const { return text_; }
  void set_text(std::string text);
  [[nodiscard]] const std::string& font_asset() const { return font_asset_; }
  void set_font_asset(std::string asset);
  [[nodiscard]] const std::string& material() const { return material_; }
  void set_material(std::string material);
  [[nodiscard]] Color color() const { return color_; }
  void set_color(Color color);
  [[nodiscard]] float font_size() const { return font_size_; }
  void set_font_size(float size);
  [[nodiscard]] text::Alignment alignment() const { return alignment_; }
  void set_alignment(text::Alignment alignment);
  [[nodiscard]] bool raycast_target() const { return raycast_target_; }
  void set_raycast_target(bool target) { raycast_target_ = target; }

  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static constexpr Type widget_type = Type::label;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "label"; }
  void describe(nlohmann::json& out) const override;

 private:
  std::string text_;
  std::string font_asset_;
  std::string material_;
  Color color_{};
  float font_size_ = 36.0F;
  text::Alignment alignment_ = text::Alignment::middle_center;
  bool raycast_target_ = true;
};

}  // namespace player
