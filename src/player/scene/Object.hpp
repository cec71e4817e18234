#pragma once
// A named object of a screen: an active flag, a parent, ordered children that it owns, one rect
// transform, widgets and the controllers bound to it.

#include <memory>
#include <string>
#include <vector>

#include "player/Failure.hpp"
#include "player/scene/ObjectId.hpp"
#include "player/scene/RectTransform.hpp"
#include "player/widgets/Widget.hpp"

namespace player {

class Controller;
class Player;
class Screen;

class Object {
 public:
  Object(Player& player, Screen& screen, std::string name, ObjectId id);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  [[nodiscard]] const std::string& name() const { return name_; }
  void set_name(std::string name);
  [[nodiscard]] ObjectId id() const { return id_; }
  [[nodiscard]] Player& player() const { return player_; }
  [[nodiscard]] const Screen& screen() const { return *screen_; }

  [[nodiscard]] bool active_self() const { return active_; }
  // Active itself and every ancestor active.
  [[nodiscard]] bool active() const;
  void set_active(bool active);

  [[nodiscard]] Object* parent() const { return parent_; }
  [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
  [[nodiscard]] std::size_t child_count() const { return children_.size(); }
  // Moves the object under another parent (none: a root of its screen), last among the new
  // parent's children. With keep_world it keeps its place on screen.
  void set_parent(Object* parent, bool keep_world = true);

  [[nodiscard]] RectTransform& rect() { return rect_; }
  [[nodiscard]] const RectTransform& rect() const { return rect_; }

  template <class W>
  [[nodiscard]] W* find() const {
    for (const auto& widget : widgets_) {
      if constexpr (requires { W::widget_type; }) {
        if (widget->type() == W::widget_type) return static_cast<W*>(widget.get());
      } else if (auto* typed = dynamic_cast<W*>(widget.get())) {
        return typed;
      }
    }
    return nullptr;
  }
  template <class W>
  [[nodiscard]] W& get() const {
    if (W* widget = find<W>()) return *widget;
    throw Missing("object \"" + name_ + "\" has no " + widget_kind_name<W>());
  }
  template <class W>
  W& add() {
    auto widget = std::make_unique<W>(*this);
    W& added = *widget;
    widgets_.push_back(std::move(widget));
    widget_added();
    return added;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Widget>>& widgets() const { return widgets_; }

  // The first widget of a kind in the subtree, this object first, active objects only, in tree
  // order.
  template <class W>
  [[nodiscard]] W* find_in_subtree() const {
    if (!active()) return nullptr;
    return find_in_active_subtree<W>();
  }
  template <class W>
  [[nodiscard]] W& get_in_subtree() const {
    if (W* widget = find_in_subtree<W>()) return *widget;
    throw Missing("no " + widget_kind_name<W>() + " under \"" + name_ + "\"");
  }

  // Whether the object clips its descendants to its rect (a scroll view's viewport).
  [[nodiscard]] bool clips_children() const { return clips_children_; }
  void set_clips_children(bool clips);

  [[nodiscard]] bool destroy_queued() const { return destroy_queued_; }

  [[nodiscard]] const std::vector<std::unique_ptr<Controller>>& controllers() const { return controllers_; }

  void changed_look() const;
  void changed_layout() const;

 private:
  // The scene alone changes who owns an object, and its name, to keep its index in step.
  friend class Scene;

  template <class W>
  [[nodiscard]] W* find_in_active_subtree() const {
    if (W* widget = find<W>()) return widget;
    for (const auto& child : children_) {
      if (!child->active_) continue;
      if (W* widget = child->template find_in_active_subtree<W>()) return widget;
    }
    return nullptr;
  }
  template <class W>
  static std::string widget_kind_name();
  void widget_added() const;
  void adopt_screen(Screen& screen);

  Player& player_;
  Screen* screen_;
  std::string name_;
  ObjectId id_;
  bool active_ = true;
  bool clips_children_ = false;
  bool survives_ = false;
  bool destroy_queued_ = false;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  RectTransform rect_;
  std::vector<std::unique_ptr<Widget>> widgets_;
  std::vector<std::unique_ptr<Controller>> controllers_;
};

}  // namespace player

#include "player/widgets/WidgetNames.hpp"
