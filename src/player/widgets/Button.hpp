#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "player/Input.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

class Image;

// A click target with listeners that run in the order they were added.
class Button final : public Widget {
 public:
  struct Listener {
    ControllerId owner = 0;  // the controller whose step the listener counts as
    std::function<void()> call;
  };

  using Widget::Widget;

  void add_listener(ControllerId owner, std::function<void()> call);
  [[nodiscard]] const std::vector<Listener>& listeners() const { return listeners_; }
  void forget_listeners_of(ControllerId owner);

  [[nodiscard]] bool interactable() const { return interactable_; }
  void set_interactable(bool interactable) { interactable_ = interactable; }
  // The image that shows the button; the object's own image unless the design names another.
  [[nodiscard]] ObjectId target() const { return target_; }
  void set_target(ObjectId target) { target_ = target; }
  [[nodiscard]] Image& target_image() const;
  // A key that clicks the button, if any.
  [[nodiscard]] std::optional<Key> shortcut() const { return shortcut_; }
  void set_shortcut(Key key) { shortcut_ = key; }

  // What a screen reader says for a button that shows no words (an icon); empty: its caption.
  [[nodiscard]] const std::string& spoken_name() const { return spoken_name_; }
  void set_spoken_name(std::string name) { spoken_name_ = std::move(name); }
  // What a screen reader takes the button for: a button, or, where pressing it does nothing a
  // reader needs (a verse while no verses are being chosen), the text or heading it shows.
  enum class SpokenRole { button, text, heading };
  [[nodiscard]] SpokenRole spoken_role() const { return spoken_role_; }
  void set_spoken_role(SpokenRole role) { spoken_role_ = role; }
  // A button for the pointer alone, which a screen reader is not offered: a backdrop whose press
  // closes what stands on it, which has a button of its own for that.
  [[nodiscard]] bool pointer_only() const { return pointer_only_; }
  void set_pointer_only(bool pointer_only) { pointer_only_ = pointer_only; }
  // Design data: see design/WidgetReaders.hpp.
  static void read_design(Object& object, const DesignEntry& entry);
  static void link_design(Object& object, const DesignEntry& entry, ScreenLinks& links);
  static constexpr Type widget_type = Type::button;
  [[nodiscard]] Type type() const override { return widget_type; }
  [[nodiscard]] const char* kind() const override { return "button"; }
  void describe(nlohmann::json& out) const override;

 private:
  std::vector<Listener> listeners_;
  bool interactable_ = true;
  ObjectId target_ = no_object;
  std::optional<Key> shortcut_;
  std::string spoken_name_;
  SpokenRole spoken_role_ = SpokenRole::button;
  bool pointer_only_ = false;
};

}  // namespace player
