#include "player/widgets/Label.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"
#include "player/widgets/TextStyleNames.hpp"

namespace player {

void Label::set_text(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed_look();
  changed_layout();
}

void Label::set_font_asset(std::string asset) {
  if (font_asset_ == asset) return;
  font_asset_ = std::move(asset);
  changed_look();
  changed_layout();
}

void Label::set_material(std::string material) {
  if (material_ == material) return;
  material_ = std::move(material);
  changed_look();
}

void Label::set_color(Color color) {
  if (color_ == color) return;
  color_ = color;
  changed_look();
}

void Label::set_font_size(float size) {
  if (font_size_ == size) return;
  font_size_ = size;
  changed_look();
  changed_layout();
}

void Label::set_alignment(text::Alignment alignment) {
  if (alignment_ == alignment) return;
  alignment_ = alignment;
  changed_look();
}

void Label::describe(nlohmann::json& out) const {
  out["text"] = text_;
  out["font_asset"] = font_asset_;
  out["material"] = material_;
  out["font_size"] = font_size_;
  out["alignment"] = alignment_name(alignment_);
  out["color"] = to_json_value(color_);
  out["enabled"] = enabled();
}

}  // namespace player
