/*
 * Keeps an object's place in the tree and its own settings, and tells the Player when a change
 * touches lookup, look or layout. Ownership runs downwards, from the screen's roots through each
 * object's children, while the parent and screen pointers only point back; set_parent() has to
 * keep both directions in step.
 */
#include "player/scene/Object.hpp"

#include <algorithm>

#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Scene.hpp"
#include "player/scene/Screen.hpp"
#include "player/widgets/Widget.hpp"

namespace player {
namespace {

std::unique_ptr<Object> take_from(std::vector<std::unique_ptr<Object>>& owners, const Object* object) {
  const auto found = std::find_if(owners.begin(), owners.end(),
                                  [object](const std::unique_ptr<Object>& o) { return o.get() == object; });
  // The object must be among `owners`. It is moved out first, because erase() would otherwise
  // destroy it.
  std::unique_ptr<Object> taken = std::move(*found);
  owners.erase(found);
  return taken;
}

}  // namespace

Object::Object(Player& player, Screen& screen, std::string name, ObjectId id)
    : player_(player), screen_(&screen), name_(std::move(name)), id_(id), rect_(*this) {}

Object::~Object() = default;

void Object::set_name(std::string name) {
  // An unchanged name skips the scene, which carries out the rename.
  if (name_ == name) return;
  player_.scene().rename(*this, std::move(name));
}

bool Object::active() const {
  for (const Object* o = this; o != nullptr; o = o->parent_) {
    if (!o->active_) return false;
  }
  return true;
}

void Object::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  player_.changed_lookup();
}

void Object::set_parent(Object* parent, bool keep_world) {
  // Starts at the new parent itself, so moving an object under itself is caught too. A null parent
  // skips the loop and makes the object a root of its current screen.
  for (const Object* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) throw Failure("cannot move \"" + name_ + "\" under itself or its own child");
  }
  // Taken before the move, while the old parent still counts.
  const Affine old_world = rect_.world_matrix();
  std::unique_ptr<Object> self = parent_ != nullptr ? take_from(parent_->children_, this) : screen_->take_root(*this);
  parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
    // Descendants hold their own screen pointer, so a move to another screen has to update the
    // whole subtree.
    if (parent->screen_ != screen_) adopt_screen(*parent->screen_);
  } else {
    screen_->add_root(std::move(self));
  }
  if (keep_world) rect_.keep_world_placement(old_world);
  player_.changed_lookup();
  changed_layout();
}

void Object::adopt_screen(Screen& screen) {
  screen_ = &screen;
  for (const auto& child : children_) child->adopt_screen(screen);
}

void Object::set_clips_children(bool clips) {
  if (clips_children_ == clips) return;
  clips_children_ = clips;
  changed_look();
}

void Object::changed_look() const { player_.changed_look(); }

void Object::changed_layout() const { player_.changed_layout(id_); }

void Object::widget_added() const {
  changed_look();
  changed_layout();
}

}  // namespace player
