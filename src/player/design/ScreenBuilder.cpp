/*
 * Turns a screen's JSON into objects in two passes. The first goes depth first: it makes an object
 * before its children, applies its own keys, lets the widget readers add widgets and collects
 * controllers without attaching them. The second runs the link functions, which call back through
 * ScreenLinks to find objects by name or to register scroll views and shortcuts. The file name,
 * object list, pending links and result belong to one build; build() resets them, and
 * check_required_objects() works on what the latest build left.
 */
#include "player/design/ScreenBuilder.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "player/Controller.hpp"
#include "player/ControllerRegistry.hpp"
#include "player/Failure.hpp"
#include "player/design/Assets.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/design/DesignJson.hpp"
#include "player/design/DesignLibrary.hpp"
#include "player/design/WidgetReaders.hpp"
#include "player/scene/Object.hpp"
#include "player/scene/Scene.hpp"
#include "player/scene/Screen.hpp"

namespace player {
namespace {

using nlohmann::json;

FieldValue field_value(const json& node, const std::string& file, const std::string& where) {
  if (node.is_boolean()) return node.get<bool>();
  // Must come before is_number(), which is true for integers as well: 5 becomes an int64, 5.0 a
  // double.
  if (node.is_number_integer()) return node.get<std::int64_t>();
  if (node.is_number()) return node.get<double>();
  if (node.is_string()) return node.get<std::string>();
  design::fail(file, where, "a field takes a number, true or false, or a text");
}

// An object's own keys and the key of every widget kind.
const std::vector<std::string_view>& object_keys() {
  // Filled once, on the first call. Taking the keys from the widget table means that a new widget
  // kind is accepted here without a change.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> all{"name", "active", "clips", "rect"};
    for (const WidgetReader& reader : widget_readers()) all.push_back(reader.key);
    all.insert(all.end(), {"controllers", "children"});
    return all;
  }();
  return keys;
}

}  // namespace

ScreenBuilder::Built ScreenBuilder::build(Screen& screen, const std::string& name) {
  // An unknown screen throws here, before the lists of the previous build are cleared.
  file_ = designs_.file_of(name);
  built_.clear();
  pending_.clear();
  result_ = {};
  // The pending entries point at nodes inside this document, so it must live until the link loop
  // is done, and they must not be used after build() returns.
  const json document = designs_.screen(name);
  std::size_t index = 0;
  for (const json& node : document["objects"]) {
    build_object(screen, nullptr, node, "objects[" + std::to_string(index++) + "]");
  }
  // Runs after all roots are built, so an object can name one that stands later in the file.
  for (const Pending& pending : pending_) link_widgets(pending);
  return std::move(result_);
}

Object& ScreenBuilder::build_object(Screen& screen, Object* parent, const json& node, const std::string& path) {
  // The name is read here with its own type checks, ahead of validation, so that even an entry
  // with bad keys is reported by name. The places nest: objects[0] "Menu" has a third child at
  // objects[0] "Menu".children[2].
  const std::string where = node.is_object() && node.contains("name") && node["name"].is_string()
                                ? path + " \"" + node["name"].get<std::string>() + "\""
                                : path;
  design::only_keys(node, object_keys(), file_, where);
  if (!node.contains("name")) design::fail(file_, where, "an object needs a \"name\"");
  const std::string name = design::string(node["name"], file_, where);
  Object& object = scene_.make_object(screen, parent, name);
  // Added before the children are built, so a parent precedes its descendants; named() takes the
  // first match in this order.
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
  // set_anchors() takes both corners at once, so a corner that the data leaves out is filled with
  // the current one.
  const Vec2 min = node.contains("anchor_min") ? design::vec2(node["anchor_min"], file_, where) : rect.anchor_min();
  const Vec2 max = node.contains("anchor_max") ? design::vec2(node["anchor_max"], file_, where) : rect.anchor_max();
  rect.set_anchors(min, max);
  if (node.contains("pivot")) rect.set_pivot(design::vec2(node["pivot"], file_, where));
  if (node.contains("pos")) rect.set_anchored_position(design::vec3(node["pos"], file_, where));
  if (node.contains("size")) rect.set_size_delta(design::vec2(node["size"], file_, where));
  if (node.contains("scale")) rect.set_scale(design::vec3(node["scale"], file_, where));
  // The data gives a single number, which becomes the third component; the other two are 0.
  if (node.contains("rotation")) rect.set_rotation({0.0F, 0.0F, design::number(node["rotation"], file_, where)});
}

