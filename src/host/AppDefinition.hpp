#pragma once
// An app as the host takes it from outside: its design data, its controller classes, its
// class-level state and where it starts. The host and the backends know nothing else of it.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "player/ControllerRegistry.hpp"
#include "player/Log.hpp"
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
  // Opens the app's own files in the data directory, at every start after reset_state.
  std::function<void(const std::filesystem::path& data_directory, const player::Log& log)> open_data;
  // The reader's marks, as the headless runner's `marks` reports them.
  std::function<nlohmann::json()> marks;
  // Whether the app shows its dark look now: what the host draws itself (the share sheet) follows
  // it. None: the light look.
  std::function<bool()> dark_look;
  std::string first_screen;
  // The folder of the app's data under the user's configuration directory.
  std::string data_folder;
  // The files that open_data keeps in the data directory, by name (the settings file aside); a
  // backend with storage of its own (the browser's) keeps each of them there.
  std::vector<std::string> data_files;
  // The app's identifier, as its package is named on Android; the player reports it.
  std::string identifier;
};

}  // namespace host
