/*
 * Keeps a button's listeners by controller and builds the button from design data in two passes.
 * The first adds the widget with its own settings; the second relies on that widget and ties it to
 * its target image and the screen's shortcuts.
 */
#include "player/widgets/Button.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "player/KeyNames.hpp"
#include "player/Player.hpp"
#include "player/design/DesignEntry.hpp"
#include "player/design/ScreenLinks.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"

namespace player {

void Button::add_listener(ControllerId owner, std::function<void()> call) {
  listeners_.push_back({owner, std::move(call)});
}

void Button::forget_listeners_of(ControllerId owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

// The target is kept as an id and looked up on each call. A target that was set but is gone throws
// Missing; it does not fall back to the object's own image.
Image& Button::target_image() const {
  if (target_ == no_object) return object().get<Image>();
  Object* target = object().player().object(target_);
  if (target == nullptr) throw Missing("the target image of button \"" + object().name() + "\" is gone");
  return target->get<Image>();
}

void Button::describe(nlohmann::json& out) const {
  out["listeners"] = listeners_.size();
  out["interactable"] = interactable_;
  // Optional keys appear only when set, so a missing "shortcut" means that the button has none.
  if (shortcut_) out["shortcut"] = key_name(*shortcut_);
  if (!spoken_name_.empty()) out["spoken"] = spoken_name_;
  if (pointer_only_) out["pointer_only"] = true;
  out["enabled"] = enabled();
}

void Button::read_design(Object& object, const DesignEntry& entry) {
  // "target" is accepted here although link_design reads it, as it names another object.
  entry.only_keys({"target", "shortcut", "interactable", "spoken"});
  auto& button = object.add<Button>();
  if (entry.has("shortcut")) button.set_shortcut(entry.choice("shortcut", &key_from_name, "shortcut"));
  if (entry.has("spoken")) button.set_spoken_name(entry.string("spoken"));
  if (entry.has("interactable")) button.set_interactable(entry.boolean("interactable"));
}

void Button::link_design(Object& object, const DesignEntry& entry, ScreenLinks& links) {
  if (entry.has("target")) object.get<Button>().set_target(links.named(object, entry, "target").id());
  if (entry.has("shortcut")) links.add_shortcut(object.id());
}

}  // namespace player
