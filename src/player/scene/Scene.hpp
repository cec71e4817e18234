#pragma once
// The scene: every object the player holds and who owns it. The active screen, the survivors of
// screen loads and the overlay of the platform's services; the index that finds an object by
// name or by id; the destructions queued until the end of the frame. The scene is the one place
// that changes which screen or parent owns an object, so the index stays in step with the tree.
//
// It knows controllers only as things that objects carry: when an object goes, every controller
// on it is handed to the player's `ended` call before the object is freed.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "player/scene/ObjectId.hpp"
#include "player/scene/Screen.hpp"

namespace player {

class Controller;
class Object;
class Player;

class Scene {
 public:
  using Ended = std::function<void(Controller&)>;

  // `player` is what every object answers as its player; `ended` hears of every controller whose
  // object goes.
  Scene(Player& player, Ended ended);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Active objects of the active screen, then of the survivors, in tree order.
  [[nodiscard]] Object* find(std::string_view name) const;
  [[nodiscard]] Object* object(ObjectId id) const {
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
  }

  [[nodiscard]] const Screen& active() const { return *active_; }
  [[nodiscard]] const Screen& survivors() const { return survivors_; }
  [[nodiscard]] const Screen& overlay() const { return overlay_; }

  // An object under `parent` (none: a root of `screen`), found by id but not yet by name: a
  // screen being built is indexed by name once it stands (index_active).
  Object& make_object(Screen& screen, Object* parent, std::string name);
  // A new root of the active screen, found by name at once.
  Object& create_object(std::string name);
  // Binds a controller to the object, which owns it from now on.
  void attach(Object& object, std::unique_ptr<Controller> controller);

  // Takes the object and its subtree away at flush_destructions.
  void destroy(Object& object);
  // Frees what destroy queued, and what those objects' controllers queue meanwhile.
  void flush_destructions() {
    if (!destroy_queue_.empty()) flush_queue();
  }
  // The object's root moves to the survivors and stays through screen loads.
  void mark_survivor(Object& object);

  // Ends the active screen's objects and answers the new empty screen to build into.
  Screen& replace_active(std::string name);
  // Makes every object of the active screen findable by name.
  void index_active();
  // Forgets every object of a screen that was built only to be checked.
  void forget_screen(const Screen& screen);

  // The overlay: objects of the platform's services (an ad over the app, the share sheet), drawn
  // above every screen and never found by name. While an active root that takes all input is in
  // it, the pointer, the keys and typing reach the overlay alone and the app sees none of them; the
  // app's state changes still reach the app. The back key then goes to the last such root's back
  // call, where it has one (a sheet that the back key closes), and else nowhere.
  Object& create_overlay(std::string name, bool takes_all_input, std::function<void()> on_back = {});
  Object& create_overlay_child(Object& parent, std::string name);
  [[nodiscard]] bool overlay_takes_all_input() const { return !input_takers_.empty() && an_input_taker_is_active(); }
  // Whether a root of the overlay is one that takes all input while it is active.
  [[nodiscard]] bool takes_all_input(const Object& overlay_root) const;
  // The back call of the last active root that takes all input; empty where it has none.
  [[nodiscard]] std::function<void()> back_call() const;

  // Ends every object of every screen with its controllers.
  void clear();

  // Keeps the name index in step with a renaming.
  void rename(Object& object, std::string name);

 private:
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  void flush_queue();
  [[nodiscard]] bool an_input_taker_is_active() const;
  void forget_subtree(Object& object);
  void index_subtree(Object& object);
  void index(Object& object);
  void unindex(Object& object);
  [[nodiscard]] bool in_survivors(const Object& object) const;

  Player& player_;
  Ended ended_;
  std::unique_ptr<Screen> active_;
  Screen survivors_{"survivors"};
  Screen overlay_{"overlay"};
  std::unordered_map<std::string, std::vector<Object*>, NameHash, std::equal_to<>> by_name_;
  std::unordered_map<ObjectId, Object*> by_id_;
  std::vector<Object*> destroy_queue_;
  struct InputTaker {
    ObjectId root;
    std::function<void()> on_back;
  };
  std::vector<InputTaker> input_takers_;  // overlay roots that take all input, in creation order
  ObjectId last_object_id_ = 0;
};

}  // namespace player
