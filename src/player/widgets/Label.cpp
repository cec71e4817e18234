/*
 * Holds a label's text and style, and reads both from design data. Each setter here ignores an
 * equal value and otherwise reports what the change affects: the look alone, or also the layout
 * where the text's measurements may differ.
 */
#include "player/widgets/Label.hpp"

#include <nlohmann/json.hpp>

#include "player/ColorJson.hpp"
#include "player/design/Assets.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/TextStyleNames.hpp"

namespace player {

void Label::set_text(std::string text) {
  if (text_ == text) return;
  text_ = std::move(text);
  changed_look();
  // The layout is marked too because a different text may wrap into another number of lines, which
  // changes the height that a HeightFitter on the object takes over.
  changed_layout();
}

void Label::set_font_asset(std::string asset) {
  if (font_asset_ == asset) return;
  font_asset_ = std::move(asset);
  changed_look();
  changed_layout();
}

// A material changes how the glyphs are painted and not their measurements, so the layout stays as
// it is.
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

// Alignment places the text within its rect without changing its preferred size, so only the look
// is marked.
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

void Label::read_design(Object& object, const DesignEntry& entry) {
  entry.only_keys({"text", "font_asset", "material", "color", "size", "align", "raycast", "enabled"});
  auto& label = object.add<Label>();
  if (entry.has("text")) label.set_text(entry.string("text"));
  if (entry.has("font_asset")) {
    std::string asset = entry.string("font_asset");
    // The name is checked before it is stored, so a wrong one is reported with the design entry
    // that holds it. Unlike an image's sprite, an empty name is looked up like any other.
    if (entry.assets().font(asset) == nullptr) entry.fail("no font asset named \"" + asset + "\"");
    label.set_font_asset(std::move(asset));
  }
  if (entry.has("material")) {
    std::string material = entry.string("material");
    if (entry.assets().material(material) == nullptr) entry.fail("no material named \"" + material + "\"");
    label.set_material(std::move(material));
  }
  if (entry.has("color")) label.set_color(entry.color("color"));
  // Without "size" the label keeps its default of 36.
  if (entry.has("size")) label.set_font_size(entry.number("size"));
  if (entry.has("align")) label.set_alignment(entry.choice("align", &alignment_from_name, "alignment"));
  if (entry.has("raycast")) label.set_raycast_target(entry.boolean("raycast"));
  if (entry.has("enabled")) label.set_enabled(entry.boolean("enabled"));
}

}  // namespace player
