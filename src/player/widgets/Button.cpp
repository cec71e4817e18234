#include "player/widgets/Button.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "player/KeyNames.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"
#include "player/widgets/Image.hpp"

namespace player {

void Button::add_listener(ControllerId owner, std::function<void()> call) {
  listeners_.push_back({owner, std::move(call)});
}

void Button::forget_listeners_of(ControllerId owner) {
  std::erase_if(listeners_, [owner](const Listener& l) { return l.owner == owner; });
}

Image& Button::target_image() const {
  if (target_ == no_object) return object().get<Image>();
  Object* target = object().player().object(target_);
  if (target == nullptr) throw Missing("the target image of button \"" + object().name() + "\" is gone");
  return target->get<Image>();
}

void Button::describe(nlohmann::json& out) const {
  out["listeners"] = listeners_.size();
  out["interactable"] = interactable_;
  if (shortcut_) out["shortcut"] = key_name(*shortcut_);
  if (!spoken_name_.empty()) out["spoken"] = spoken_name_;
  out["enabled"] = enabled();
}

}  // namespace player
