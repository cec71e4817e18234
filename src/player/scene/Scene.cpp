/*
 * Keeps the object tree, the name and id indexes and the destruction queue in step. Objects are
 * found by id as soon as they are made, but by name only once indexed, which a screen under
 * construction gets in one go at the end. Whatever removes objects first passes through
 * forget_subtree, which ends their controllers and drops the raw pointers in both indexes, and
 * only then frees them. Destruction is two-phase: destroy marks and queues, and the flush does the
 * removal.
 */
#include "player/scene/Scene.hpp"

#include <algorithm>

#include "player/Controller.hpp"
#include "player/Player.hpp"
#include "player/scene/Object.hpp"

namespace player {
namespace {

// The sibling indexes from the root down, and which screen: what "tree order" compares.
std::vector<std::size_t> tree_path(const Object& object, bool survivor) {
  // Built from the object upwards and then reversed. The second child of the third root of the
  // active screen gets {0, 2, 1}; a survivor's path starts with 1, so it sorts after all of the
  // active screen's.
  std::vector<std::size_t> path;
  const Object* node = &object;
  while (node != nullptr) {
    const Object* parent = node->parent();
    const auto& siblings = parent != nullptr ? parent->children() : node->screen().roots();
    const auto at = std::find_if(siblings.begin(), siblings.end(), [node](const auto& o) { return o.get() == node; });
    path.push_back(static_cast<std::size_t>(at - siblings.begin()));
    node = parent;
  }
  path.push_back(survivor ? 1U : 0U);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

Scene::Scene(Player& player, Ended ended)
    : player_(player), ended_(std::move(ended)), active_(std::make_unique<Screen>("")) {}

Scene::~Scene() = default;

// The list under a name is in the order of indexing, not of the tree, so with several active
// candidates their paths are compared. Paths are built only when a name is shared, and an ancestor
// sorts before its descendants because its path is a prefix of theirs.
Object* Scene::find(std::string_view name) const {
  const auto found = by_name_.find(name);
  if (found == by_name_.end()) return nullptr;
  Object* first = nullptr;
  for (Object* candidate : found->second) {
    if (!candidate->active()) continue;
    if (first == nullptr) {
      first = candidate;
      continue;
    }
    if (tree_path(*candidate, in_survivors(*candidate)) < tree_path(*first, in_survivors(*first))) {
      first = candidate;
    }
  }
  return first;
}

bool Scene::in_survivors(const Object& object) const { return &object.screen() == &survivors_; }

Object& Scene::make_object(Screen& screen, Object* parent, std::string name) {
  // Ids count up from 1 and are not reused, so no_object never matches an object and an old id
  // cannot reach a newer one.
  auto made = std::make_unique<Object>(player_, screen, std::move(name), ++last_object_id_);
  Object& object = *made;
  object.parent_ = parent;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(made));
  } else {
    screen.add_root(std::move(made));
  }
  by_id_[object.id()] = &object;
  player_.changed_lookup();
  return object;
}

Object& Scene::create_object(std::string name) {
  Object& object = make_object(*active_, nullptr, std::move(name));
  index(object);
  player_.changed_look();
  return object;
}

void Scene::attach(Object& object, std::unique_ptr<Controller> controller) {
  object.controllers_.push_back(std::move(controller));
}

// The object stays in the tree and can still be found until the flush. The flag keeps a second
// call from queueing it twice.
void Scene::destroy(Object& object) {
  if (object.destroy_queued_) return;
  object.destroy_queued_ = true;
  destroy_queue_.push_back(&object);
}

void Scene::flush_queue() {
  // Controllers that end during a round may queue more objects; these go into the emptied queue
  // and get a round of their own.
  while (!destroy_queue_.empty()) {
    std::vector<Object*> queue;
    queue.swap(destroy_queue_);
    // Ids are noted before this batch frees anything: freeing an ancestor also frees its
    // descendants, and a queued pointer to one would then dangle, while its id simply finds
    // nothing.
    std::vector<ObjectId> ids;
    ids.reserve(queue.size());
    for (Object* o : queue) ids.push_back(o->id());
    for (const ObjectId id : ids) {
      Object* victim = object(id);
      if (victim == nullptr) continue;  // went with an ancestor
      forget_subtree(*victim);
      if (victim->parent() != nullptr) {
        std::erase_if(victim->parent()->children_,
                      [victim](const std::unique_ptr<Object>& o) { return o.get() == victim; });
      } else {
        victim->screen_->take_root(*victim);
      }
    }
    player_.changed_lookup();
  }
}

// Survival belongs to the whole tree, so marking a child moves its root and everything below it.
// The indexes need no update, since moving ownership leaves the objects' addresses as they are.
void Scene::mark_survivor(Object& object) {
  Object* root = &object;
  while (root->parent() != nullptr) root = root->parent();
  if (root->survives_) return;
  root->survives_ = true;
  // This must come before adopt_screen, while screen_ still names the screen that owns the root.
  survivors_.add_root(root->screen_->take_root(*root));
  root->adopt_screen(survivors_);
  player_.changed_lookup();  // survivors are drawn above the screen, and found after it
}

Screen& Scene::replace_active(std::string name) {
  // Must precede the assignment below, which frees the old screen's objects.
  for (const auto& root : active_->roots()) forget_subtree(*root);
  active_ = std::make_unique<Screen>(std::move(name));
  return *active_;
}

void Scene::index_active() {
  for (const auto& root : active_->roots()) index_subtree(*root);
}

void Scene::forget_screen(const Screen& screen) {
  for (const auto& root : screen.roots()) forget_subtree(*root);
}

// The root is not indexed by name, so find does not see it. An input taker is remembered by id.
Object& Scene::create_overlay(std::string name, bool takes_all_input, std::function<void()> on_back) {
  Object& root = make_object(overlay_, nullptr, std::move(name));
  if (takes_all_input) input_takers_.push_back({root.id(), std::move(on_back)});
  player_.changed_look();
  return root;
}

Object& Scene::create_overlay_child(Object& parent, std::string name) {
  Object& child = make_object(overlay_, &parent, std::move(name));
  player_.changed_look();
  return child;
}

bool Scene::takes_all_input(const Object& overlay_root) const {
  return std::any_of(input_takers_.begin(), input_takers_.end(),
                     [&overlay_root](const InputTaker& taker) { return taker.root == overlay_root.id(); });
}

// Searches from the newest taker back. The first active one decides even if its call is empty;
// older ones are not asked.
std::function<void()> Scene::back_call() const {
  for (auto taker = input_takers_.rbegin(); taker != input_takers_.rend(); ++taker) {
    const Object* root = object(taker->root);
    if (root != nullptr && root->active()) return taker->on_back;
  }
  return {};
}

bool Scene::an_input_taker_is_active() const {
  return std::any_of(input_takers_.begin(), input_takers_.end(), [this](const InputTaker& taker) {
    const Object* root = object(taker.root);
    return root != nullptr && root->active();
  });
}

void Scene::clear() {
  for (Screen* screen : {active_.get(), &survivors_, &overlay_}) {
    for (const auto& root : screen->roots()) forget_subtree(*root);
    screen->clear();
  }
  // Emptied last, because controllers ending above may have queued objects that are freed by now.
  destroy_queue_.clear();
  input_takers_.clear();
}

void Scene::rename(Object& object, std::string name) {
  // Must run while the object still has its old name, which is the key it is filed under.
  unindex(object);
  object.name_ = std::move(name);
  index(object);
}

void Scene::index(Object& object) {
  by_name_[object.name()].push_back(&object);
  player_.changed_lookup();
}

// Does nothing for an object that was not indexed, such as an overlay root. A name's list goes
// with its last object, so unused names do not pile up.
void Scene::unindex(Object& object) {
  const auto found = by_name_.find(object.name());
  if (found == by_name_.end()) return;
  std::erase(found->second, &object);
  if (found->second.empty()) by_name_.erase(found);
  player_.changed_lookup();
}

void Scene::index_subtree(Object& object) {
  index(object);
  for (const auto& child : object.children()) index_subtree(*child);
}

// Children go first. An object's controllers end while it can still be looked up by id, but after
// its descendants have left the indexes.
void Scene::forget_subtree(Object& object) {
  for (const auto& child : object.children()) forget_subtree(*child);
  for (const auto& c : object.controllers()) ended_(*c);
  unindex(object);
  by_id_.erase(object.id());
  std::erase_if(input_takers_, [&object](const InputTaker& taker) { return taker.root == object.id(); });
}

}  // namespace player
