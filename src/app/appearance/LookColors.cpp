/*
 * Recolours named widgets when the look changes between light and dark. The design data supplies
 * one preset per widget, which preset() turns into an entry; on_frame() then finds the widgets and
 * paints them according to ligado::acion. The widgets found are kept in a list parallel to the
 * entries and looked up again when the player's lookup revision moves on. A missing object does
 * not hold up the others, but it is reported after they are painted.
 */
#include "app/appearance/LookColors.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/appearance/ligado.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/design/DesignJson.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace appearance {
namespace {

// Runs while the presets are read, so a misspelt part fails there and not at the first
// recolouring.
LookColors::Part part_named(const std::string& name, const std::string& field) {
  if (name == "image") return LookColors::Part::image;
  if (name == "text") return LookColors::Part::text;
  if (name == "label") return LookColors::Part::label;
  throw player::DesignError("LookColors field \"" + field + "\": \"" + name + "\" is not image, text or label");
}

// With a parent given, its direct children alone are searched and the first of that name is taken;
// deeper descendants are not found.
player::Object& object_of(const player::Player& player, const LookColors::Entry& entry) {
  if (entry.parent.empty()) return player.get(entry.name);
  for (const auto& child : player.get(entry.parent).children()) {
    if (child->name() == entry.name) return *child;
  }
  throw player::Missing("\"" + entry.name + "\" under \"" + entry.parent + "\"");
}

player::Widget& widget_of(const player::Object& object, LookColors::Part part) {
  switch (part) {
    case LookColors::Part::image:
      return object.get<player::Image>();
    case LookColors::Part::text:
      return object.get<player::Text>();
    case LookColors::Part::label:
      return object.get<player::Label>();
  }
  throw player::Missing("a look colour of no known part");
}

}  // namespace

// Here the field name is the address of an object and the value its part and two colours.
// "Panel/Title" with "text #FFFFFF #0C2A3A" gives the parent Panel, the name Title, white for
// light and #0C2A3A for dark.
void LookColors::preset(std::string_view field, const player::FieldValue& value) {
  const std::string where = "LookColors." + std::string(field);
  if (!std::holds_alternative<std::string>(value)) {
    throw player::DesignError(where + ": a look colour is a text such as \"image #FFFFFF #0C2A3A\"");
  }
  std::istringstream words(std::get<std::string>(value));
  std::string part;
  std::string light;
  std::string dark;
  std::string more;
  // Exactly three words are accepted: a missing one fails the first test, a fourth the second.
  if (!(words >> part >> light >> dark) || (words >> more)) {
    throw player::DesignError(where + ": a look colour is a text such as \"image #FFFFFF #0C2A3A\"");
  }
  Entry entry;
  const std::string name(field);
  // Splits at the first slash, so "a/b/c" means the object "b/c" under "a".
  const std::size_t slash = name.find('/');
  entry.parent = slash == std::string::npos ? "" : name.substr(0, slash);
  entry.name = slash == std::string::npos ? name : name.substr(slash + 1);
  entry.part = part_named(part, name);
  entry.light = player::design::color(nlohmann::json(light), "design data", where);
  entry.dark = player::design::color(nlohmann::json(dark), "design data", where);
  entries_.push_back(std::move(entry));
}

void LookColors::on_frame() {
  const bool dark = ligado::acion;
  if (applied_.holds(player(), dark ? 1U : 0U)) return;
  std::optional<player::Missing> missing;
  if (found_at_ != player().lookup_revision()) missing = find_widgets();
  // The objects that are there take the look even when one is missing.
  apply(dark);
  // Thrown before the look is noted as applied, so the next frame tries again.
  if (missing) throw *missing;
  applied_.applied(player(), dark ? 1U : 0U);
}

std::optional<player::Missing> LookColors::find_widgets() {
  std::optional<player::Missing> missing;
  // Clears old pointers first, so an entry that is not found stays null and apply() skips it.
  widgets_.assign(entries_.size(), nullptr);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    try {
      widgets_[i] = &widget_of(object_of(player(), entries_[i]), entries_[i].part);
    } catch (const player::Missing& failure) {
      // Keeps the first failure for the report and goes on searching for the rest.
      if (!missing) missing = failure;
    }
  }
  // A missing one is looked for again in the next frame.
  found_at_ = missing ? 0 : player().lookup_revision();
  return missing;
}

// The casts rely on widget_of() having chosen the widget by the same part, so a new part needs a
// case in both places.
void LookColors::apply(bool dark) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (widgets_[i] == nullptr) continue;
    const Entry& entry = entries_[i];
    const player::Color color = dark ? entry.dark : entry.light;
    switch (entry.part) {
      case Part::image:
        static_cast<player::Image*>(widgets_[i])->set_color(color);
        break;
      case Part::text:
        static_cast<player::Text*>(widgets_[i])->set_color(color);
        break;
      case Part::label:
        static_cast<player::Label*>(widgets_[i])->set_color(color);
        break;
    }
  }
}

}  // namespace appearance
