#pragma once
// An app as the host takes it from outside: its design data, its controller classes, its
// class-level state and where it starts. The host and the backends know nothing else of it.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "player/ControllerRegistry.hpp"
#include "player/design/DesignLibrary.hpp"

namespace host {

struct AppDefinition {
  // Reads the design data; a DesignError stops the start.
  std::function<player::DesignLibrary()> designs;
  std::function<void(player::ControllerRegistry&)> register_controllers;
  // Puts every class-level field back to its start value.
  std::function<void()> reset_state;
  // Every class-level field by its class and name.
  std::function<nlohmann::json()> state;
  // Whether the app shows its dark look now: what the host draws itself (the share sheet) follows
  // it. None: the light look.
  std::function<bool()> dark_look;
  std::string first_screen;
  // The folder of the app's data under the user's configuration directory.
  std::string data_folder;
  // The app's identifier, as its package is named on Android; the player reports it.
  std::string identifier;
};

}  // namespace host
