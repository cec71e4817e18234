#pragma once
// A controller is the app's code bound to one object by the screens' design data. The player
// calls on_load when the object is loaded, on_create once before the first frame, and on_frame
// every frame; each call runs inside the guard.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "player/FieldValue.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {

class Button;
class Log;
class Object;
class Player;

class Controller {
 public:
  Controller() = default;
  virtual ~Controller() = default;
  Controller(const Controller&) = delete;
  Controller& operator=(const Controller&) = delete;

  virtual void on_load() {}
  virtual void on_create() {}
  virtual void on_frame() {}
  // Presets a field from the design data; an unknown field is a design error.
  virtual void preset(std::string_view field, const FieldValue& value);
  // The objects that the controller looks up by name with the loud lookup and that the design
  // data of its own screen must supply; the start-up check refuses a screen that lacks one.
  // Objects that it creates at run time, and objects that it looks up on another screen than its
  // own (a controller that outlives screen loads), are not among them: they can only fail at run
  // time, as any lookup of an object that is gone does.
  [[nodiscard]] virtual std::vector<std::string_view> required_objects() const { return {}; }

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] Player& player() const { return *player_; }
  [[nodiscard]] const std::string& class_name() const { return class_name_; }
  [[nodiscard]] ControllerId id() const { return id_; }

 protected:
  // Adds a click listener that counts as a step of this controller.
  void listen(Button& button, std::function<void()> call) const;
  [[nodiscard]] const Log& log() const;

 private:
  friend class Player;
  Player* player_ = nullptr;
  Object* object_ = nullptr;
  std::string class_name_;
  ControllerId id_ = 0;
};

}  // namespace player
