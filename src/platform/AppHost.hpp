#pragma once
// Everything the app needs to run, owned in one place and shared by the desktop window and the
// headless runner: the log, the design data, the controllers, the fonts, the settings store, the
// player and the renderer.

#include <filesystem>
#include <memory>

#include "player/ControllerRegistry.hpp"
#include "player/DesignLibrary.hpp"
#include "player/Log.hpp"
#include "player/Player.hpp"
#include "player/SettingsStore.hpp"
#include "player/TypesetterMetrics.hpp"
#include "render/Renderer.hpp"
#include "text/FontLibrary.hpp"
#include "text/Typesetter.hpp"

namespace platform {

class AppHost {
 public:
  // Reads the design data (a DesignError stops the start) and opens the settings store in the
  // data directory, which it creates when missing.
  AppHost(const std::filesystem::path& data_directory, player::Log::Sink sink);

  // Puts the app's state back to its start values and opens the first screen.
  void start();

  [[nodiscard]] player::Player& player() { return *player_; }
  [[nodiscard]] render::Renderer& renderer() { return *renderer_; }
  [[nodiscard]] player::Log& log() { return log_; }

 private:
  player::Log log_;
  player::DesignLibrary designs_;
  player::ControllerRegistry registry_;
  text::FontLibrary fonts_;
  text::Typesetter typesetter_;
  player::TypesetterMetrics metrics_;
  player::SettingsStore settings_;
  std::unique_ptr<player::Player> player_;
  std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace platform