// The key must be present, since operator[] on a const json does not handle a missing one; callers
// ask contains() first. The entry refers to the node and to file_, so it is good only while both
// live.
DesignEntry ScreenBuilder::entry(const json& node, std::string_view key, const std::string& where) const {
  return {node[key], file_, where + "." + std::string(key), designs_.assets()};
}

void ScreenBuilder::add_widgets(Object& object, const json& node, const std::string& where) {
  bool links = false;
  // Widgets are added in the order of the table, whatever the order of the keys in the JSON.
  for (const WidgetReader& reader : widget_readers()) {
    if (!node.contains(reader.key)) continue;
    reader.read(object, entry(node, reader.key, where));
    links = links || reader.link != nullptr;
  }
  // One record covers the object, however many of its widgets need linking, because link_widgets()
  // goes through the table again.
  if (links) pending_.push_back({&object, &node, where});
}

void ScreenBuilder::read_controllers(Object& object, const json& node, const std::string& where) {
  if (!node.is_array()) design::fail(file_, where, "\"controllers\" is an array");
  for (const json& entry : node) {
    design::only_keys(entry, {"class", "fields"}, file_, where);
    if (!entry.contains("class")) design::fail(file_, where, "a controller needs a \"class\"");
    const std::string class_name = design::string(entry["class"], file_, where);
    // Asked before make(), so that a misspelt class is reported with the file and the place.
    if (!registry_.knows(class_name)) design::fail(file_, where, "no controller class named \"" + class_name + "\"");
    std::unique_ptr<Controller> controller = registry_.make(class_name);
    const json fields = entry.value("fields", json::object());
    for (const auto& [field, value] : fields.items()) {
      // An exception from preset() becomes a DesignError that names the controller's class and its
      // place.
      try {
        controller->preset(field, field_value(value, file_, where));
      } catch (const std::exception& error) {
        design::fail(file_, where + " " + class_name, error.what());
      }
    }
    // The result owns the controller from here on, with its fields already preset; the object is
    // only pointed to.
    result_.made.push_back({&object, std::move(controller), class_name, where});
  }
}

// `made` must come from the latest build, and its objects must still exist, as the names are
// compared with those in built_. An object anywhere in the screen will do, active or not.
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

// Searches each child and then everything below it before the next sibling, so the first match
// need not be the nearest: a "Text" inside the first child wins over a second child called "Text".
// The scope itself is not considered.
Object* ScreenBuilder::named_below(const Object& scope, const std::string& name) {
  for (const auto& child : scope.children()) {
    if (child->name() == name) return child.get();
    if (Object* found = named_below(*child, name)) return found;
  }
  return nullptr;
}

Object& ScreenBuilder::named(const Object& referring, const DesignEntry& entry, std::string_view key) const {
  const std::string name = entry.string(key);
  if (Object* own = named_below(referring, name)) return *own;
  // Falls back to the whole screen in tree order, so among objects that share the name the one
  // built first is taken.
  for (Object* object : built_) {
    if (object->name() == name) return *object;
  }
  entry.fail("no object named \"" + name + "\" in this screen");
}

// Link functions call this during build(), so the id ends up in the result that build() returns.
void ScreenBuilder::add_scroll_view(ObjectId view) { result_.scroll_views.push_back(view); }

void ScreenBuilder::add_shortcut(ObjectId button) { result_.shortcuts.push_back(button); }

void ScreenBuilder::link_widgets(const Pending& pending) {
  for (const WidgetReader& reader : widget_readers()) {
    // Repeats the test by which add_widgets() chose the object, and makes the entry anew from the
    // stored node, as the one given to read() was a temporary.
    if (reader.link == nullptr || !pending.node->contains(reader.key)) continue;
    reader.link(*pending.object, entry(*pending.node, reader.key, pending.where), *this);
  }
}

}  // namespace player
