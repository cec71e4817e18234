#pragma once
// Builds a screen's objects, widgets and controllers from its design document. It reads what an
// object itself has (name, activity, rect, controllers, children) and leaves each widget's entry
// to the widget (design/WidgetReaders.hpp). References between objects (a scroll view's content,
// a field's placeholder) are linked once the whole tree stands.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "player/design/ScreenLinks.hpp"
#include "player/scene/ObjectId.hpp"

namespace player {

class Controller;
class DesignEntry;
class ControllerRegistry;
class DesignLibrary;
class Object;
class Scene;
class Screen;

class ScreenBuilder final : private ScreenLinks {
 public:
  struct Made {
    Object* object;
    std::unique_ptr<Controller> controller;
    std::string class_name;
    std::string where;  // in the design data
  };
  struct Built {
    std::vector<Made> made;  // tree order, not yet attached to their objects
    std::vector<ObjectId> scroll_views;
    std::vector<ObjectId> shortcuts;  // buttons that a key clicks
  };

  ScreenBuilder(Scene& scene, const DesignLibrary& designs, const ControllerRegistry& registry)
      : scene_(scene), designs_(designs), registry_(registry) {}

  // Builds every root of the screen into `screen`.
  Built build(Screen& screen, const std::string& name);
  // Refuses the screen just built when it lacks an object that one of its controllers requires.
  void check_required_objects(const std::vector<Made>& made) const;

 private:
  struct Pending {
    Object* object;
    const nlohmann::json* node;
    std::string where;
  };

  Object& build_object(Screen& screen, Object* parent, const nlohmann::json& node, const std::string& path);
  void read_rect(Object& object, const nlohmann::json& node, const std::string& where) const;
  [[nodiscard]] DesignEntry entry(const nlohmann::json& node, std::string_view key, const std::string& where) const;
  void add_widgets(Object& object, const nlohmann::json& node, const std::string& where);
  void read_controllers(Object& object, const nlohmann::json& node, const std::string& where);
  void link_widgets(const Pending& pending);
  [[nodiscard]] Object& named(const Object& referring, const DesignEntry& entry, std::string_view key) const override;
  void add_scroll_view(ObjectId view) override;
  void add_shortcut(ObjectId button) override;
  [[nodiscard]] static Object* named_below(const Object& scope, const std::string& name);

  Scene& scene_;
  const DesignLibrary& designs_;
  const ControllerRegistry& registry_;
  std::string file_;
  std::vector<Object*> built_;  // tree order
  std::vector<Pending> pending_;
  Built result_;
};

}  // namespace player
