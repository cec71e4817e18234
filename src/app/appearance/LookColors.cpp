#include "app/appearance/LookColors.hpp"

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/appearance/ligado.hpp"
#include "player/Failure.hpp"
#include "player/Player.hpp"
#include "player/design/DesignJson.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/WidgetNames.hpp"

namespace appearance {
namespace {

LookColors::Part part_named(const std::string& name, const std::string& field) {
  if (name == "image") return LookColors::Part::image;
  if (name == "text") return LookColors::Part::text;
  if (name == "label") return LookColors::Part::label;
  throw player::DesignError("LookColors field \"" + field + "\": \"" + name + "\" is not image, text or label");
}

player::Object& object_of(const player::Player& player, const LookColors::Entry& entry) {
  if (entry.parent.empty()) return player.get(entry.name);
  for (const auto& child : player.get(entry.parent).children()) {
    if (child->name() == entry.name) return *child;
  }
  throw player::Missing("\"" + entry.name + "\" under \"" + entry.parent + "\"");
}

}  // namespace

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
  if (!(words >> part >> light >> dark) || (words >> more)) {
    throw player::DesignError(where + ": a look colour is a text such as \"image #FFFFFF #0C2A3A\"");
  }
  Entry entry;
  const std::string name(field);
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
  apply(dark);
  applied_.applied(player(), dark ? 1U : 0U);
}

void LookColors::apply(bool dark) const {
  for (const Entry& entry : entries_) {
    player::Object& object = object_of(player(), entry);
    const player::Color color = dark ? entry.dark : entry.light;
    switch (entry.part) {
      case Part::image:
        object.get<player::Image>().set_color(color);
        break;
      case Part::text:
        object.get<player::Text>().set_color(color);
        break;
      case Part::label:
        object.get<player::Label>().set_color(color);
        break;
    }
  }
}

}  // namespace appearance
