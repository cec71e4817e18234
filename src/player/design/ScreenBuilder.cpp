#include "player/design/ScreenBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "player/Controller.hpp"
#include "player/ControllerRegistry.hpp"
#include "player/Failure.hpp"
#include "player/KeyNames.hpp"
#include "player/design/Assets.hpp"
#include "player/design/DesignJson.hpp"
#include "player/design/DesignLibrary.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Scene.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/TextStyleNames.hpp"

namespace player {
namespace {

using nlohmann::json;

// Far above any field's; a larger limit in design data is a mistake.
constexpr float largest_character_limit = 100000.0F;

Scrollbar::Direction direction_from(const std::string& name, const std::string& file, const std::string& where) {
  if (name == "bottom_to_top") return Scrollbar::Direction::bottom_to_top;
  if (name == "top_to_bottom") return Scrollbar::Direction::top_to_bottom;
  if (name == "left_to_right") return Scrollbar::Direction::left_to_right;
  if (name == "right_to_left") return Scrollbar::Direction::right_to_left;
  design::fail(file, where, "unknown scrollbar direction \"" + name + "\"");
}

ScrollView::MovementType movement_from(const std::string& name, const std::string& file, const std::string& where) {
  if (name == "clamped") return ScrollView::MovementType::clamped;
  if (name == "elastic") return ScrollView::MovementType::elastic;
  if (name == "unrestricted") return ScrollView::MovementType::unrestricted;
  design::fail(file, where, "unknown movement type \"" + name + "\"");
}

text::Alignment alignment_from(const json& node, const std::string& file, const std::string& where) {
  const std::string name = design::string(node, file, where);
  const auto alignment = alignment_from_name(name);
  if (!alignment) design::fail(file, where, "unknown alignment \"" + name + "\"");
  return *alignment;
}

Key key_from(const json& node, const std::string& file, const std::string& where) {
  const std::string name = design::string(node, file, where);
  const auto key = key_from_name(name);
  if (!key) design::fail(file, where, "unknown shortcut \"" + name + "\"");
  return *key;
}

FieldValue field_value(const json& node, const std::string& file, const std::string& where) {
  if (node.is_boolean()) return node.get<bool>();
  if (node.is_number_integer()) return node.get<std::int64_t>();
  if (node.is_number()) return node.get<double>();
  if (node.is_string()) return node.get<std::string>();
  design::fail(file, where, "a field takes a number, true or false, or a text");
}

void read_image(Object& object, const json& node, const Assets& assets, const std::string& file,
                const std::string& where) {
  design::only_keys(node, {"color", "sprite", "raycast", "enabled"}, file, where);
  auto& image = object.add<Image>();
  if (node.contains("color")) image.set_color(design::color(node["color"], file, where));
  if (node.contains("sprite")) {
    std::string sprite = design::string(node["sprite"], file, where);
    if (!sprite.empty() && assets.sprite(sprite) == nullptr)
      design::fail(file, where, "no sprite named \"" + sprite + "\"");
    image.set_sprite(std::move(sprite));
  }
  if (node.contains("raycast")) image.set_raycast_target(design::boolean(node["raycast"], file, where));
  if (node.contains("enabled")) image.set_enabled(design::boolean(node["enabled"], file, where));
}

void read_text(Object& object, const json& node, const std::string& file, const std::string& where) {
  design::only_keys(node,
                    {"text", "font", "size", "bold", "color", "align", "wrap", "truncate", "by_geometry",
                     "line_spacing", "raycast", "enabled"},
                    file, where);
  auto& widget = object.add<Text>();
  text::TextStyle style;
  if (node.contains("font")) style.family = design::string(node["font"], file, where);
  if (node.contains("size")) style.size = design::number(node["size"], file, where);
  if (node.contains("bold") && design::boolean(node["bold"], file, where)) style.weight = text::Weight::bold;
  if (node.contains("align")) style.alignment = alignment_from(node["align"], file, where);
  if (node.contains("wrap")) {
    style.horizontal = design::boolean(node["wrap"], file, where) ? text::HorizontalOverflow::wrap
                                                                  : text::HorizontalOverflow::overflow;
  }
  if (node.contains("truncate")) {
    style.vertical = design::boolean(node["truncate"], file, where) ? text::VerticalOverflow::truncate
                                                                    : text::VerticalOverflow::overflow;
  }
  if (node.contains("by_geometry")) style.align_by_geometry = design::boolean(node["by_geometry"], file, where);
  if (node.contains("line_spacing")) style.line_spacing = design::number(node["line_spacing"], file, where);
  widget.set_style(style);
  if (node.contains("text")) widget.set_text(design::string(node["text"], file, where));
  if (node.contains("color")) widget.set_color(design::color(node["color"], file, where));
  if (node.contains("raycast")) widget.set_raycast_target(design::boolean(node["raycast"], file, where));
  if (node.contains("enabled")) widget.set_enabled(design::boolean(node["enabled"], file, where));
}

void read_label(Object& object, const json& node, const Assets& assets, const std::string& file,
                const std::string& where) {
  design::only_keys(node, {"text", "font_asset", "material", "color", "size", "align", "raycast", "enabled"}, file,
                    where);
  auto& label = object.add<Label>();
  if (node.contains("text")) label.set_text(design::string(node["text"], file, where));
  if (node.contains("font_asset")) {
    std::string asset = design::string(node["font_asset"], file, where);
    if (assets.font(asset) == nullptr) design::fail(file, where, "no font asset named \"" + asset + "\"");
    label.set_font_asset(std::move(asset));
  }
  if (node.contains("material")) {
    std::string material = design::string(node["material"], file, where);
    if (assets.material(material) == nullptr) design::fail(file, where, "no material named \"" + material + "\"");
    label.set_material(std::move(material));
  }
  if (node.contains("color")) label.set_color(design::color(node["color"], file, where));
  if (node.contains("size")) label.set_font_size(design::number(node["size"], file, where));
  if (node.contains("align")) label.set_alignment(alignment_from(node["align"], file, where));
  if (node.contains("raycast")) label.set_raycast_target(design::boolean(node["raycast"], file, where));
  if (node.contains("enabled")) label.set_enabled(design::boolean(node["enabled"], file, where));
}

}  // namespace

ScreenBuilder::Built ScreenBuilder::build(Screen& screen, const std::string& name) {
  file_ = designs_.file_of(name);
  built_.clear();
  pending_.clear();
  result_ = {};
  const json& document = designs_.screen(name);
  std::size_t index = 0;
  for (const json& node : document["objects"]) {
    build_object(screen, nullptr, node, "objects[" + std::to_string(index++) + "]");
  }
  for (const Pending& pending : pending_) resolve_references(pending);
  return std::move(result_);
}

Object& ScreenBuilder::build_object(Screen& screen, Object* parent, const json& node, const std::string& path) {
  const std::string where = node.is_object() && node.contains("name") && node["name"].is_string()
                                ? path + " \"" + node["name"].get<std::string>() + "\""
                                : path;
  design::only_keys(node,
                    {"name", "active", "clips", "rect", "image", "text", "label", "button", "scrollbar", "scroll_view",
                     "text_field", "height_fitter", "controllers", "children"},
                    file_, where);
  if (!node.contains("name")) design::fail(file_, where, "an object needs a \"name\"");
  const std::string name = design::string(node["name"], file_, where);
  Object& object = scene_.make_object(screen, parent, name);
  built_.push_back(&object);
  if (node.contains("active")) object.set_active(design::boolean(node["active"], file_, where));
  if (node.contains("clips")) object.set_clips_children(design::boolean(node["clips"], file_, where));
  if (node.contains("rect")) read_rect(object, node["rect"], where + ".rect");
  add_widgets(object, node, where);
  if (node.contains("controllers")) read_controllers(object, node["controllers"], where + ".controllers");
  if (node.contains("children")) {
    if (!node["children"].is_array()) design::fail(file_, where, "\"children\" is an array");
    std::size_t index = 0;
    for (const json& child : node["children"]) {
      build_object(screen, &object, child, where + ".children[" + std::to_string(index++) + "]");
    }
  }
  return object;
}

void ScreenBuilder::read_rect(Object& object, const json& node, const std::string& where) const {
  design::only_keys(node, {"anchor_min", "anchor_max", "pivot", "pos", "size", "scale", "rotation"}, file_, where);
  RectTransform& rect = object.rect();
  const Vec2 min = node.contains("anchor_min") ? design::vec2(node["anchor_min"], file_, where) : rect.anchor_min();
  const Vec2 max = node.contains("anchor_max") ? design::vec2(node["anchor_max"], file_, where) : rect.anchor_max();
  rect.set_anchors(min, max);
  if (node.contains("pivot")) rect.set_pivot(design::vec2(node["pivot"], file_, where));
  if (node.contains("pos")) rect.set_anchored_position(design::vec3(node["pos"], file_, where));
  if (node.contains("size")) rect.set_size_delta(design::vec2(node["size"], file_, where));
  if (node.contains("scale")) rect.set_scale(design::vec3(node["scale"], file_, where));
  if (node.contains("rotation")) rect.set_rotation({0.0F, 0.0F, design::number(node["rotation"], file_, where)});
}

void ScreenBuilder::add_widgets(Object& object, const json& node, const std::string& where) {
  const Assets& assets = designs_.assets();
  if (node.contains("image")) read_image(object, node["image"], assets, file_, where + ".image");
  if (node.contains("text")) read_text(object, node["text"], file_, where + ".text");
  if (node.contains("label")) read_label(object, node["label"], assets, file_, where + ".label");
  if (node.contains("button")) {
    const std::string here = where + ".button";
    design::only_keys(node["button"], {"target", "shortcut", "interactable", "spoken"}, file_, here);
    auto& button = object.add<Button>();
    if (node["button"].contains("shortcut")) button.set_shortcut(key_from(node["button"]["shortcut"], file_, here));
    if (node["button"].contains("spoken"))
      button.set_spoken_name(design::string(node["button"]["spoken"], file_, here));
    if (node["button"].contains("interactable")) {
      button.set_interactable(design::boolean(node["button"]["interactable"], file_, where));
    }
  }
  if (node.contains("scrollbar")) {
    const json& bar = node["scrollbar"];
    const std::string here = where + ".scrollbar";
    design::only_keys(bar, {"value", "size", "direction", "handle"}, file_, here);
    auto& scrollbar = object.add<Scrollbar>();
    if (bar.contains("direction"))
      scrollbar.set_direction(direction_from(design::string(bar["direction"], file_, here), file_, here));
    if (bar.contains("size")) scrollbar.set_size(design::number(bar["size"], file_, here));
    if (bar.contains("value")) scrollbar.set_value_quietly(design::number(bar["value"], file_, here));
  }
  if (node.contains("scroll_view")) {
    const json& view = node["scroll_view"];
    const std::string here = where + ".scroll_view";
    design::only_keys(view, {"content", "viewport", "scrollbar", "movement", "enabled", "wheel_step"}, file_, here);
    auto& scroll = object.add<ScrollView>();
    if (view.contains("movement"))
      scroll.set_movement_type(movement_from(design::string(view["movement"], file_, here), file_, here));
    if (view.contains("enabled")) scroll.set_enabled(design::boolean(view["enabled"], file_, here));
    if (view.contains("wheel_step")) scroll.set_wheel_step(design::number(view["wheel_step"], file_, here));
  }
  if (node.contains("text_field")) {
    const json& field = node["text_field"];
    design::only_keys(field, {"text_object", "placeholder", "limit"}, file_, where + ".text_field");
    auto& text_field = object.add<TextField>();
    if (field.contains("limit")) {
      const float limit = design::number(field["limit"], file_, where + ".text_field.limit");
      if (!(limit >= 0.0F && limit <= largest_character_limit && std::floor(limit) == limit)) {
        design::fail(file_, where + ".text_field.limit", "expected a whole number from 0 to 100000");
      }
      text_field.set_character_limit(static_cast<int>(limit));
    }
  }
  if (node.contains("height_fitter")) {
    design::only_keys(node["height_fitter"], {}, file_, where + ".height_fitter");
    object.add<HeightFitter>();
  }
  const bool refers = node.contains("button") || node.contains("scrollbar") || node.contains("scroll_view") ||
                      node.contains("text_field");
  if (refers) pending_.push_back({&object, &node, where});
}

void ScreenBuilder::read_controllers(Object& object, const json& node, const std::string& where) {
  if (!node.is_array()) design::fail(file_, where, "\"controllers\" is an array");
  for (const json& entry : node) {
    design::only_keys(entry, {"class", "fields"}, file_, where);
    if (!entry.contains("class")) design::fail(file_, where, "a controller needs a \"class\"");
    const std::string class_name = design::string(entry["class"], file_, where);
    if (!registry_.knows(class_name)) design::fail(file_, where, "no controller class named \"" + class_name + "\"");
    std::unique_ptr<Controller> controller = registry_.make(class_name);
    const json fields = entry.value("fields", json::object());
    for (const auto& [field, value] : fields.items()) {
      try {
        controller->preset(field, field_value(value, file_, where));
      } catch (const std::exception& error) {
        design::fail(file_, where + " " + class_name, error.what());
      }
    }
    result_.made.push_back({&object, std::move(controller), class_name, where});
  }
}

void ScreenBuilder::check_required_objects(const std::vector<Made>& made) const {
  for (const Made& m : made) {
    for (const std::string_view name : m.controller->required_objects()) {
      const bool present =
          std::any_of(built_.begin(), built_.end(), [name](const Object* o) { return o->name() == name; });
      if (!present) {
        design::fail(file_, m.where + " " + m.class_name,
                     "looks up \"" + std::string(name) + "\", but this screen has no object of that name");
      }
    }
  }
}

Object* ScreenBuilder::named_below(const Object& scope, const std::string& name) {
  for (const auto& child : scope.children()) {
    if (child->name() == name) return child.get();
    if (Object* found = named_below(*child, name)) return found;
  }
  return nullptr;
}

// A name is looked for among the referring object's own descendants first, so that a field's
// "Text" is its own child and not the first "Text" of the screen.
Object& ScreenBuilder::named(const Object& scope, const std::string& name, const std::string& where) const {
  if (Object* own = named_below(scope, name)) return *own;
  for (Object* object : built_) {
    if (object->name() == name) return *object;
  }
  design::fail(file_, where, "no object named \"" + name + "\" in this screen");
}

void ScreenBuilder::resolve_references(const Pending& pending) {
  const json& node = *pending.node;
  const std::string& where = pending.where;
  Object& object = *pending.object;
  if (node.contains("button") && node["button"].contains("target")) {
    object.get<Button>().set_target(named(object, design::string(node["button"]["target"], file_, where), where).id());
  }
  if (node.contains("scrollbar") && node["scrollbar"].contains("handle")) {
    object.get<Scrollbar>().set_handle(
        named(object, design::string(node["scrollbar"]["handle"], file_, where), where).id());
  }
  if (node.contains("scroll_view")) {
    const json& view = node["scroll_view"];
    auto& scroll = object.get<ScrollView>();
    if (view.contains("content"))
      scroll.set_content(named(object, design::string(view["content"], file_, where), where).id());
    Object& viewport =
        view.contains("viewport") ? named(object, design::string(view["viewport"], file_, where), where) : object;
    scroll.set_viewport(viewport.id());
    viewport.set_clips_children(true);
    if (view.contains("scrollbar")) {
      Object& bar = named(object, design::string(view["scrollbar"], file_, where), where);
      if (bar.find<Scrollbar>() == nullptr) design::fail(file_, where, "\"" + bar.name() + "\" has no scrollbar");
      scroll.set_vertical_scrollbar(bar.id());
    }
    result_.scroll_views.push_back(object.id());
  }
  if (node.contains("text_field")) {
    const json& field = node["text_field"];
    auto& text_field = object.get<TextField>();
    if (field.contains("text_object"))
      text_field.set_text_object(named(object, design::string(field["text_object"], file_, where), where).id());
    if (field.contains("placeholder"))
      text_field.set_placeholder(named(object, design::string(field["placeholder"], file_, where), where).id());
  }
  if (node.contains("button") && node["button"].contains("shortcut")) result_.shortcuts.push_back(object.id());
}

}  // namespace player
