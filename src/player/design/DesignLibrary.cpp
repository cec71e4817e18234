/*
 * Sorts design files into assets and screens, and gives a screen's document back by name. A file
 * is parsed as it is added, so malformed JSON fails then and not when the screen is built. Files
 * kept for later are parsed by read_later_files(); until that call the lookups do not know their
 * screens. A screen goes by the "screen" value inside its file, not by the file's name.
 */
#include "player/design/DesignLibrary.hpp"

#include "player/Failure.hpp"
#include "player/design/DesignJson.hpp"

namespace player {

void DesignLibrary::add_file(std::string_view file_name, std::string_view content) {
  // A screen's content may go away after this call, since its entry holds a packed copy instead of
  // a view.
  add(file_name, content, Keep::packed_copy);
}

void DesignLibrary::add(std::string_view file_name, std::string_view content, Keep keep) {
  const std::string file(file_name);
  nlohmann::json document = design::parse(file, content);
  if (file == "assets.json") {
    read_assets(file, document);
    return;
  }
  design::only_keys(document, {"screen", "objects"}, file, "top level");
  // The document is not const, so operator[] would insert a missing "objects" as null; contains()
  // is asked first.
  if (!document.contains("screen") || !document.contains("objects") || !document["objects"].is_array()) {
    design::fail(file, "top level", "a screen file holds \"screen\" (its name) and \"objects\" (an array)");
  }
  const std::string name = design::string(document["screen"], file, "screen");
  // A screen name that is already there has its entry replaced. An empty packed_document is the
  // mark by which screen() knows to parse the text; a packed object takes at least one byte, so
  // the two cases cannot be confused.
  if (keep == Keep::text) {
    screens_[name] = Entry{.file = file, .text = content, .packed_document = {}};
  } else {
    screens_[name] = Entry{.file = file, .text = {}, .packed_document = nlohmann::json::to_msgpack(document)};
  }
}

void DesignLibrary::add_file_later(std::string_view file_name, std::string_view content) {
  later_files_.emplace_back(file_name, content);
}

void DesignLibrary::read_later_files() {
  // The list is emptied before the first file is read, so a second call does not read the files
  // again. When one fails, those after it are not read and are no longer in the list.
  for (const auto& [file_name, content] : std::exchange(later_files_, {})) add(file_name, content, Keep::text);
}

void DesignLibrary::read_assets(const std::string& file, const nlohmann::json& document) {
  design::only_keys(document, {"fonts", "materials", "sprites"}, file, "top level");
  // value() needs an object, which only_keys() has just made sure of. A missing section becomes an
  // empty object, so its loop does nothing. The section is held in a variable because items()
  // refers to the json it is called on.
  const nlohmann::json fonts = document.value("fonts", nlohmann::json::object());
  for (const auto& [name, node] : fonts.items()) {
    const std::string where = "font asset \"" + name + "\"";
    design::only_keys(node, {"family", "bold"}, file, where);
    FontAsset font;
    font.family = design::string(node.at("family"), file, where);
    // "bold": false is the same as no "bold": the weight keeps its default.
    if (node.contains("bold") && design::boolean(node["bold"], file, where)) font.weight = text::Weight::bold;
    assets_.add_font(name, font);
  }
  const nlohmann::json materials = document.value("materials", nlohmann::json::object());
  for (const auto& [name, node] : materials.items()) {
    const std::string where = "material \"" + name + "\"";
    design::only_keys(node, {"face", "outline_width", "outline", "softness"}, file, where);
    Material material;
    // Only the keys that are present overwrite a field; the others keep the defaults of Material.
    if (node.contains("face")) material.face = design::color(node["face"], file, where);
    if (node.contains("outline_width")) material.outline_width = design::number(node["outline_width"], file, where);
    if (node.contains("outline")) material.outline = design::color(node["outline"], file, where);
    if (node.contains("softness")) material.softness = design::number(node["softness"], file, where);
    assets_.add_material(name, material);
  }
  const nlohmann::json sprites = document.value("sprites", nlohmann::json::object());
  for (const auto& [name, node] : sprites.items()) {
    const std::string where = "sprite \"" + name + "\"";
    design::only_keys(node, {"shape", "radius", "accent"}, file, where);
    Sprite sprite;
    sprite.shape = design::string(node.at("shape"), file, where);
    if (node.contains("radius")) sprite.radius = design::number(node["radius"], file, where);
    if (node.contains("accent")) sprite.accent = design::color(node["accent"], file, where);
    assets_.add_sprite(name, sprite);
  }
}

bool DesignLibrary::has_screen(std::string_view name) const { return screens_.contains(name); }

nlohmann::json DesignLibrary::screen(std::string_view name) const {
  const auto found = screens_.find(name);
  if (found == screens_.end()) throw Failure("no screen named \"" + std::string(name) + "\"");
  const Entry& entry = found->second;
  // Both branches build a new document on each call, so the caller owns it and the library keeps
  // no parsed form.
  if (entry.packed_document.empty()) return design::parse(entry.file, entry.text);
  return nlohmann::json::from_msgpack(entry.packed_document);
}

const std::string& DesignLibrary::file_of(std::string_view screen) const {
  const auto found = screens_.find(screen);
  if (found == screens_.end()) throw Failure("no screen named \"" + std::string(screen) + "\"");
  // Refers to the string inside the map's entry. Adding other screens leaves it valid, because
  // std::map does not move its elements.
  return found->second.file;
}

std::vector<std::string> DesignLibrary::screen_names() const {
  std::vector<std::string> names;
  // The map is ordered by key, so the names come out sorted and not in the order the files were
  // added.
  for (const auto& [name, entry] : screens_) names.push_back(name);
  return names;
}

}  // namespace player
