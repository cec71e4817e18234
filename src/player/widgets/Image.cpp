#include "player/widgets/Image.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"

namespace player {

void Image::set_color(Color color) {
  if (color_ == color) return;
  color_ = color;
  changed_look();
}

void Image::set_sprite(std::string sprite) {
  if (sprite_ == sprite) return;
  sprite_ = std::move(sprite);
  changed_look();
}

void Image::describe(nlohmann::json& out) const {
  out["color"] = to_json_value(color_);
  out["sprite"] = sprite_;
  out["enabled"] = enabled();
}

}  // namespace player
