/*
 * Holds an image's colour and sprite name, reports them, and reads them from design data. Setting
 * either to a new value marks the look as changed.
 */
#include "player/widgets/Image.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"
#include "player/design/Assets.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/scene/Object.hpp"

namespace player {

void Image::set_color(Color color) {
  // An equal colour returns early, so setting it again in every frame marks nothing as changed.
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

void Image::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({"color", "sprite", "raycast", "enabled"});
  auto& image = object.add<Image>();
  if (entry.has("color")) image.set_color(entry.color("color"));
  if (entry.has("sprite")) {
    std::string sprite = entry.string("sprite");
    // An empty name skips the lookup because it stands for a plain rectangle; a name that the
    // assets lack fails while the design is read.
    if (!sprite.empty() && entry.assets().sprite(sprite) == nullptr) entry.fail("no sprite named \"" + sprite + "\"");
    image.set_sprite(std::move(sprite));
  }
  if (entry.has("raycast")) image.set_raycast_target(entry.boolean("raycast"));
  if (entry.has("enabled")) image.set_enabled(entry.boolean("enabled"));
}

}  // namespace player
