#pragma once
// The named assets that the screens' design data refers to: font assets and shared materials of
// labels, and sprites (shapes the renderer draws).

#include <map>
#include <string>
#include <string_view>

#include "player/Math.hpp"
#include "text/TextStyle.hpp"

namespace player {

struct FontAsset {
  std::string family;
  text::Weight weight = text::Weight::regular;
};

// The look of a face, shared by every label that uses it.
struct Material {
  Color face{1.0F, 1.0F, 1.0F, 1.0F};
  float outline_width = 0.0F;  // in canvas units
  Color outline{0.0F, 0.0F, 0.0F, 1.0F};
  float softness = 0.0F;
};

struct Sprite {
  std::string shape;                     // "circle", "rounded_box", "ring", "book", "arrow_left", ...
  float radius = 0.0F;                   // rounded corners or ring thickness, as a share of the smaller side
  Color accent{0.0F, 0.0F, 0.0F, 1.0F};  // second colour of two-coloured shapes
};

class Assets {
 public:
  void add_font(std::string name, FontAsset font) { fonts_[std::move(name)] = std::move(font); }
  void add_material(std::string name, Material material) { materials_[std::move(name)] = material; }
  void add_sprite(std::string name, Sprite sprite) { sprites_[std::move(name)] = std::move(sprite); }

  [[nodiscard]] const FontAsset* font(std::string_view name) const { return lookup(fonts_, name); }
  [[nodiscard]] const Material* material(std::string_view name) const { return lookup(materials_, name); }
  [[nodiscard]] const Sprite* sprite(std::string_view name) const { return lookup(sprites_, name); }

 private:
  template <class Map>
  static const typename Map::mapped_type* lookup(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : &found->second;
  }
  std::map<std::string, FontAsset, std::less<>> fonts_;
  std::map<std::string, Material, std::less<>> materials_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace player
